// The generator's source of chance. It uses integers only, so that a seed gives the same mine on every machine.
// Draw once a statement: compilers differ in the order in which they evaluate arguments and operands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace datagen {

// Spreads every bit of the argument over the whole result.
constexpr std::uint32_t scramble(std::uint32_t value)
{
    value = (value ^ (value >> 16)) * 0x7feb352dU;
    value = (value ^ (value >> 15)) * 0x846ca68bU;
    return value ^ (value >> 16);
}

class Random {
public:
    explicit constexpr Random(std::uint32_t seed) : state_(scramble(seed)) {}

    constexpr std::uint32_t next()
    {
        constexpr std::uint32_t ODD_STEP = 0x9e3779b9U;
        state_ += ODD_STEP;
        return scramble(state_);
    }

    // 0 to limit - 1; the limit is above 0.
    constexpr int below(int limit) { return static_cast<int>((next() * static_cast<std::uint64_t>(limit)) >> 32); }

    // Both ends included.
    constexpr int between(int low, int high) { return low + below(high - low + 1); }

    constexpr bool chance(int percent) { return below(100) < percent; }

    constexpr auto pick(const auto& items) { return items[below(static_cast<int>(std::size(items)))]; }

    constexpr void shuffle(auto& items)
    {
        for (int left = static_cast<int>(std::size(items)); left > 1; --left)
            std::swap(items[left - 1], items[below(left)]);
    }

private:
    std::uint32_t state_;
};

} // namespace datagen
