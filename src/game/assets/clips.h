// The three kinds of animation: clips shown on objects, effects that animate a texture wherever it is used, and doors.
// Sound, texture and clip numbers are -1 for none.
#pragma once

#include "engine/fixmath/fix.h"
#include "engine/util/fixed_string.h"
#include "game/assets/bitmap_index.h"

#include <algorithm>
#include <array>
#include <span>

constexpr int MAX_VCLIPS = 70;
constexpr int MAX_VCLIP_FRAMES = 30;
constexpr int MAX_EFFECTS = 60;
constexpr int MAX_WALL_ANIMS = 30;
constexpr int MAX_WCLIP_FRAMES = 20;

enum vclip_flags : int {
    VF_ROD = 1, // drawn as an upright rod instead of facing the viewer
};

struct vclip {
    fix play_time = 0;  // of one pass
    int num_frames = 0; // -1 in a clip that the table definitions left out
    fix frame_time = 0;
    int flags = 0;
    std::int16_t sound_num = -1;
    std::array<bitmap_index, MAX_VCLIP_FRAMES> frames{};
    fix light_value = 0; // cast by an object that shows the clip

    std::span<const bitmap_index> used_frames() const { return std::span(frames).first(std::max(num_frames, 0)); }
    bool operator==(const vclip&) const = default;
};

enum eclip_flags : int {
    EF_CRITICAL = 1, // shown only through another effect's crit_clip
    EF_ONE_SHOT = 2, // running once on a side
    EF_STOPPED = 4,
};

struct eclip {
    vclip vc;
    fix time_left = 0; // of the current frame
    int frame_count = 0;
    std::int16_t changing_wall_texture = -1;   // the entry of Textures that it writes
    std::int16_t changing_object_texture = -1; // the entry of ObjBitmaps that it writes
    int flags = 0;
    int crit_clip = -1;   // the effect shown instead once the reactor is destroyed
    int dest_bm_num = -1; // the texture that a shot leaves of a monitor,
    int dest_vclip = -1;  // its explosion,
    int dest_eclip = -1;  // the effect that plays once in between,
    fix dest_size = 0;    // and the explosion's size
    int sound_num = -1;
    int segnum = -1; // the side of a running one-shot
    int sidenum = 0;

    bool changes_a_texture() const { return changing_wall_texture != -1 || changing_object_texture != -1; }
    bool operator==(const eclip&) const = default;
};

enum wclip_flags : std::int16_t {
    WCF_EXPLODES = 1,
    WCF_BLASTABLE = 2,
    WCF_TMAP1 = 4, // animates the base texture instead of the overlay
    WCF_HIDDEN = 8,
};

struct wclip {
    fix play_time = 0;
    std::int16_t num_frames = 0;                         // -1 in a door that the table definitions left out
    std::array<std::int16_t, MAX_WCLIP_FRAMES> frames{}; // texture numbers, from closed to open
    std::int16_t open_sound = -1;
    std::int16_t close_sound = -1;
    std::int16_t flags = 0;
    FixedString<12> filename;

    std::span<const std::int16_t> used_frames() const { return std::span(frames).first(std::max<int>(num_frames, 0)); }
    bool operator==(const wclip&) const = default;
};

extern std::array<vclip, MAX_VCLIPS> Vclip;
extern int Num_vclips;

extern std::array<eclip, MAX_EFFECTS> Effects;
extern int Num_effects;

inline std::span<eclip> used_effects()
{
    return std::span(Effects).first(Num_effects);
}

extern std::array<wclip, MAX_WALL_ANIMS> WallAnims;
extern int Num_wall_anims;

// The frame that an object shows with this much of its life left; negative before the clip begins.
int vclip_frame_number(const vclip& clip, fix time_left);

// A time longer than the clip, less as many whole passes as bring it within one.
fix vclip_looped_time(const vclip& clip, fix time_left);
