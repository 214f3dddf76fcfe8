/*
 * Drives ShowModel through the actions a viewer can take, and checks its play state, slide number,
 * pace and the Change it announces. A Model fixture connects to the changed signal, loads three
 * slides and records every Change. It reaches a wanted state only through the model's own start,
 * tick and perform, so each case starts from a state the buttons can produce. Throughout, with L =
 * 3 slides, slide L + 1 leaves the screen as it is and slide L + 2 ends the show.
 */
#include "player/show_model.h"

#include <gtest/gtest.h>

#include <vector>

using forms::Integer;
using show::Action;
using show::PlayState;
using show::Screen;
using show::ShowModel;

namespace {

// L in the cases below; slide numbers past it go on counting as the end comes near.
constexpr int kSlides = 3;

// A model with a list of three slides that records what it announces.
struct Model {
    Model() {
        // Connected before choose() and appendSlides, so any change those announce is recorded
        // too.
        QObject::connect(&m, &ShowModel::changed, [this](const show::Change& c) { changes.push_back(c); });
        m.choose();
        m.appendSlides({line("a.png"), line("b.png"), line("c.png")});
    }

    static QString line(const char* picture) {
        // The picture name is padded to 74 characters after "001  ", so "Text" starts at index 79,
        // where the caption field begins.
        return QStringLiteral("001  %1").arg(QString::fromLatin1(picture), -74) + QStringLiteral("Text");
    }

    // Brings the model into a play state at slide n the way a viewer does: only through its actions.
    void reach(PlayState state, Integer n) {
        m.start();
        // RunningWeiter is reached only by carrying a paused state into a new show: pause, cancel
        // and start again leave it at slide 1.
        if (state == PlayState::RunningWeiter) {
            m.perform(Action::Pause);
            m.perform(Action::Cancel);
            m.start();
        }
        if (state == PlayState::Held) {
            // Paused at the last slide, then stepped forward past it.
            while (m.slidenr() < kSlides)
                m.tick();
            // From Paused at slide 3, each Forward adds one and the first one turns the state to
            // Held, so n must be at least 4 here.
            m.perform(Action::Pause);
            while (m.slidenr() < n)
                m.perform(Action::Forward);
        }
        // Running and Paused advance by ticks; Paused is then set at slide n.
        while (m.slidenr() < n)
            m.tick();
        if (state == PlayState::Paused)
            m.perform(Action::Pause);
        // A failed ASSERT here returns only from reach(); the case is marked failed, and the loop
        // in the caller goes on to its next case.
        ASSERT_EQ(m.playState(), state);
        ASSERT_EQ(m.slidenr(), n);
    }

    const show::Change& last() const { return changes.back(); }

    ShowModel m;
    std::vector<show::Change> changes;
};

} // namespace

