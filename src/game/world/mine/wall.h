// Walls stand between two segments: doors, grates, illusions and walls that can be shot down. They come in pairs,
// one record for each of the two sides, and every change is made to both. The motion of doors is in door.h.
#pragma once

#include "engine/fixmath/fix.h"

#include <array>
#include <cstdint>
#include <span>

struct object;
struct segment;
struct wclip;

constexpr int MAX_WALLS = 175;
constexpr fix WALL_FULL_STRENGTH = 100_fix;

enum wall_type : std::uint8_t { WALL_NORMAL, WALL_BLASTABLE, WALL_DOOR, WALL_ILLUSION, WALL_OPEN, WALL_CLOSED };

enum wall_flags : std::uint8_t {
    WALL_BLASTED = 1,
    WALL_DOOR_OPENED = 2, // wide enough to fly through
    WALL_DOOR_LOCKED = 8,
    WALL_DOOR_AUTO = 0x10, // closes again by itself
    WALL_ILLUSION_OFF = 0x20,
};

enum wall_state : std::uint8_t { WALL_DOOR_CLOSED, WALL_DOOR_OPENING, WALL_DOOR_WAITING, WALL_DOOR_CLOSING };

// The colours have the same bits as a player's key flags.
enum wall_keys : std::uint8_t { WALL_KEY_NONE = 1, WALL_KEY_BLUE = 2, WALL_KEY_RED = 4, WALL_KEY_GOLD = 8 };

enum wall_hit_result {
    WALL_HIT_NONE,
    WALL_HIT_LOCKED, // or its key is missing
    WALL_HIT_BLASTABLE,
    WALL_HIT_DOOR,
};

struct wall {
    int segnum = 0;
    int sidenum = 0;
    fix hps = 0;          // what is left of a blastable wall; -1 once it has given way
    int linked_wall = -1; // the other half of a two-part door
    wall_type type = WALL_NORMAL;
    std::uint8_t flags = 0;
    wall_state state = WALL_DOOR_CLOSED;
    std::int8_t trigger = -1;
    std::int8_t clip_num = -1; // index of WallAnims
    std::uint8_t keys = WALL_KEY_NONE;

    bool operator==(const wall&) const = default;
};

extern std::array<wall, MAX_WALLS> Walls;
extern int Num_walls;

inline std::span<wall> level_walls()
{
    return std::span(Walls).first(Num_walls);
}

// Clears the records beyond the level's walls.
void reset_walls();

// The wall on that side, or null.
wall* wall_on_side(const segment& seg, int sidenum);

// Null when the wall has no animation, or one without frames.
const wclip* wall_animation(const wall& w);

// The WID_ flags of a side that has a wall. For any side, see side_doorway().
int wall_is_doorway(const segment& seg, int sidenum);

// Whether the side's visible texture has holes.
bool check_transparency(const segment& seg, int sidenum);

// Shows one frame of an animation on a side and on the side that faces it.
void wall_set_tmap_num(segment& seg, int sidenum, segment& connected_seg, int connected_side, int anim_num,
                       int frame_num);

// A ship or a shot has hit the side. The player number is -1 for a shot that no player fired.
wall_hit_result wall_hit_process(segment& seg, int sidenum, fix damage, int playernum, const object& hitter);

// Does nothing unless the side has a blastable wall that still stands.
void wall_damage(segment& seg, int sidenum, fix damage);

// Blasts the wall; fatal unless it is blastable.
void wall_destroy(segment& seg, int sidenum);

// Blasts a blastable wall or opens a closed door. It checks both numbers itself.
void wall_toggle(int segnum, int sidenum);

void wall_illusion_off(segment& seg, int sidenum);
void wall_illusion_on(segment& seg, int sidenum);
