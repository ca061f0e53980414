/*
 * Holds the level's wall records and decides what each wall lets through, what a hit does to it
 * and which texture it shows. Hits come in through wall_hit_process(), which sends blastable walls
 * to wall_damage() and the local player's knocks on doors to the key and lock checks. Triggers
 * come in through wall_toggle() and the illusion functions. Changes go through WallPair, so that
 * both sides of an opening agree, and demo recording and network messages are issued along the
 * way.
 */
#include "game/world/mine/wall.h"

#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/clips.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/world/mine/door.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/mine/stuck_objects.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <optional>

// Sides refer to these records by index, with a negative number for no wall. Only the first
// Num_walls belong to the level.
std::array<wall, MAX_WALLS> Walls;
int Num_walls = 0;

namespace {

// An open passage draws nothing, while a wall that has been opened or blasted can be flown through
// but still draws its last frame.
constexpr int WID_NO_WALL = WID_FLY_FLAG | WID_RENDPAST_FLAG;
constexpr int WID_WIDE_OPEN = WID_FLY_FLAG | WID_RENDER_FLAG | WID_RENDPAST_FLAG;

int drawn_side_flags(const segment& seg, int sidenum)
{
    return check_transparency(seg, sidenum) ? WID_RENDER_FLAG | WID_RENDPAST_FLAG : WID_RENDER_FLAG;
}

// The text that names the colour of a key that the wall needs and the local player lacks.
std::optional<int> missing_key(const wall& w)
{
    // One shared bit is enough. A wall with keys 4 and a player without that bit gives TXT_RED,
    // while a value that is not exactly one colour never counts as a missing key.
    if (local_player().flags & w.keys)
        return std::nullopt;
    switch (w.keys) {
    case WALL_KEY_BLUE:
        return TXT_BLUE;
    case WALL_KEY_RED:
        return TXT_RED;
    case WALL_KEY_GOLD:
        return TXT_GOLD;
    default:
        return std::nullopt;
    }
}

// Every machine of a multiplayer game unlocks this one door, whatever the mission.
bool is_always_unlocked(const segment& seg, int sidenum)
{
    constexpr int LEVEL = 7;
    constexpr int SEGMENT = 595;
    return is_multiplayer() && Current_level_num == LEVEL && segment_number(seg) == SEGMENT && sidenum == SIDE_BEHIND;
}

// A ship that backs or drifts into a door is not told why it stays shut.
bool deserves_message(const object& hitter)
{
    // The dot product is positive only when the ship moves towards where its nose points. Hitters
    // that are not ships always get the message.
    return hitter.type != OBJ_PLAYER || vm_vec_dotprod(hitter.orient.fvec, hitter.physics_info.velocity) > 0;
}

wall_hit_result local_player_knocks(segment& seg, int sidenum, const wall& w, const object& hitter)
{
    // The key is checked before the lock, so a door with both reports the key first. Having the
    // key does not open a door that is locked as well.
    if (const std::optional<int> color = missing_key(w)) {
        if (deserves_message(hitter))
            HUD_init_message(HUD_MSG_DEFAULT, "%s %s", Text_string[*color], Text_string[TXT_KEY_NEEDED]);
        return WALL_HIT_LOCKED;
    }
    if (w.type != WALL_DOOR)
        return WALL_HIT_NONE;
    if ((w.flags & WALL_DOOR_LOCKED) && !is_always_unlocked(seg, sidenum)) {
        if (deserves_message(hitter))
            HUD_init_message_literal(HUD_MSG_DEFAULT, Text_string[TXT_DOOR_LOCKED]);
        return WALL_HIT_LOCKED;
    }
    // A door already on its way open is left alone, so that pushing against it does not send a
    // message on every contact. It still counts as a door hit.
    if (w.state != WALL_DOOR_OPENING) {
        wall_open_door(seg, sidenum);
        if (is_multiplayer())
            multi_send_door_open(segment_number(seg), sidenum);
    }
    return WALL_HIT_DOOR;
}

// Each frame stands for an equal share of the full strength.
void show_damage(const WallPair& walls, int num_frames)
{
    // Goes from the most damaged frame down and takes the first whose limit lies above the
    // strength left. With 5 frames the limits for frames 4 to 0 are 20, 40, 60, 80 and 100, so a
    // strength of 50 shows frame 2. At full strength the picture stays as it is.
    for (int frame = num_frames - 1; frame >= 0; --frame) {
        if (walls.front()->hps < WALL_FULL_STRENGTH * (num_frames - frame) / num_frames) {
            walls.show_frame(frame);
            return;
        }
    }
}

} // namespace

