// The source of all time in the program. A test puts a clock of its own in its place and runs faster than real time.
#pragma once

#include <cstdint>

namespace os {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t ticks_ms() = 0; // from an arbitrary start; wraps after 49 days
    virtual void sleep_ms(std::uint32_t duration) = 0;
};

Clock& clock();

// Null brings back the real clock.
void set_clock(Clock* replacement);

struct LocalTime {
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

LocalTime local_time();

} // namespace os
