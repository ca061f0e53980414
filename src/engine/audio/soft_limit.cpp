#include "engine/audio/soft_limit.h"

#include <cstdlib>

std::int32_t soft_limit(std::int32_t sum, std::int32_t full_scale)
{
    const auto knee = static_cast<std::int64_t>(full_scale * SOFT_LIMIT_KNEE);
    const std::int64_t size = std::abs(std::int64_t{sum});
    if (size <= knee)
        return sum;
    // Beyond the knee the curve leaves with a slope of 1 and closes on full scale: half the room left is taken by as
    // much again above the knee, three quarters by three times as much.
    const std::int64_t room = full_scale - knee;
    const std::int64_t over = size - knee;
    const auto bent = static_cast<std::int32_t>(knee + room * over / (over + room));
    return sum < 0 ? -bent : bent;
}
