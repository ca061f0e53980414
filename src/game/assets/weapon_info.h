// The weapon types. Clip, model and sound numbers are -1 for none; in a file such a byte reads 255.
#pragma once

#include "engine/fixmath/fix.h"
#include "game/assets/bitmap_index.h"
#include "game/assets/per_difficulty.h"

#include <array>
#include <cstdint>

// Has to stay above the highest number in weapon_ids.h: WEAPON_ID_ROBOT_SMART_BLOB is 29, the last
// slot of Weapon_info.
constexpr int MAX_WEAPON_TYPES = 30;

enum weapon_render_type : std::uint8_t {
    WEAPON_RENDER_LASER = 0,
    WEAPON_RENDER_BLOB = 1,
    WEAPON_RENDER_POLYMODEL = 2,
    WEAPON_RENDER_VCLIP = 3,
    WEAPON_RENDER_NONE = 255,
};

// A new record starts out undrawn, with no clips, models or sounds. The defaulted comparison takes
// in each field by itself, so a field added here also counts for equality.
struct weapon_info {
    weapon_render_type render_type = WEAPON_RENDER_NONE;
    std::int8_t model_num = -1;
    std::int8_t model_num_inner = -1;
    std::uint8_t persistent = 0; // flies on through what it hits
    std::int8_t flash_vclip = -1;
    // Sixteen bits wide, where the clips have a signed byte. A 255 put into this type stays 255
    // and does not turn into -1, so a byte from a file has to be mapped to -1 first.
    std::int16_t flash_sound = -1;
    std::int8_t robot_hit_vclip = -1;
    std::int16_t robot_hit_sound = -1;
    std::int8_t wall_hit_vclip = -1;
    std::int16_t wall_hit_sound = -1;
    std::uint8_t fire_count = 0;
    std::uint8_t ammo_usage = 0;
    std::int8_t weapon_vclip = -1;
    std::uint8_t destroyable = 0;
    std::uint8_t matter = 0;
    std::uint8_t bounce = 0;
    std::uint8_t homing_flag = 0;
    fix energy_usage = 0;
    fix fire_wait = 0;
    bitmap_index bitmap = PLACEHOLDER_BITMAP;
    fix blob_size = 0;
    fix flash_size = 0;
    fix impact_size = 0;
    PerDifficulty<fix> strength{};
    PerDifficulty<fix> speed{};
    fix mass = 0;
    fix drag = 0;
    fix thrust = 0;
    fix po_len_to_width_ratio = 0;
    fix light = 0;
    fix lifetime = 0;
    fix damage_radius = 0;
    bitmap_index picture = PLACEHOLDER_BITMAP; // in the cockpit's weapon box

    bool operator==(const weapon_info&) const = default;
};

extern std::array<weapon_info, MAX_WEAPON_TYPES> Weapon_info;
extern int N_weapon_types;
