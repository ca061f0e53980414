// The fuzz targets: one for each kind of file or packet that reaches the game from outside.
// Each loads its input as the game would, and then uses what it has loaded. CONTRIBUTING.md says how to run them.
#pragma once

#include "engine/util/byte_stream.h"

#include <span>
#include <string_view>
#include <vector>

class Arena;

using Seeds = std::vector<Bytes>;

struct FuzzTarget {
    std::string_view name;
    // Sound inputs to start from. It also readies the arena, so it is called once before any input.
    Seeds (*prepare)(Arena& arena);
    // Whether the game took the input for sound.
    bool (*use)(Arena& arena, ByteView input);

    // The same, and back to the main menu. A fatal error counts as a refusal.
    bool run(Arena& arena, ByteView input) const;
};

std::span<const FuzzTarget> fuzz_targets();

// A target that covers several files or situations lets the first byte of the input choose among them.
struct Choice {
    Choice(ByteView input, std::size_t count);

    std::size_t number = 0;
    ByteView rest;
};

Bytes with_choice(std::size_t number, ByteView rest);

// Files of which the game reads whichever it finds. An input is a choice and the contents of that one; the others are
// removed from the player's folder.
Choice write_one_of(const Arena& arena, std::span<const char* const> names, ByteView input);

// Files that the game reads together. An input is a choice and the contents of that file; the others stay sound.
class FileFamily {
public:
    explicit FileFamily(std::initializer_list<std::string_view> names) : names_(names) {}

    // Remembers the files as they are now, and gives a seed for each.
    Seeds take_as_sound();
    // Gives the name of the one that was chosen.
    std::string_view replace_one(const Arena& arena, ByteView input) const;

private:
    std::vector<std::string_view> names_;
    std::vector<Bytes> sound_;
};
