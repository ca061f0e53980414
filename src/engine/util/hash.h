// A table of bounded size from names to numbers, blind to letter case: how bitmaps and sounds are found by name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

struct hashtable {
    struct Entry {
        std::string key;
        int value = 0;
    };

    std::vector<std::optional<Entry>> slots; // a power of two
    int nitems = 0;
};

// Makes room for at least this many names; more than 2048 is fatal.
void hashtable_init(hashtable& table, int capacity);
void hashtable_free(hashtable& table);

// Both turn the caller's name to lower case, which is how asset names come to be stored that way.
// A search gives -1 for an unknown name. Inserting a known name keeps its first value; a full table is fatal.
int hashtable_search(const hashtable& table, std::span<char> name);
void hashtable_insert(hashtable& table, std::span<char> name, int value);
