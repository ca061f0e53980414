// Random numbers that nobody can guess, from the operating system.
#pragma once

#include <cstdint>
#include <optional>

namespace os {

// None when the system cannot supply one.
std::optional<std::uint32_t> secure_random();

} // namespace os
