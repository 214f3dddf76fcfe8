#include "player/show_model.h"

#include <algorithm>
#include <limits>

namespace show {

using forms::Integer;

void ShowModel::resetPace() {
    intervalMs = kStartInterval;
    fasterShown = true;
    slowerShown = true;
}

Screen ShowModel::screenFor(Integer n) const {
    const int i = n - 1;
    if (i < slideCount)
        return Screen::Show;
    return i == slideCount ? Screen::Unchanged : Screen::End;
}

Outcome ShowModel::showOrEnd(Integer n) {
    Outcome outcome{screenFor(n), n};
    if (outcome.screen == Screen::End)
        timerOn = false;
    return outcome;
}

Outcome ShowModel::start() {
    timerOn = true;
    slidenr = 1;
    Outcome outcome = showOrEnd(slidenr);
    outcome.restartTimer = true;
    return outcome;
}

Outcome ShowModel::advance() {
    // At the last slide number the count stays put instead of overflowing.
    if (slidenr < std::numeric_limits<Integer>::max())
        ++slidenr;
    if (endless && slideCount > 0 && slidenr > slideCount)
        slidenr = 1;
    return showOrEnd(slidenr);
}

Outcome ShowModel::paceChanged() {
    // Setting the interval, even to the value it had, starts the count afresh.
    Outcome outcome;
    outcome.restartTimer = true;
    return outcome;
}

Outcome ShowModel::tick() {
    return advance();
}

Outcome ShowModel::perform(Action action) {
    switch (action) {
    case Action::Pause:
        if (pauseReadsStop) {
            pauseReadsStop = false;
            timerOn = false;
            return {};
        } else {
            pauseReadsStop = true;
            timerOn = true;
            Outcome outcome = advance();
            outcome.restartTimer = true;
            return outcome;
        }
    case Action::Back:
        slidenr = std::max<Integer>(forms::checked16(slidenr - 1), 1);
        timerOn = false;
        pauseReadsStop = false;
        return showOrEnd(slidenr);
    case Action::Forward: {
        pauseReadsStop = true;
        const bool wasOn = timerOn;
        timerOn = true;
        Outcome outcome = advance();
        if (outcome.screen != Screen::Show) {
            // Past the end the timer stays as it was and nothing is shown.
            timerOn = wasOn;
            return {};
        }
        outcome.restartTimer = true;
        return outcome;
    }
    case Action::Faster:
        intervalMs -= kPaceStep;
        if (intervalMs < kFastest) {
            intervalMs = kFastest;
            fasterShown = false;
        }
        slowerShown = true;
        return paceChanged();
    case Action::Slower:
        if (intervalMs < kPaceStep)
            intervalMs = 0;
        intervalMs += kPaceStep;
        if (intervalMs > kSlowest) {
            intervalMs = kSlowest;
            slowerShown = false;
        }
        fasterShown = true;
        return paceChanged();
    case Action::Cancel: {
        timerOn = false;
        Outcome outcome;
        outcome.toMenu = true;
        return outcome;
    }
    }
    return {};
}

Integer ShowModel::nextSlide() const {
    if (slidenr < slideCount)
        return static_cast<Integer>(slidenr + 1);
    return endless && slideCount > 0 ? Integer{1} : Integer{0};
}

Integer ShowModel::previousSlide() const {
    return slidenr > 1 && slidenr - 1 <= slideCount ? static_cast<Integer>(slidenr - 1) : Integer{0};
}

} // namespace show