// Every transition of the play state: the state, slide number and screen after one action.
TEST(ShowModel, PlayStateTransitions) {
    const struct {
        const char* what;
        PlayState from;
        Integer at;
        Action action;
        PlayState to;
        Integer after;
        Screen screen;
        bool running; // the show is still on
    } cases[] = {
        {"running, pause", PlayState::Running, 2, Action::Pause, PlayState::Paused, 2, Screen::Unchanged,
         true},
        {"paused, resume shows the next at once", PlayState::Paused, 2, Action::Pause, PlayState::Running, 3,
         Screen::Show, true},
        {"held, pause", PlayState::Held, 4, Action::Pause, PlayState::Paused, 4, Screen::Unchanged, true},
        {"running-weiter, advance", PlayState::RunningWeiter, 1, Action::Pause, PlayState::Running, 2,
         Screen::Show, true},
        {"resume past the end ends the show", PlayState::Paused, 4, Action::Pause, PlayState::Held, 5,
         Screen::End, false},
        {"running, back", PlayState::Running, 2, Action::Back, PlayState::Paused, 1, Screen::Show, true},
        {"back stops at slide 1", PlayState::Running, 1, Action::Back, PlayState::Paused, 1, Screen::Show,
         true},
        {"back from L + 1 shows slide L", PlayState::Held, 4, Action::Back, PlayState::Paused, 3,
         Screen::Show, true},
        {"back from L + 2 shows nothing new", PlayState::Held, 5, Action::Back, PlayState::Paused, 4,
         Screen::Unchanged, true},
        {"back from L + 3 ends the show", PlayState::Held, 6, Action::Back, PlayState::Paused, 5, Screen::End,
         false},
        {"running, forward", PlayState::Running, 1, Action::Forward, PlayState::Running, 2, Screen::Show,
         true},
        {"paused, forward", PlayState::Paused, 1, Action::Forward, PlayState::Running, 2, Screen::Show, true},
        {"running-weiter, forward", PlayState::RunningWeiter, 1, Action::Forward, PlayState::Running, 2,
         Screen::Show, true},
        {"running, forward past the end", PlayState::Running, 3, Action::Forward, PlayState::Running, 4,
         Screen::Unchanged, true},
        {"paused, forward past the end holds", PlayState::Paused, 3, Action::Forward, PlayState::Held, 4,
         Screen::Unchanged, true},
        {"held, forward only counts", PlayState::Held, 5, Action::Forward, PlayState::Held, 6,
         Screen::Unchanged, true},
        {"faster", PlayState::RunningWeiter, 2, Action::Faster, PlayState::RunningWeiter, 2,
         Screen::Unchanged, true},
        {"slower", PlayState::Held, 4, Action::Slower, PlayState::Held, 4, Screen::Unchanged, true},
        {"cancel", PlayState::Paused, 2, Action::Cancel, PlayState::Paused, 2, Screen::Unchanged, false},
    };
    // A new Model for each case, so no state carries over from one case to the next.
    for (const auto& c : cases) {
        Model fixture;
        fixture.reach(c.from, c.at);
        ShowModel& m = fixture.m;
        // With L = 3: Back from 4 shows slide 3, Back from 5 lands on 4 and changes nothing on
        // screen, and Back from 6 lands on 5 and ends the show. Resuming from a pause advances to
        // the next slide at once.
        m.perform(c.action);
        EXPECT_EQ(m.playState(), c.to) << c.what;
        EXPECT_EQ(m.slidenr(), c.after) << c.what;
        EXPECT_EQ(fixture.last().screen, c.screen) << c.what;
        // Cancel ends the show but leaves the play state at Paused, which the next show then
        // starts from.
        EXPECT_EQ(m.running(), c.running) << c.what;
    }
}

// Nothing resets the pause button's caption between shows: only the timer starts afresh.
TEST(ShowModel, ThePlayStateCarriesOverIntoTheNextShow) {
    Model model;
    ShowModel& m = model.m;
    model.reach(PlayState::Paused, 2);
    m.perform(Action::Cancel);
    m.start();
    // The Paused state of the cancelled show becomes RunningWeiter when the new show starts.
    EXPECT_EQ(m.playState(), PlayState::RunningWeiter);
    EXPECT_EQ(m.slidenr(), 1);
    m.perform(Action::Pause); // advances at once
    EXPECT_EQ(m.slidenr(), 2);
    while (m.running())
        m.tick();
    // A show that ran to its end leaves the state at Running, so the next show starts plainly.
    m.start();
    EXPECT_EQ(m.playState(), PlayState::Running);
}

