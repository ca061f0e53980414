// Random numbers that nobody can guess, from the operating system. A test puts numbers of its own in their place, so
// that what a flood of packets wins by chance is the same at every run.
#pragma once

#include <cstdint>
#include <optional>

namespace os {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::optional<std::uint32_t> draw() = 0;
};

// None when the system cannot supply one.
std::optional<std::uint32_t> secure_random();

// Null brings back the system's numbers.
void set_random_source(RandomSource* replacement);

// True by the chance given, from 0 to 1, drawn as above; false when the system has no number to give.
inline bool secure_chance(double chance)
{
    constexpr double DRAWS = 4294967296.0; // the 32-bit numbers
    const std::optional<std::uint32_t> draw = secure_random();
    return draw && static_cast<double>(*draw) < chance * DRAWS;
}

} // namespace os
