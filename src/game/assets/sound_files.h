// Loads the samples of the sound effects: from the PIG file, plain or compressed, and from loose files in "Sounds/".
#pragma once

#include "engine/util/byte_stream.h"

#include <string_view>

// Once the tables are read, since they say which sounds are needed under "-lowmem".
void piggy_read_sounds(bool compressed);

// The sound of that name, which is read from "Sounds/<name>.raw" unless it is registered; NO_SOUND_SAMPLE without
// such a file. A placeholder is registered anew each time.
int ds_load(bool placeholder, std::string_view filename);