TEST(ShowModel, ATimedShowEndsTwoTicksAfterItsLastSlide) {
    Model model;
    ShowModel& m = model.m;
    m.start();
    EXPECT_EQ(model.last().screen, Screen::Show);
    EXPECT_TRUE(model.last().restartTimer);
    // Start shows slide 1 and restarts the timer. Ticks then show slides 2 and 3, leave slide 4 (L
    // + 1) unchanged and end at slide 5 (L + 2), after which the timer is off.
    const Screen expected[] = {Screen::Show, Screen::Show, Screen::Unchanged, Screen::End};
    for (const Screen screen : expected) {
        m.tick();
        EXPECT_EQ(model.last().screen, screen) << m.slidenr();
        EXPECT_FALSE(model.last().restartTimer);
    }
    EXPECT_EQ(m.slidenr(), 5);
    EXPECT_FALSE(m.timerOn());
    EXPECT_FALSE(m.running());
}

TEST(ShowModel, PaceLadder) {
    Model model;
    ShowModel& m = model.m;
    m.start();
    // From the start pace, each Faster press lowers the interval by 2000 ms down to 2000, and then
    // one step to 1000, where the faster button hides.
    for (const int expected : {8000, 6000, 4000, 2000, 1000}) {
        EXPECT_TRUE(m.fasterShown());
        m.perform(Action::Faster);
        EXPECT_EQ(m.intervalMs(), expected);
        EXPECT_TRUE(model.last().restartTimer) << "setting the interval starts the count afresh";
    }
    EXPECT_FALSE(m.fasterShown());
    // Slower from 1000 goes back to 2000 and shows the faster button again.
    m.perform(Action::Slower);
    EXPECT_EQ(m.intervalMs(), 2000);
    EXPECT_TRUE(m.fasterShown());

    // choose() puts the pace back at the start interval.
    m.choose();
    EXPECT_EQ(m.intervalMs(), show::kStartInterval);
    for (const int expected : {12000, 14000, 16000, 18000, 20000}) {
        m.perform(Action::Slower);
        EXPECT_EQ(m.intervalMs(), expected);
    }
    // At 20000 the slower button is still shown; one more press keeps the interval at 20000 and
    // only then hides the button.
    EXPECT_TRUE(m.slowerShown());
    m.perform(Action::Slower);
    EXPECT_EQ(m.intervalMs(), 20000);
    EXPECT_FALSE(m.slowerShown());

    // Any menu choice empties the list and shows both pace buttons at the starting pace.
    m.choose();
    EXPECT_EQ(m.slideCount(), 0);
    EXPECT_TRUE(m.fasterShown());
    EXPECT_TRUE(m.slowerShown());
    EXPECT_EQ(m.intervalMs(), show::kStartInterval);
}

TEST(ShowModel, TheSlideNumberStopsAtItsLargestValue) {
    Model model;
    ShowModel& m = model.m;
    model.reach(PlayState::Held, 4);
    // Forward past the end only counts. The count stops at 32767, and a tick there still ends the
    // show.
    while (m.slidenr() < 32767)
        m.perform(Action::Forward);
    m.perform(Action::Forward);
    EXPECT_EQ(m.slidenr(), 32767);
    m.tick();
    EXPECT_EQ(m.slidenr(), 32767);
    EXPECT_EQ(model.last().screen, Screen::End);
}

TEST(ShowModel, EndRuleNeighboursAndPictureNames) {
    Model model;
    ShowModel& m = model.m;
    m.start();
    // screenFor states the rule the ticks follow: up to L it shows, at L + 1 the screen stays, at
    // L + 2 the show ends.
    EXPECT_EQ(m.screenFor(3), Screen::Show);
    EXPECT_EQ(m.screenFor(4), Screen::Unchanged);
    EXPECT_EQ(m.screenFor(5), Screen::End);
    EXPECT_EQ(m.pictureName(2), QStringLiteral("b.png"));
    // A number beyond the list gives an empty picture name.
    EXPECT_EQ(m.pictureName(4), QString());

    const struct {
        Integer at, next, previous;
    } cases[] = {{1, 2, 0}, {2, 3, 1}, {3, 0, 2}, {4, 0, 3}, {5, 0, 0}}; // back from L + 1 shows L
    // 0 means there is no such slide: at 3 there is no next one, at 4 the previous is 3, and at 5
    // there is neither.
    for (const auto& c : cases) {
        Model each;
        each.reach(c.at <= kSlides ? PlayState::Running : PlayState::Held, c.at);
        EXPECT_EQ(each.m.nextSlide(), c.next) << c.at;
        EXPECT_EQ(each.m.previousSlide(), c.previous) << c.at;
    }
}

