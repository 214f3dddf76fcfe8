#include "shell/molvek_demo.h"

#include "forms/runtime.h"

#include <array>

namespace {

// The scripts of menu entries 1 to 6; an empty entry has no script.
const std::array<QString, 7>& menuScripts() {
    static const std::array<QString, 7> scripts = {QString(), QStringLiteral("molvek.dmo")};
    return scripts;
}

} // namespace

void MolvekDemo::readScriptAhead() {
    m_scriptAhead.start(apppath + menuScripts()[1]);
}

void MolvekDemo::Command1_Click(Integer index) {
    const std::array<QString, 7>& scripts = menuScripts();

    List2.clear();
    loadShowState();
    m_show.resetPace();
    applyShowOutcome({});

    QString chosen;
    bool loaded = true;
    switch (index) {
    case 0:
        for (std::size_t i = 1; i < scripts.size(); ++i) {
            if (!scripts[i].isEmpty())
                loaded = dmo_laden(scripts[i]) && loaded;
        }
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        chosen = scripts[static_cast<std::size_t>(index)];
        break;
    case 7:
        subs->takeScaleFrom(*this);
        subs->setLeft(left());
        subs->setTop(top());
        subs->showModal(this);
        return;
    case 8:
        forms::end();
        return;
    default:
        break;
    }
    if (!chosen.isEmpty())
        loaded = dmo_laden(chosen) && loaded;
    // A script that could not be read at all leaves the menu view as before any load, also after an earlier
    // load showed the notice and the start prompt.
    if (!loaded) {
        Command2[1].setVisible(false);
        Command2[2].setVisible(false);
        Label11.setVisible(false);
        Label3.setVisible(true);
        return;
    }

    Label3.setVisible(false);
    Label11.setVisible(true);
    dauer();

    // A new show: while the viewer reads the notice, the first slide's picture is prepared.
    m_pictures.newShow(picpath, showArea());
    if (List2.listCount() > 0)
        m_pictures.preload({slideKey(1)});
}
