#include "player/show_model.h"

#include <gtest/gtest.h>

using show::Action;
using show::Screen;
using show::ShowModel;

namespace {

ShowModel running(int slides, forms::Integer at) {
    ShowModel m;
    m.slideCount = slides;
    m.start();
    m.slidenr = at;
    return m;
}

} // namespace

// The play state and the pace ladder are covered through the window's buttons; here what only the model
// tells: the end rule, the neighbours to prepare, the loop, and when the timer starts a full interval.
TEST(ShowModel, EndRuleAndNeighbours) {
    ShowModel m = running(3, 1);
    EXPECT_EQ(m.screenFor(3), Screen::Show);
    EXPECT_EQ(m.screenFor(4), Screen::Unchanged);
    EXPECT_EQ(m.screenFor(5), Screen::End);

    const struct {
        forms::Integer at, next, previous;
    } cases[] = {{1, 2, 0}, {2, 3, 1}, {3, 0, 2}, {4, 0, 3}, {5, 0, 0}}; // back from L + 1 shows L
    for (const auto& c : cases) {
        m.slidenr = c.at;
        EXPECT_EQ(m.nextSlide(), c.next) << c.at;
        EXPECT_EQ(m.previousSlide(), c.previous) << c.at;
    }
}

TEST(ShowModel, TimerRestartsOnlyWhereAFullIntervalBegins) {
    ShowModel m = running(5, 2);
    EXPECT_TRUE(m.perform(Action::Forward).restartTimer); // the slide stepped to gets a full interval
    EXPECT_TRUE(m.perform(Action::Faster).restartTimer);  // setting the interval starts the count afresh
    EXPECT_FALSE(m.tick().restartTimer);
    EXPECT_FALSE(m.perform(Action::Pause).restartTimer);
    const show::Outcome resumed = m.perform(Action::Pause);
    EXPECT_TRUE(resumed.restartTimer);
    EXPECT_EQ(resumed.screen, Screen::Show);
    EXPECT_EQ(resumed.slide, 5);
    EXPECT_TRUE(m.perform(Action::Cancel).toMenu);
    EXPECT_FALSE(m.timerOn);
}

TEST(ShowModel, AnEndlessShowStartsAgainAtSlideOneAndStillCancels) {
    ShowModel m = running(3, 3);
    m.endless = true;
    EXPECT_EQ(m.nextSlide(), 1);
    const show::Outcome wrapped = m.tick();
    EXPECT_EQ(wrapped.screen, Screen::Show);
    EXPECT_EQ(wrapped.slide, 1);
    EXPECT_TRUE(m.timerOn);

    m.slidenr = 3;
    EXPECT_EQ(m.perform(Action::Forward).slide, 1);
    EXPECT_TRUE(m.perform(Action::Cancel).toMenu);

    // With nothing to show, an endless show still ends.
    ShowModel empty = running(0, 1);
    empty.endless = true;
    EXPECT_EQ(empty.tick().screen, Screen::End);
    EXPECT_FALSE(empty.timerOn);
}