TEST(ShowModel, AnEndlessShowStartsAgainAtSlideOneAndStillCancels) {
    Model model;
    ShowModel& m = model.m;
    m.setEndless(true);
    model.reach(PlayState::Running, 3);
    // When endless, the slide after L is 1 instead of 0.
    EXPECT_EQ(m.nextSlide(), 1);
    m.tick();
    EXPECT_EQ(model.last().screen, Screen::Show);
    EXPECT_EQ(model.last().slide, 1);
    EXPECT_TRUE(m.timerOn());

    m.tick();
    m.tick();
    // Two more ticks bring the show back to slide 3, and Forward from there also wraps to slide 1.
    m.perform(Action::Forward);
    EXPECT_EQ(model.last().slide, 1);
    m.perform(Action::Cancel);
    // Cancel announces a return to the menu and ends the show, endless or not.
    EXPECT_TRUE(model.last().toMenu);
    EXPECT_FALSE(m.running());

    // With nothing to show, an endless show still ends.
    m.choose();
    m.start();
    m.tick();
    EXPECT_EQ(model.last().screen, Screen::End);
    EXPECT_FALSE(m.timerOn());
}

TEST(ShowModel, TheStretchFollowsEachPicturesFit) {
    Model model;
    ShowModel& m = model.m;
    EXPECT_FALSE(m.stretch());
    // stretch follows the last value given to fitted(), and only a change of it is announced.
    m.fitted(true);
    EXPECT_TRUE(m.stretch());
    const auto announced = model.changes.size();
    m.fitted(true);
    EXPECT_EQ(model.changes.size(), announced) << "an unchanged fit announces nothing";
    m.fitted(false);
    EXPECT_FALSE(m.stretch());
}

// A stand left alone plays on: from any play state and pace, a show that is on runs at the start pace.
TEST(ShowModel, PlayOnReturnsEveryStateToPlayingAtTheStartPace) {
    const struct {
        const char* what;
        PlayState state;
        Integer at;
        int faster; // presses of "schneller" first
    } cases[] = {
        {"paused", PlayState::Paused, 2, 0},
        {"held past the end", PlayState::Held, 4, 0},
        {"running under weiter", PlayState::RunningWeiter, 1, 0},
        {"running at the fastest pace", PlayState::Running, 2, 5},
    };
    for (const auto& c : cases) {
        Model model;
        model.reach(c.state, c.at);
        // The Faster presses come first, so the fastest-pace case checks that playOn restores the
        // start interval and shows both buttons again.
        for (int i = 0; i < c.faster; ++i)
            model.m.perform(Action::Faster);
        model.m.playOn();
        EXPECT_EQ(model.m.playState(), PlayState::Running) << c.what;
        EXPECT_EQ(model.m.intervalMs(), show::kStartInterval) << c.what;
        EXPECT_TRUE(model.m.fasterShown() && model.m.slowerShown()) << c.what;
        EXPECT_TRUE(model.last().restartTimer) << c.what;
        EXPECT_EQ(model.m.slidenr(), c.at) << c.what << ": the slide on screen stays";
    }

    // A show already playing so keeps its count; no show, nothing to play.
    Model model;
    model.reach(PlayState::Running, 2);
    const auto announced = model.changes.size();
    // A show already running at the start pace announces nothing from playOn; after Cancel, playOn
    // leaves the timer off.
    model.m.playOn();
    EXPECT_EQ(model.changes.size(), announced);
    model.m.perform(Action::Cancel);
    model.m.playOn();
    EXPECT_FALSE(model.m.timerOn());
}
