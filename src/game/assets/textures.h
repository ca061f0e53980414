// The tables that name single pictures: wall textures with their properties, model textures, gauges and cockpits.
// Effects write their current frames into Textures and ObjBitmaps; all else is fixed once the data is loaded.
#pragma once

#include "engine/fixmath/fix.h"
#include "engine/util/fixed_string.h"
#include "game/assets/bitmap_index.h"

#include <array>

constexpr int MAX_TEXTURES = 800;
constexpr int MAX_OBJ_BITMAPS = 210;
constexpr int MAX_GAUGE_BMS = 85;
constexpr int MAX_GAUGE_BMS_PC = 80; // all but the Mac editions stop here
constexpr int N_COCKPIT_BITMAPS = 4;
constexpr int WALL_TEXTURE_SIZE = 64; // pixels each way

enum tmap_info_flags : std::uint8_t {
    TMI_VOLATILE = 1, // lava: blows up when shot
};

struct tmap_info {
    FixedString<12> filename;
    std::uint8_t flags = 0;
    fix lighting = 0;   // light given off
    fix damage = 0;     // to a ship that touches it
    int eclip_num = -1; // the effect that animates it

    bool operator==(const tmap_info&) const = default;
};

extern std::array<bitmap_index, MAX_TEXTURES> Textures;
extern std::array<tmap_info, MAX_TEXTURES> TmapInfo;
extern int NumTextures;

// A model's texture i is ObjBitmaps[ObjBitmapPtrs[first_texture + i]]. The detour lets models share an effect.
extern std::array<bitmap_index, MAX_OBJ_BITMAPS> ObjBitmaps;
extern std::array<std::uint16_t, MAX_OBJ_BITMAPS> ObjBitmapPtrs;

// The ObjBitmapPtrs slot at which the multiplayer ship colours begin, two to a colour; -1 for none.
extern int First_multi_bitmap_num;

extern std::array<bitmap_index, MAX_GAUGE_BMS> Gauges;
extern std::array<bitmap_index, N_COCKPIT_BITMAPS> cockpit_bitmap; // by cockpit mode
extern int Num_cockpits;
