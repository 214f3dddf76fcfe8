#include "shell/molvek_demo.h"

// The controls show the play state (the timer and the pause button's caption) and the pace (the interval
// and the pace buttons); the model decides what an action does to them.
void MolvekDemo::loadShowState() {
    m_show.timerOn = Timer1.enabled();
    m_show.pauseReadsStop = Command5[1].caption() == u"STOP";
    m_show.intervalMs = Timer1.interval();
    m_show.fasterShown = Command5[4].visible();
    m_show.slowerShown = Command5[5].visible();
    m_show.slidenr = slidenr;
    m_show.slideCount = List2.listCount();
}

void MolvekDemo::applyShowOutcome(const show::Outcome& outcome) {
    slidenr = m_show.slidenr;
    const QString caption = m_show.pauseReadsStop ? QStringLiteral("STOP") : QStringLiteral("weiter");
    if (Command5[1].caption() != caption)
        Command5[1].setCaption(caption);
    Command5[4].setVisible(m_show.fasterShown);
    Command5[5].setVisible(m_show.slowerShown);

    if (outcome.screen != show::Screen::Unchanged)
        demoshow(outcome.slide);
    if (outcome.toMenu) {
        vis_1(1);
        Label3.setVisible(true);
        Picture1.setVisible(false);
        m_pictures.newShow(picpath, showArea());
    }
    // The timer is set after the slide is on screen, so the slide gets its full interval.
    if (Timer1.interval() != m_show.intervalMs)
        Timer1.setInterval(m_show.intervalMs);
    if (outcome.restartTimer || Timer1.enabled() != m_show.timerOn)
        Timer1.setEnabled(m_show.timerOn);
}

void MolvekDemo::perform(show::Action action) {
    loadShowState();
    applyShowOutcome(m_show.perform(action));
}

void MolvekDemo::Command5_Click(Integer index) {
    if (index >= 1 && index <= 6)
        perform(static_cast<show::Action>(index));
}
