// The block of a saved game that holds the robots' minds, their paths and the boss's timers.
// Times are stored relative to the game clock, which a restored game starts again at 0.
#pragma once

#include "engine/util/byte_stream.h"

constexpr std::size_t AI_STATE_SIZE = 104588;

// False when the block did not fit.
bool ai_save_state(ByteWriter& out);

// Call it once the mine and the objects are restored; the reader's byte order is the file's. False, and nothing
// changes, when the block is cut short. Values that would index outside a table are replaced by harmless ones.
bool ai_restore_state(ByteReader& in);
