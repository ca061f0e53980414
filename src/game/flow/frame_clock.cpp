#include "game/flow/frame_clock.h"

#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/player_config.h"

#include <algorithm>

namespace {

constexpr fix TICK_TIME = FIX_ONE / 20;
constexpr int LAST_TICK = 1'000'000;
constexpr fix MILLISECOND = FIX_ONE / 1000;

int time_paused = 0;
// While the clock runs, when the frame began; while it is paused, how much of the frame had passed.
fix64 last_timer_value = 0;
fix tick_timer = 0;

fix64 read_clock()
{
    timer_update();
    return timer_query();
}

// Returns the time at which the frame ends.
fix64 wait_for_end_of_frame()
{
    const fix shortest = FIX_ONE / (GameCfg.VSync ? MAXIMUM_FPS : std::min(PlayerCfg.MaxFPS, GameArg.maxfps));
    for (;;) {
        const fix64 now = read_clock();
        const auto elapsed = static_cast<fix>(now - last_timer_value);
        if (elapsed >= shortest || elapsed < 0)
            return now;
        // Sleeps are whole milliseconds. Rounded down, the last fraction of every frame would be spent spinning.
        if (GameArg.nicefps && !GameCfg.VSync)
            timer_delay(shortest - elapsed + MILLISECOND);
    }
}

} // namespace

void calc_frame_time()
{
    const fix64 now = wait_for_end_of_frame();
    auto measured = static_cast<fix>(now - last_timer_value);
    last_timer_value = now;
    if (cheats.turbo)
        measured *= 2;

    FrameTime = measured >= 0 ? measured : std::max(FrameTime, 1);
    GameTime64 += FrameTime;
    calc_d_tick();
}

void calc_d_tick()
{
    tick_timer += FrameTime;
    d_tick_step = tick_timer >= TICK_TIME;
    if (!d_tick_step)
        return;
    tick_timer -= TICK_TIME;
    d_tick_count = d_tick_count < LAST_TICK ? d_tick_count + 1 : 0;
}

void reset_time()
{
    // In a pause the same variable holds a duration, and none of the frame is to have passed.
    last_timer_value = game_clock_is_paused() ? 0 : read_clock();
    tick_timer = 0; // and the next tick is a whole tick away, whatever an earlier game left of one
}

void stop_time()
{
    if (time_paused++ == 0)
        last_timer_value = std::max<fix64>(read_clock() - last_timer_value, 0);
}

void start_time()
{
    if (time_paused > 0 && --time_paused == 0)
        last_timer_value = read_clock() - last_timer_value;
}

bool game_clock_is_paused()
{
    return time_paused > 0;
}
