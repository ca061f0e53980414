/*
 * Adds up the steps of the system's millisecond counter into the time that timer_query returns,
 * and holds callers back by the same counter.
 */
#include "engine/platform/timer.h"

#include "engine/os/clock.h"
#include "engine/util/game_config.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int MS_PER_SECOND = 1000;
constexpr std::uint32_t VSYNC_FRAME_MS = 5;

fix64 F64_RunTime = 0;
std::optional<fix64> last_reading;
std::uint32_t last_wait_end_ms = 0;

} // namespace

void timer_update()
{
    const fix64 now = fix64{os::clock().ticks_ms()} * FIX_ONE / MS_PER_SECOND;
    // The first reading only sets the starting point; a counter that has jumped back adds nothing
    // and gives a new starting point.
    if (last_reading && now > *last_reading)
        F64_RunTime += now - *last_reading;
    last_reading = now;
}

fix64 timer_query()
{
    return F64_RunTime;
}

void timer_delay(fix seconds)
{
    os::clock().sleep_ms(static_cast<std::uint32_t>(fix64{std::max(seconds, 0)} * MS_PER_SECOND / FIX_ONE));
}

void timer_delay2(int fps)
{
    // At 50 fps the limit is 20 ms. Without vertical sync fps must not be 0.
    const std::uint32_t limit = GameCfg.VSync ? VSYNC_FRAME_MS : MS_PER_SECOND / fps;
    for (std::uint32_t elapsed = 0; elapsed < limit;) {
        const std::uint32_t now = os::clock().ticks_ms();
        last_wait_end_ms = std::min(last_wait_end_ms, now); // the counter may have wrapped
        if (!GameCfg.VSync)
            os::clock().sleep_ms(1);
        elapsed = now - last_wait_end_ms;
    }
    last_wait_end_ms = os::clock().ticks_ms();
}
