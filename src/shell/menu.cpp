#include "shell/molvek_demo.h"

#include "forms/runtime.h"
#include "script/script_reader.h"

#include <QDir>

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

    // The list emptied, the pace of a new show, both pace buttons shown: for every entry.
    m_show.choose();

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
    newPictures();
    if (m_show.slideCount() > 0)
        m_pictures.preload({m_show.pictureName(1)});
}

bool MolvekDemo::dmo_laden(const QString& scriptName) {
    const QString path = apppath + scriptName;
    const script::Reading reading = m_scriptAhead.take(path);
    if (reading.failure) {
        forms::msgBox(QStringLiteral("Das Demo-Skript kann nicht geladen werden:\n%1\n\n%2")
                          .arg(QDir::toNativeSeparators(path), *reading.failure));
        return false;
    }
    m_show.appendSlides(reading.lines);
    // Only a slide that is lost stops the viewer with a box; notes on likely mistakes are the script
    // checker's (--pruefen), where the author looks for them.
    for (const script::Note& note : reading.notes) {
        if (!note.losesSlide)
            continue;
        QString text = QStringLiteral("Das Demo-Skript ist unvollständig:\n%1\n\nZeile %2: %3")
                           .arg(QDir::toNativeSeparators(path))
                           .arg(note.line)
                           .arg(note.text);
        if (reading.notes.size() > 1)
            text += QStringLiteral("\n\nWeitere Hinweise zum Skript gibt „molvek_demo --pruefen“.");
        forms::msgBox(text);
    }
    return true;
}
