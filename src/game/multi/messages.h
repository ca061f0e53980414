// The small messages of fixed length in which machines tell each other what happens in the game.
#pragma once

#include "engine/util/byte_stream.h"

// The messages of one packet. The originator is another player, below 8, whose address has been checked.
void multi_process_bigdata(ByteView messages, int originator);
