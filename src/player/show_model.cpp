/*
 * Keeps the play state of a slide show (slide list, one-based slide number, timer on, pause
 * caption, pace interval and which pace buttons show) and turns each action into a Change. Every
 * public operation updates the state, fills a Change with the screen to show, the slide, a timer
 * restart or a return to the menu, and passes it to announce; those that change nothing shown
 * announce an empty Change.
 */
#include "player/show_model.h"

#include "script/slide_line.h"

#include <algorithm>
#include <limits>

namespace show {

using forms::Integer;

QString ShowModel::slideLine(Integer n) const {
    // Numbers outside 1 to the slide count give an empty line, and so an empty picture name below.
    return n >= 1 && n <= slideCount() ? m_slides[n - 1] : QString();
}

QString ShowModel::pictureName(Integer n) const {
    const QString line = slideLine(n);
    return line.isEmpty() ? QString() : slideline::parse(line).pictureName;
}

PlayState ShowModel::playState() const {
    if (m_timerOn)
        return m_pauseReadsStop ? PlayState::Running : PlayState::RunningWeiter;
    return m_pauseReadsStop ? PlayState::Held : PlayState::Paused;
}

// With three slides, 3 gives Show, 4 (just past the end) Unchanged, and 5 or more End.
Screen ShowModel::screenFor(Integer n) const {
    const int i = n - 1;
    if (i < slideCount())
        return Screen::Show;
    return i == slideCount() ? Screen::Unchanged : Screen::End;
}

// Reaching End also stops the timer and the run, so ticks past the last slide cease.
void ShowModel::showOrEnd(Change& change) {
    change.screen = screenFor(m_slidenr);
    change.slide = m_slidenr;
    if (change.screen == Screen::End) {
        m_timerOn = false;
        m_running = false;
    }
}

// Without endless, or with no slides, the number keeps climbing past the count, which screenFor
// then reads as Unchanged or End.
void ShowModel::step() {
    // At the last slide number the count stays put instead of overflowing.
    if (m_slidenr < std::numeric_limits<Integer>::max())
        ++m_slidenr;
    // An endless show goes on at slide 1 as a new show would: running, every slide fitted afresh.
    if (m_endless && slideCount() > 0 && m_slidenr > slideCount())
        m_slidenr = 1;
}

void ShowModel::advance(Change& change) {
    step();
    showOrEnd(change);
}

void ShowModel::startPace() {
    m_intervalMs = kStartInterval;
    m_fasterShown = true;
    m_slowerShown = true;
}

// slidesChanged is set only when there were slides to clear, so choosing twice announces the list
// change once.
void ShowModel::choose() {
    Change change;
    change.slidesChanged = !m_slides.isEmpty();
    m_slides.clear();
    startPace();
    announce(change);
}

void ShowModel::appendSlides(const QStringList& lines) {
    if (lines.isEmpty())
        return;
    m_slides += lines;
    Change change;
    change.slidesChanged = true;
    announce(change);
}

// The slide shown at once is slide 1; with no slides screenFor gives Unchanged and nothing is
// shown.
void ShowModel::start() {
    m_timerOn = true;
    m_running = true;
    m_slidenr = 1;
    Change change;
    change.restartTimer = true;
    showOrEnd(change);
    announce(change);
}

void ShowModel::tick() {
    Change change;
    advance(change);
    announce(change);
}

void ShowModel::perform(Action action) {
    Change change;
    switch (action) {
    case Action::Pause:
        if (m_pauseReadsStop) {
            m_pauseReadsStop = false;
            m_timerOn = false;
        } else {
            // Resuming shows the next slide at once, and the one after it a full interval later.
            m_pauseReadsStop = true;
            m_timerOn = true;
            change.restartTimer = true;
            advance(change);
        }
        break;
    case Action::Back:
        // The number never goes below 1, and stepping back always leaves the show paused.
        m_slidenr = std::max<Integer>(forms::checked16(m_slidenr - 1), 1);
        m_timerOn = false;
        m_pauseReadsStop = false;
        showOrEnd(change);
        break;
    case Action::Forward: {
        m_pauseReadsStop = true;
        step();
        // Past the end nothing is shown and the timer stays as it was, however far the number goes; a
        // slide stepped to gets a full interval.
        if (screenFor(m_slidenr) == Screen::Show) {
            m_timerOn = true;
            change.screen = Screen::Show;
            change.slide = m_slidenr;
            change.restartTimer = true;
        }
        break;
    }
    case Action::Faster:
        m_intervalMs -= kPaceStep;
        if (m_intervalMs < kFastest) {
            m_intervalMs = kFastest;
            m_fasterShown = false;
        }
        m_slowerShown = true;
        // Setting the interval, even to the value it had, starts the count afresh.
        change.restartTimer = true;
        break;
    case Action::Slower:
        // An interval below one step restarts from zero, so the result is exactly one step, never
        // a remainder plus a step.
        if (m_intervalMs < kPaceStep)
            m_intervalMs = 0;
        m_intervalMs += kPaceStep;
        if (m_intervalMs > kSlowest) {
            m_intervalMs = kSlowest;
            m_slowerShown = false;
        }
        m_fasterShown = true;
        change.restartTimer = true;
        break;
    case Action::Cancel:
        m_timerOn = false;
        m_running = false;
        change.toMenu = true;
        break;
    }
    announce(change);
}

void ShowModel::setEndless(bool on) {
    if (on == m_endless)
        return;
    m_endless = on;
    announce({});
}

// Only a running show that has strayed from the starting pace or was paused is put back playing at
// the start interval; otherwise nothing is announced.
void ShowModel::playOn() {
    const bool playing =
        m_timerOn && m_pauseReadsStop && m_intervalMs == kStartInterval && m_fasterShown && m_slowerShown;
    if (!m_running || playing)
        return;
    m_timerOn = true;
    m_pauseReadsStop = true;
    startPace();
    Change change;
    change.restartTimer = true;
    announce(change);
}

void ShowModel::fitted(bool scaled) {
    if (scaled == m_stretch)
        return;
    m_stretch = scaled;
    announce({});
}

// 0 means there is no next slide: with five slides at slide 5 it is 0, or 1 when endless.
Integer ShowModel::nextSlide() const {
    if (m_slidenr < slideCount())
        return static_cast<Integer>(m_slidenr + 1);
    return m_endless && slideCount() > 0 ? Integer{1} : Integer{0};
}

// At slide 1, or more than one past the last slide, there is no previous one and 0 is returned.
Integer ShowModel::previousSlide() const {
    return m_slidenr > 1 && m_slidenr - 1 <= slideCount() ? static_cast<Integer>(m_slidenr - 1) : Integer{0};
}

} // namespace show
