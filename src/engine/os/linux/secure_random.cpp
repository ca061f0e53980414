#include "engine/os/secure_random.h"

#include <unistd.h>

namespace os {

std::optional<std::uint32_t> secure_random()
{
    std::uint32_t value = 0;
    if (getentropy(&value, sizeof value) != 0)
        return std::nullopt;
    return value;
}

} // namespace os
