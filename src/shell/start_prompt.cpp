#include "shell/molvek_demo.h"

#include "forms/accessibility.h"
#include "script/running_time.h"

void MolvekDemo::dauer() {
    Command2[1].setVisible(true);
    Command2[2].setVisible(true);
    const int minutes = runningtime::minutes(m_show.slideCount(), m_show.intervalMs());
    const QString notice = runningtime::notice(minutes);
    Label11.setCaption(notice);
    // Read with "starten", which it labels: two sentences, so that a pause parts them from the button.
    Label11.widget()->setAccessibleName(forms::spokenText(notice));
}

void MolvekDemo::Command2_Click(Integer index) {
    Command2[1].setVisible(false);
    Command2[2].setVisible(false);
    if (index == 1) {
        m_showAwaitsFirstSlide = true;
        m_show.start();
        vis_1(0);
        Picture1.setVisible(true);
        // Fitted once more; the picture's own size decides the stretch, so nothing is reset first.
        zentrieren();
    } else if (index == 2) {
        vis_1(1);
    }
}
