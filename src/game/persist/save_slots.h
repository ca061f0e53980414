// A pilot's ten slots for saved games, and ten more for cooperative ones: the menu that chooses among them and the
// commands to save and to restore.
#pragma once

#include "game/persist/save_game.h"

#include <optional>
#include <string>

constexpr int NUM_SAVE_SLOTS = 10;

inline int state_default_item = 0; // the slot last chosen in either menu
inline int state_quick_item = -1;  // -1 until a slot has been chosen in this game

// The file of slot 0 to 9, for the local player and this kind of game.
std::string save_slot_file_name(int slot);

struct SaveSlot {
    int number = 0; // 0 to 9
    std::string filename;
    SaveDescription description;
};

// Both block, and give nothing when the player chooses nothing. A quick save asks only the first time in a game.
std::optional<SaveSlot> state_get_save_file(bool quick);
std::optional<SaveSlot> state_get_restore_file();

// True when a game was saved, or restored. A cooperative game hands over to the network, and gives false.
bool state_save_all(bool quick);
bool state_restore_all(bool in_game);
