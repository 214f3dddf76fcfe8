#pragma once

#include "forms/basic.h"

// The slide show without widgets: slide number, play state, pace and the end rule, and what each playback
// action does to them. The main window's handlers load the state from its controls (where the viewer
// sees it: the timer, the pause button's caption, the pace buttons), let the model decide, and write the
// result back; keys, options and the picture preloader talk to the model, never to button indices.
namespace show {

// The pace runs from 1000 to 20000 ms between slides in steps of 2000; every show starts at 10000.
inline constexpr int kFastest = 1000;
inline constexpr int kSlowest = 20000;
inline constexpr int kPaceStep = 2000;
inline constexpr int kStartInterval = 10000;

// The playback buttons by their index in the playback bar.
enum class Action { Pause = 1, Back = 2, Forward = 3, Faster = 4, Slower = 5, Cancel = 6 };

// What a slide number asks of the screen.
enum class Screen {
    Show,      // a slide of the list
    Unchanged, // one past the last slide: the last one stays
    End,       // further on: the show ends and the menu comes back
};

// What an action leaves for the window to do, besides writing the state back.
struct Outcome {
    Screen screen = Screen::Unchanged;
    forms::Integer slide = 0;  // the slide to show when screen is Show
    bool restartTimer = false; // the timer starts a full interval afresh
    bool toMenu = false;       // back to the menu view (cancel)
};

class ShowModel {
public:
    // The play state is the pair of the timer's Enabled and the pause button's caption; all four
    // combinations occur (a caption that reads "STOP" on a stopped timer, "weiter" on a running one).
    bool timerOn = false;
    bool pauseReadsStop = true;
    int intervalMs = kStartInterval;
    bool fasterShown = true;
    bool slowerShown = true;
    forms::Integer slidenr = 0;
    int slideCount = 0;
    // The show starts again at slide 1 after its last slide instead of returning to the menu.
    bool endless = false;

    // A menu choice: the pace of a new show, both pace buttons shown.
    void resetPace();

    Outcome start();
    Outcome tick();
    Outcome perform(Action action);

    // What the screen does for slide number n (1-based).
    Screen screenFor(forms::Integer n) const;
    // The slides a viewer may see next from the current one: forward (a tick or "vor") and back; 0 when
    // there is none.
    forms::Integer nextSlide() const;
    forms::Integer previousSlide() const;

private:
    Outcome advance();
    Outcome showOrEnd(forms::Integer n);
    static Outcome paceChanged();
};

} // namespace show
