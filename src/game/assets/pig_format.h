// The directory of a PIG file and the editions that its size tells apart. docs/formats.md has the layout.
#pragma once

#include "engine/util/fixed_string.h"

#include <cstdint>
#include <string>

class FieldReader;

constexpr const char* PIG_FILE_NAME = "keldran.pig";

constexpr std::size_t PIG_NAME_SIZE = 8;
constexpr int PIG_BITMAP_HEADER_SIZE = 17;
constexpr int PIG_SOUND_HEADER_SIZE = 20;
constexpr int PIG_BITMAP_FLAGS = 0x0F; // the bitmap_flags that a header can carry

enum DiskBitmapFlags : std::uint8_t {
    DBM_FRAME_MASK = 0x3F,
    DBM_IS_FRAME = 0x40,
    DBM_WIDE = 0x80, // 256 pixels wider than the width byte says
};

// Offsets count from the end of the directory.
struct DiskBitmapHeader {
    FixedString<PIG_NAME_SIZE> name;
    std::uint8_t dflags = 0;
    int width = 0;
    int height = 0;
    std::uint8_t flags = 0;
    std::uint8_t avg_color = 0;
    int offset = 0;

    // "name#3" for a frame of an animation.
    std::string registered_name() const;
};

struct DiskSoundHeader {
    FixedString<PIG_NAME_SIZE> name;
    int length = 0;      // samples
    int data_length = 0; // bytes stored, when they are compressed
    int offset = 0;
};

DiskBitmapHeader DiskBitmapHeader_read(FieldReader& in);
DiskSoundHeader DiskSoundHeader_read(FieldReader& in);

enum class pig_variant {
    standard,
    mac,
    mac_demo,  // has no sounds without its sound map
    shareware, // no tables, and compressed sounds
    early,     // no tables
};

constexpr pig_variant pig_variant_of_size(std::int64_t size)
{
    switch (size) {
    case 3975533:
        return pig_variant::mac;
    case 2714487:
        return pig_variant::mac_demo;
    case 2509799:
    case 2529454:
    case 5092871:
        return pig_variant::shareware;
    case 7640220:
    case 4520145:
        return pig_variant::early;
    default:
        return pig_variant::standard;
    }
}
