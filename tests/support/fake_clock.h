// Stands in for the program's clock while it lives. Time passes only when the test says so or the program sleeps.
#pragma once

#include "engine/os/clock.h"

class FakeClock final : public os::Clock {
public:
    FakeClock() { os::set_clock(this); }
    ~FakeClock() override { os::set_clock(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    std::uint32_t ticks_ms() override { return now_ms; }
    void sleep_ms(std::uint32_t duration) override { now_ms += duration; }

    std::uint32_t now_ms = 0;
};
