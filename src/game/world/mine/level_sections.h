// The inside of the level reader: one function for each section of the file. They throw LevelFault for what
// cannot be repaired, and load_level() turns that into its result.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/object.h"

#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

struct LevelFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws when the reader has run past the end of the file. `what` is what it was reading.
void require_complete(const ByteReader& in, const char* what);

// Returns the count, or throws when it is not in 0..capacity.
int checked_count(int count, int capacity, const char* what);

// Brings the number of a texture that this game's data lacks into the table.
int convert_tmap(int texture);

struct MineLayout {
    int version = 0;         // of the file's header
    bool old_layout = false; // 32-bit counts, and no masks to leave fields out
};

struct MineSection {
    std::vector<vms_vector> vertices;
    std::vector<segment> segments;
};

// Reads and checks, and changes nothing of the game.
MineSection read_mine_section(ByteReader& in, const MineLayout& layout);

// Fills the tables; the mine must be in place.
void load_game_data(ByteReader& in);

// One record, with every number that will index a table brought into range.
object read_object(ByteReader& in, int game_data_version);

// Fits an object in the table to the game's data. Its model number counts in the file's own list of names.
void verify_object(object& obj, std::span<const std::string_view> model_names);
