/*
 * Checks how calc_frame_time turns real time into FrameTime, GameTime64 and ticks, with a fake
 * clock in place of the real one. Each test sets the clock forward, has one frame measured and
 * compares the result exactly. The pause count and the clock's values are globals shared by the
 * tests, so the fixture brings them to a known start.
 */
#include "engine/util/args.h"
#include "game/flow/frame_clock.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/player_config.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

class FrameClock : public testing::Test {
protected:
    FrameClock()
    {
        while (game_clock_is_paused()) // as a game that ended behind a menu leaves it
            start_time();
        // The members exist before this body runs, so the new start is taken from the fake clock.
        reset_time();
    }

    fix frame_after(std::uint32_t ms)
    {
        clock.now_ms += ms;
        calc_frame_time();
        return FrameTime;
    }

    FakeClock clock;
};

TEST_F(FrameClock, SleepsAwayWhatAFrameLacksOfTheLowerLimit)
{
    // The smaller of the two limits counts. For 60 a second a frame needs 16.7 ms, which is
    // rounded up to 17, since 16 would be too short. The frame itself takes 1 ms and the rest is
    // slept.
    for (const auto& [by_pilot, by_option, ms] :
         {std::tuple{200, 200, 5u}, {25, 200, 40u}, {60, 100, 17u}, {200, 10, 100u}}) {
        PlayerCfg.MaxFPS = by_pilot;
        GameArg.maxfps = by_option;
        const std::uint32_t start = clock.now_ms;
        EXPECT_GE(frame_after(1), FIX_ONE / std::min(by_pilot, by_option));
        EXPECT_EQ(clock.now_ms - start, ms);
    }
}

TEST_F(FrameClock, TurboDoublesGameTime)
{
    cheats.turbo = true;
    EXPECT_EQ(frame_after(250), 0.5_fix);
    EXPECT_EQ(GameTime64, 0.5_fix);
}

TEST_F(FrameClock, PausesNestAndDoNotCountAsFrameTime)
{
    start_time(); // one too many does no harm
    clock.now_ms += 125;
    stop_time();
    stop_time();
    clock.now_ms += 5000;
    start_time();
    EXPECT_TRUE(game_clock_is_paused());
    start_time();
    // 125 ms before the pause and 125 after it make 0.25; the 5000 between them are left out.
    EXPECT_EQ(frame_after(125), 0.25_fix);

    clock.now_ms += 1000;
    stop_time();
    // A new start during a pause also drops the 1000 ms that came before it.
    reset_time();
    clock.now_ms += 5000;
    start_time();
    EXPECT_EQ(frame_after(125), 0.125_fix);
}

TEST_F(FrameClock, TicksAtMostOnceAFrameAndCarriesTheRestUntilTheClockStartsAgain)
{
    frame_after(30); // most of a tick, which the new start below leaves behind
    reset_time();
    d_tick_count = 1'000'000;
    frame_after(125);
    // The count goes back to 0 after a million. The long frame gives one tick, and what it leaves
    // over lets the short frame after it tick too.
    EXPECT_EQ(d_tick_count, 0);
    frame_after(5);
    EXPECT_TRUE(d_tick_step);
    frame_after(5);
    EXPECT_FALSE(d_tick_step);
    EXPECT_EQ(d_tick_count, 1);
}

} // namespace
