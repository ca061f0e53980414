/*
 * Gives the program its time through one replaceable Clock, which starts as the system's own.
 */
#include "engine/os/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace os {
namespace {

class RealClock final : public Clock {
public:
    std::uint32_t ticks_ms() override
    {
        // Counting starts at the first call, which returns about 0; the steady clock ignores
        // changes to the system time.
        static const auto start = std::chrono::steady_clock::now();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return static_cast<std::uint32_t>(elapsed / std::chrono::milliseconds(1));
    }

    void sleep_ms(std::uint32_t duration) override { std::this_thread::sleep_for(std::chrono::milliseconds(duration)); }
};

constinit RealClock real_clock;
Clock* current_clock = &real_clock;

} // namespace

Clock& clock()
{
    return *current_clock;
}

void set_clock(Clock* replacement)
{
    current_clock = replacement != nullptr ? replacement : &real_clock;
}

LocalTime local_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    localtime_r(&now, &fields);
    // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
    return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec};
}

} // namespace os
