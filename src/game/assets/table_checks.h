// The checks that table entries from a file must pass, so that the rest of the game can use their numbers as indices.
// Each returns what is wrong, or nothing. Bitmaps and models are checked against those loaded so far.
#pragma once

#include "game/assets/game_tables.h"

#include <string>
#include <string_view>

// Whether the number names a model that has byte code.
bool is_loaded_model(int model_num);

// All but the link to a simpler model, which may be loaded later.
std::string_view model_fault(const polymodel& model);

std::string_view robot_fault(const robot_info& robot);
std::string_view joint_fault(const jointpos& joint);
std::string_view weapon_fault(const weapon_info& weapon);
std::string_view powerup_fault(const powerup_type_info& powerup);
std::string_view effect_fault(const eclip& effect);

// The first fault anywhere in the global tables, with the entry that has it.
std::string tables_fault();