void reset_walls()
{
    // A full table has no records left to clear.
    if (in_range(Num_walls, MAX_WALLS))
        std::fill(Walls.begin() + Num_walls, Walls.end(), wall{});
}

wall* wall_on_side(const segment& seg, int sidenum)
{
    const int wallnum = seg.sides[sidenum].wall_num;
    return wallnum < 0 ? nullptr : &Walls[wallnum];
}

const wclip* wall_animation(const wall& w)
{
    if (!is_index_of(w.clip_num, WallAnims))
        return nullptr;
    const wclip& clip = WallAnims[w.clip_num];
    // Testing the last frame's index rejects both a count of 0 and one larger than the array.
    // Callers can therefore divide by num_frames and use num_frames - 1 as a frame.
    return is_index_of(clip.num_frames - 1, clip.frames) ? &clip : nullptr;
}

int wall_is_doorway(const segment& seg, int sidenum)
{
    // The side must have a wall, because its number is used as an index unchecked.
    const wall& w = Walls[seg.sides[sidenum].wall_num];
    switch (w.type) {
    case WALL_OPEN:
        return WID_NO_WALL;
    case WALL_ILLUSION:
        return (w.flags & WALL_ILLUSION_OFF) ? WID_NO_WALL : WID_FLY_FLAG | drawn_side_flags(seg, sidenum);
    case WALL_BLASTABLE:
        return (w.flags & WALL_BLASTED) ? WID_WIDE_OPEN : drawn_side_flags(seg, sidenum);
    default:
        if (w.flags & WALL_DOOR_OPENED)
            return WID_WIDE_OPEN;
        // A door in motion can already be seen through, but it stops ships until WALL_DOOR_OPENED
        // is set.
        if (w.type == WALL_DOOR && w.state == WALL_DOOR_OPENING)
            return WID_RENDER_FLAG | WID_RENDPAST_FLAG;
        return drawn_side_flags(seg, sidenum);
    }
}

// A bitmap that is paged out has lost its flags.
bool check_transparency(const segment& seg, int sidenum)
{
    const side& s = seg.sides[sidenum];
    // An overlay decides alone: without super transparency in it, the side counts as solid even if
    // the base texture has holes.
    if (const int overlay = s.tmap_num2 & OVERLAY_TEXTURE_MASK; overlay != 0 && is_index_of(overlay, Textures))
        return (resident_bitmap(Textures[overlay]).flags & BMF_SUPER_TRANSPARENT) != 0;
    return is_index_of(s.tmap_num, Textures) && (resident_bitmap(Textures[s.tmap_num]).flags & BMF_TRANSPARENT) != 0;
}

void wall_set_tmap_num(segment& seg, int sidenum, segment& connected_seg, int connected_side, int anim_num,
                       int frame_num)
{
    if (Newdemo_state == ND_STATE_PLAYBACK)
        return;

    const wclip& clip = WallAnims[anim_num];
    const bool is_base = (clip.flags & WCF_TMAP1) != 0;
    // The clip decides whether its frames replace the base texture or the overlay. The same choice
    // picks the matching demo record below.
    const auto layer = is_base ? &side::tmap_num : &side::tmap_num2;
    std::int16_t& front = seg.sides[sidenum].*layer;
    std::int16_t& back = connected_seg.sides[connected_side].*layer;
    const std::int16_t texture = clip.frames[frame_num];
    // Skipping a frame that both sides already show keeps repeated calls from filling the demo.
    // The two may be one and the same side when nothing lies behind it.
    if (front == texture && back == texture)
        return;

    front = back = texture;
    const auto record = is_base ? newdemo_record_wall_set_tmap_num1 : newdemo_record_wall_set_tmap_num2;
    record(segment_number(seg), sidenum, segment_number(connected_seg), connected_side, texture);
}

