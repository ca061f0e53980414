// The range test for numbers that come from outside and will serve as an index.
#pragma once

#include <cstdint>
#include <iterator>

constexpr bool in_range(std::int64_t index, std::int64_t count)
{
    return index >= 0 && index < count;
}

constexpr bool is_index_of(std::int64_t index, const auto& table)
{
    return in_range(index, std::ssize(table));
}
