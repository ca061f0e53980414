/*
 * Finds entries by open addressing: a name is lowered in place, hashed, and probed slot by slot
 * until its key or an empty slot turns up. Searching and inserting share find_slot, so both follow
 * the same path. Entries are not removed singly, which is why an empty slot proves a name absent.
 */
#include "engine/util/hash.h"

#include "engine/util/error.h"
#include "engine/util/strutil.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

constexpr int MAX_HASH_SLOTS = 2048;

std::string_view key_of(std::span<char> name)
{
    d_strlwr(name);
    return {name.data(), name.size()};
}

// The slot that holds the key, or the empty one where it belongs.
std::optional<std::size_t> find_slot(const hashtable& table, std::string_view key)
{
    // "ab" gives 0x61 ^ (0x62 << 1) = 165, so in 64 slots the probe starts at 165 & 63 = 37. The
    // mask stands for a remainder just because the size is a power of two.
    std::uint32_t hash = 0;
    for (std::size_t i = 0; i < key.size(); ++i)
        hash ^= std::uint32_t{static_cast<unsigned char>(key[i])} << (i % 32);

    for (std::size_t probe = 0; probe < table.slots.size(); ++probe) {
        const std::size_t slot = (hash + probe) & (table.slots.size() - 1);
        if (!table.slots[slot] || table.slots[slot]->key == key)
            return slot;
    }
    return std::nullopt;
}

} // namespace

void hashtable_init(hashtable& table, int capacity)
{
    if (capacity > MAX_HASH_SLOTS)
        Error("Hashtable has size of 0");
    table = {};
    table.slots.resize(std::bit_ceil(static_cast<unsigned>(std::max(capacity, 2))));
}

void hashtable_free(hashtable& table)
{
    table = {};
}

int hashtable_search(const hashtable& table, std::span<char> name)
{
    const std::optional<std::size_t> slot = find_slot(table, key_of(name));
    return slot && table.slots[*slot] ? table.slots[*slot]->value : -1;
}

void hashtable_insert(hashtable& table, std::span<char> name, int value)
{
    const std::string_view key = key_of(name);
    const std::optional<std::size_t> slot = find_slot(table, key);
    if (!slot)
        Error("Out of hash slots\n");
    if (table.slots[*slot])
        return;
    table.slots[*slot] = {std::string(key), value};
    ++table.nitems;
}
