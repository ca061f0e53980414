// Builds the game's tables from text definitions instead of the PIG file's table block: "BITMAPS.TBL", or its
// scrambled form "BITMAPS.BIN". docs/formats.md describes the language.
#pragma once

#include "game/assets/game_tables.h"

#include <vector>

// What only the definitions give.
using DefinitionName = FixedString<15>;
extern std::array<DefinitionName, MAX_ROBOT_TYPES> Robot_names;
extern std::array<DefinitionName, MAX_POWERUP_TYPES> Powerup_names;
extern std::vector<int> Hostage_vclip_num; // by hostage type

bool table_definitions_exist();

// Loads the pictures, sounds and models that the definitions name and the PIG file lacks. In the shareware editions,
// lines marked "@" give placeholders. Every fault is fatal.
void gamedata_read_tbl(bool shareware);
