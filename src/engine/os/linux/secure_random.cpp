/*
 * Draws 32-bit numbers from the kernel through a source that can be swapped; the pointer to it is
 * never null.
 */
#include "engine/os/secure_random.h"

#include <unistd.h>

namespace os {
namespace {

class SystemRandom final : public RandomSource {
public:
    std::optional<std::uint32_t> draw() override
    {
        std::uint32_t value = 0;
        if (getentropy(&value, sizeof value) != 0)
            return std::nullopt;
        return value;
    }
};

// Initialised at compile time, so a draw during another file's static initialisation already
// works.
constinit SystemRandom system_random;
RandomSource* current_source = &system_random;

} // namespace

std::optional<std::uint32_t> secure_random()
{
    return current_source->draw();
}

void set_random_source(RandomSource* replacement)
{
    current_source = replacement != nullptr ? replacement : &system_random;
}

} // namespace os