wall_hit_result wall_hit_process(segment& seg, int sidenum, fix damage, int playernum, const object& hitter)
{
    const wall* w = wall_on_side(seg, sidenum);
    if (!w)
        return WALL_HIT_NONE;

    newdemo_record_wall_hit_process(segment_number(seg), sidenum, damage, playernum);
    // A blastable wall takes damage from every hitter, but doors answer only to the local player.
    if (w->type == WALL_BLASTABLE) {
        wall_damage(seg, sidenum, damage);
        return WALL_HIT_BLASTABLE;
    }
    return playernum == Player_num ? local_player_knocks(seg, sidenum, *w, hitter) : WALL_HIT_NONE;
}

namespace {

void blast_blastable_wall(segment& seg, int sidenum)
{
    const WallPair walls(seg, sidenum);
    // Set before anything else, so that wall_damage() ignores further hits on this side while an
    // explosion is still running and WALL_BLASTED is not yet set. The side must have a wall.
    walls.front()->hps = -1;
    kill_stuck_objects(walls.front_wallnum());
    kill_stuck_objects(walls.back_wallnum());

    // When explode_wall() takes the wall on, the blasted look is not set here. Without such a
    // clip, or when that call returns false, the wall gives way at once.
    const bool explodes = walls.animation() && (walls.animation()->flags & WCF_EXPLODES);
    if (!explodes || !explode_wall(segment_number(seg), sidenum))
        walls.show_blasted();
}

} // namespace

void wall_damage(segment& seg, int sidenum, fix damage)
{
    const WallPair walls(seg, sidenum);
    wall* const w = walls.front();
    if (!w || w->type != WALL_BLASTABLE || (w->flags & WALL_BLASTED) || w->hps < 0)
        return;

    w->hps -= damage;
    // The wall behind loses the same amount, so the damage adds up whichever side is hit.
    if (wall* const back = walls.back())
        back->hps -= damage;

    // The wall breaks when less than one frame's share is left. With 5 frames that is 20, so hits
    // of 30 leave 70, then 40, and the third, leaving 10, blasts it. Without an animation the
    // share is the full strength, and any damage is enough.
    const int num_frames = walls.animation() ? walls.animation()->num_frames : 1;
    if (w->hps >= WALL_FULL_STRENGTH / num_frames) {
        show_damage(walls, num_frames);
        return;
    }
    blast_blastable_wall(seg, sidenum);
    if (is_multiplayer())
        multi_send_door_open(segment_number(seg), sidenum);
}

void wall_destroy(segment& seg, int sidenum)
{
    const wall* w = wall_on_side(seg, sidenum);
    if (!w || w->type != WALL_BLASTABLE)
        Error("Hey bub, you are trying to destroy an indestructable wall.");
    blast_blastable_wall(seg, sidenum);
}

void wall_toggle(int segnum, int sidenum)
{
    if (!is_valid_segment(segnum) || !is_valid_side(sidenum))
        return;
    segment& seg = Segments[segnum];
    const wall* w = wall_on_side(seg, sidenum);
    if (!w)
        return;

    // Recorded for any wall, even one that the lines below leave alone. Neither keys nor the lock
    // are looked at here, so a trigger can open a door that refuses the player.
    newdemo_record_wall_toggle(segnum, sidenum);
    if (w->type == WALL_BLASTABLE)
        wall_destroy(seg, sidenum);
    else if (w->type == WALL_DOOR && w->state == WALL_DOOR_CLOSED)
        wall_open_door(seg, sidenum);
}

void wall_illusion_off(segment& seg, int sidenum)
{
    // WallPair would accept a missing front wall and still change the one behind. This check
    // leaves both alone.
    if (wall_on_side(seg, sidenum))
        WallPair(seg, sidenum).set_flag(WALL_ILLUSION_OFF);
}

void wall_illusion_on(segment& seg, int sidenum)
{
    if (wall_on_side(seg, sidenum))
        WallPair(seg, sidenum).clear_flag(WALL_ILLUSION_OFF);
}
