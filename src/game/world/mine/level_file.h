// Loads a level file: its mine, objects, walls, triggers and robot makers. What older or foreign files get
// wrong is repaired where that is possible; a file that would break the game is refused.
#pragma once

#include "engine/util/byte_stream.h"
#include "engine/util/fixed_string.h"
#include "game/world/mine/level_format.h"

#include <optional>
#include <string>
#include <string_view>

enum LevelStatus {
    LEVEL_LOADED = 0,
    LEVEL_MISSING = 1, // nothing was read
    LEVEL_BAD_MINE = 2,
    LEVEL_BAD_GAME_DATA = 3,
};

struct LevelLoad {
    LevelStatus status = LEVEL_LOADED;
    std::string problem; // for the player: names the file and what is wrong with it

    bool ok() const { return status == LEVEL_LOADED; }
};

extern FixedString<LEVEL_NAME_LENGTH> Current_level_name;
extern int Gamesave_num_org_robots; // robots that the level started with
extern int Gamesave_num_players;    // player objects in the file

// Looks for the file where the mission's files are (see mission_file). A missing or refused level must not be played,
// but it leaves the tables consistent: the previous level, or the new mine with only a ship in it.
[[nodiscard]] LevelLoad load_level(std::string_view name);

// The same for a file that is in memory already. The path decides between the two layouts of the mine.
[[nodiscard]] LevelLoad load_level_bytes(std::string_view path, ByteView file);

// How many segments the level has, without loading it; nothing when its file is missing or its mine is damaged.
std::optional<int> count_level_segments(std::string_view name);
