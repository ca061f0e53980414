// Writing the running level to a saved game, and continuing from one.
#pragma once

#include "engine/util/byte_stream.h"
#include "engine/util/fixed_string.h"

#include <cstdint>
#include <string_view>

using SaveDescription = FixedString<19>;

// Tells the files that the machines of a cooperative game saved together from any others.
inline std::uint32_t state_game_id = 0;

// The caller has stopped the game clock; this starts it again, whatever happens. A failure is reported in a message
// box, and leaves the old file whole. Robots that are materialising finish doing so.
bool state_save_all_sub(std::string_view filename, std::string_view description);

// Opens the game window if there is none. A damaged file is reported in a message box and changes nothing. Should the
// level itself fail to start, the game window is closed, which throws LeaveEvents.
bool state_restore_all_sub(std::string_view filename);

// In a cooperative game the id in the local player's file, which also becomes state_game_id; otherwise 0.
std::uint32_t state_get_game_id(std::string_view filename);

// Turns a game that an old profile holds into the file of a single-player slot. It was saved between levels, so
// restoring it starts the next level afresh.
bool state_save_old_game(int slot, ByteView old_record);
