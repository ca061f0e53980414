// Small FLAC files written byte by byte, for the music decoder.
#pragma once

#include "engine/util/byte_stream.h"

// A FLAC file of about a second that holds one steady level, from -32768 to 32767, on each side. A picture block, as
// a tagger adds one, follows the stream information when one is given.
Bytes flac_file(int left, int right, ByteView picture = {});
