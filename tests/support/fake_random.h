// Stands in for the system's random numbers while it lives: the same seed draws the same numbers, so that what chance
// decides in a test is the test's own.
#pragma once

#include "engine/os/secure_random.h"

#include <random>

class FakeRandom final : public os::RandomSource {
public:
    explicit FakeRandom(std::uint32_t seed = 1) : engine_(seed) { os::set_random_source(this); }
    ~FakeRandom() override { os::set_random_source(nullptr); }
    FakeRandom(const FakeRandom&) = delete;
    FakeRandom& operator=(const FakeRandom&) = delete;

    std::optional<std::uint32_t> draw() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};
