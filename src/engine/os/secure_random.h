// Random numbers that nobody can guess, from the operating system.
#pragma once

#include <cstdint>
#include <optional>

namespace os {

// None when the system cannot supply one.
std::optional<std::uint32_t> secure_random();

// True by the chance given, from 0 to 1, drawn as above; false when the system has no number to give.
inline bool secure_chance(double chance)
{
    constexpr double DRAWS = 4294967296.0; // the 32-bit numbers
    const std::optional<std::uint32_t> draw = secure_random();
    return draw && static_cast<double>(*draw) < chance * DRAWS;
}

} // namespace os
