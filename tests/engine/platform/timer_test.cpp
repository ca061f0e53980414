/*
 * Drives the run time and the frame limiter with a fake millisecond clock, so that the expected
 * values are exact. The run time moves only in timer_update, which adds what the clock has gained
 * since the update before.
 */
#include "engine/platform/timer.h"

#include "engine/util/game_config.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

// The run time goes on from wherever the tests before left it.
TEST(Timer, CountsOnlyForwardAndLosesOnlyOneStepWhenTheCounterWraps)
{
    FakeClock clock;
    clock.now_ms = 4'294'960'000;
    timer_update();
    const fix64 start = timer_query();

    clock.now_ms += 1500;
    EXPECT_EQ(timer_query(), start);
    timer_update();
    EXPECT_EQ(timer_query(), start + 1.5_fix);

    // The clock falls back from 4294961500, so this step adds nothing, but 1000 becomes the base
    // for the next one.
    clock.now_ms = 1000;
    timer_update();
    EXPECT_EQ(timer_query(), start + 1.5_fix);
    timer_delay(0.25_fix);
    timer_update();
    EXPECT_EQ(timer_query(), start + 1.75_fix);
}

TEST(Timer, LimiterWaitsOnlyForTheRestOfTheFrame)
{
    FakeClock clock;
    clock.now_ms = 1000;
    timer_delay2(50);
    EXPECT_EQ(clock.now_ms, 1001) << "a late frame still sleeps once";

    clock.now_ms += 12;
    timer_delay2(50);
    EXPECT_EQ(clock.now_ms, 1022) << "20 ms, and the sleep after the last reading";

    // The new frame starts at 5, so the wait ends at 5 + 20 + 1 = 26.
    clock.now_ms = 5;
    timer_delay2(50);
    EXPECT_EQ(clock.now_ms, 26) << "a counter that went back starts a new frame";

    GameCfg.VSync = 1;
    clock.now_ms += 5;
    timer_delay2(50);
    EXPECT_EQ(clock.now_ms, 31);
}
