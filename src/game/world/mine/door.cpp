/*
 * Runs doors through opening, waiting and closing. wall_open_door puts one or two wall pairs into
 * a record and sets their state to opening; from then on wall_frame_process looks at the state of
 * the record's first front wall and hands the door to the matching step. Each step adds FrameTime
 * to the record's time and works out from it which animation frame to show. A step may take its
 * own record out of the list, so a reference to a record must not be used after that.
 */
#include "game/world/mine/door.h"

#include "engine/util/log.h"
#include "game/assets/clips.h"
#include "game/ports/demo.h"
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/stuck_objects.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/objects/object.h"

#include <algorithm>

std::array<active_door, MAX_DOORS> ActiveDoors;
// The first Num_open_doors entries of ActiveDoors are in use, without gaps; what lies behind them
// may be left over from earlier doors.
int Num_open_doors = 0;

namespace {

constexpr fix DOOR_WAIT_TIME = 5_fix; // counted from the moment it began to open

WallPair door_part(const active_door& door, int part)
{
    return WallPair(Walls[door.front_wallnum[part]]);
}

// Rounds down: with a play_time of 100 and 5 frames a frame lasts 20, so a time of 50 gives 2. The
// lower limit of 1 prevents a division by zero when play_time is smaller than the number of
// frames.
int frames_played(const active_door& door, const wclip& clip)
{
    const fix door_phase_time = std::max(clip.play_time / clip.num_frames, 1);
    return door.time / door_phase_time;
}

// Looks at both sides, because a closing door may be opened again from the side opposite to the
// first.
bool has_wall(const active_door& door, int wallnum)
{
    for (int part = 0; part < door.n_parts; ++part)
        if (door.front_wallnum[part] == wallnum || door.back_wallnum[part] == wallnum)
            return true;
    return false;
}

// The record of a closing door, turned back, or else a new one. Null when too many doors are moving.
active_door* door_record_for(const WallPair& walls)
{
    if (walls.front()->state == WALL_DOOR_CLOSING) {
        for (active_door& door : std::span(ActiveDoors).first(Num_open_doors)) {
            if (has_wall(door, walls.front_wallnum())) {
                // Mirrors the time so that the door turns back from about where it is: after
                // closing for 0.25 of a play_time of 1.0, it goes on as if it had been opening for
                // 0.75. The caller has already made sure that there is an animation.
                door.time = std::max(walls.animation()->play_time - door.time, 0);
                return &door;
            }
        }
    }
    if (Num_open_doors == MAX_DOORS)
        return nullptr;
    ActiveDoors[Num_open_doors] = {};
    return &ActiveDoors[Num_open_doors++];
}

void add_opening_part(active_door& door, const WallPair& walls)
{
    if (!walls.connected())
        con_printf(CON_URGENT,
                   "Illegal Connectside %i in wall_open_door. Trying to hop over. Please check your level!\n",
                   walls.front_side());
    walls.set_state(WALL_DOOR_OPENING);
    door.front_wallnum[door.n_parts] = static_cast<std::int16_t>(walls.front_wallnum());
    door.back_wallnum[door.n_parts] = static_cast<std::int16_t>(walls.back_wallnum());
    ++door.n_parts;
}

void remove_door(int door_num)
{
    // Keeps the order of the remaining doors. The last record is left behind as a stale copy,
    // which door_record_for clears before it uses the slot again.
    std::shift_left(ActiveDoors.begin() + door_num, ActiveDoors.begin() + Num_open_doors, 1);
    --Num_open_doors;
}

// A demo has the sounds among its own events.
void play_door_sound(const WallPair& walls, int sound)
{
    if (Newdemo_state != ND_STATE_PLAYBACK)
        walls.play_sound(sound);
}

// True when the part has come to stand open for good.
bool open_part(const active_door& door, int part)
{
    kill_stuck_objects(door.front_wallnum[part]);
    kill_stuck_objects(door.back_wallnum[part]);

    const WallPair walls = door_part(door, part);
    const wclip* clip = walls.animation();
    if (!clip) {
        con_printf(CON_URGENT, "Trying to do_door_open on illegal wall %i. Please check your level!\n",
                   door.front_wallnum[part]);
        return false;
    }

    // With 8 frames the last is 7: the walls count as opened from frame 5 on, and the part is done
    // at frame 7. A long FrameTime can carry the count beyond that, so the frame shown is limited.
    const int last_frame = clip->num_frames - 1;
    const int frame = frames_played(door, *clip);
    walls.show_frame(std::min(frame, last_frame));
    // A door of one or two frames reaches its last frame before it has passed its half.
    if (frame > clip->num_frames / 2 || frame >= last_frame)
        walls.set_flag(WALL_DOOR_OPENED);
    if (frame < last_frame)
        return false;
    if (!(walls.front()->flags & WALL_DOOR_AUTO))
        return true;
    // The time runs on without a reset, so a door that took one second to open waits about four
    // more.
    walls.set_state(WALL_DOOR_WAITING);
    return false;
}

// This and the closing functions below take an index of ActiveDoors. A door that has come to rest leaves the list.
void do_door_open(int door_num)
{
    active_door& door = ActiveDoors[door_num];
    door.time += FrameTime;
    bool finished = false;
    // Each part must take its step, even after another has finished, so the results are gathered
    // without leaving the loop early.
    for (int part = 0; part < door.n_parts; ++part)
        finished |= open_part(door, part);
    if (finished)
        remove_door(door_num);
}

void do_door_wait(active_door& door)
{
    door.time += FrameTime;
    door_part(door, 0).set_flag(WALL_DOOR_OPENED);
    if (door.time > DOOR_WAIT_TIME) {
        // One wall is enough to make wall_frame_process choose do_door_close, which sets the other
        // walls when it moves them. The time of 0 tells it that closing has yet to begin.
        Walls[door.front_wallnum[0]].state = WALL_DOOR_CLOSING;
        door.time = 0;
    }
}

// Whether the object reaches through that side.
bool check_poke(int objnum, int segnum, int sidenum)
{
    const object& obj = Objects[objnum];
    return obj.size != 0 && (get_seg_masks(obj.pos, segnum, obj.size).sidemask & (1 << sidenum));
}

bool anything_pokes_through(const segment& seg, int sidenum)
{
    for (int objnum = seg.objects; objnum != -1; objnum = Objects[objnum].next)
        if (check_poke(objnum, segment_number(seg), sidenum))
            return true;
    return false;
}

bool is_obstructed(const active_door& door)
{
    for (int part = 0; part < door.n_parts; ++part) {
        const WallPair walls = door_part(door, part);
        if (anything_pokes_through(walls.front_segment(), walls.front_side()) ||
            (walls.connected() && anything_pokes_through(walls.back_segment(), walls.back_side())))
            return true;
    }
    return false;
}

} // namespace

void wall_open_door(segment& seg, int sidenum)
{
    const WallPair walls(seg, sidenum);
    const wclip* clip = walls.animation();
    if (!clip || walls.front()->state == WALL_DOOR_OPENING || walls.front()->state == WALL_DOOR_WAITING)
        return;
    // The record has to be found while the wall still has its closing state, which
    // add_opening_part overwrites.
    active_door* door = door_record_for(walls);
    if (!door)
        return;

    // A record that is turned back still lists its old parts. They are entered afresh, as front
    // and back may have changed places, and the arrays have room for just two.
    door->n_parts = 0;
    add_opening_part(*door, walls);
    newdemo_record_door_opening(segment_number(seg), sidenum);
    if (const int linked = walls.front()->linked_wall; linked != -1) {
        const WallPair other_half(Walls[linked]);
        if (other_half.animation())
            add_opening_part(*door, other_half);
    }
    play_door_sound(walls, clip->open_sound);
}

namespace {

void wall_close_door(int door_num)
{
    const active_door& door = ActiveDoors[door_num];
    for (int part = 0; part < door.n_parts; ++part) {
        const WallPair walls = door_part(door, part);
        walls.set_state(WALL_DOOR_CLOSED);
        walls.clear_flag(WALL_DOOR_OPENED);
        walls.show_frame(0);
    }
    // Comes last, since door refers to the slot that the next record moves into.
    remove_door(door_num);
}

void do_door_close(int door_num)
{
    active_door& door = ActiveDoors[door_num];
    // An obstructed automatic door halts with its time unchanged. If it has not begun to close,
    // the time stays 0 and the sound waits too.
    if ((Walls[door.front_wallnum[0]].flags & WALL_DOOR_AUTO) && is_obstructed(door))
        return;

    if (const WallPair first = door_part(door, 0); door.time == 0 && first.animation())
        play_door_sound(first, first.animation()->close_sound);

    door.time += FrameTime;
    for (int part = 0; part < door.n_parts; ++part) {
        const WallPair walls = door_part(door, part);
        const wclip* clip = walls.animation();
        if (!clip)
            return;
        // Counts down from the last frame: of 5 frames, with 2 played, frame 2 is shown. At frame
        // 0 the whole door is closed, both parts together, and its record is gone, hence the
        // return.
        const int frame = clip->num_frames - 1 - frames_played(door, *clip);
        if (frame < 1) {
            wall_close_door(door_num);
            return;
        }
        if (frame < clip->num_frames / 2)
            walls.clear_flag(WALL_DOOR_OPENED);
        walls.show_frame(frame);
        walls.set_state(WALL_DOOR_CLOSING);
    }
}

} // namespace

void wall_frame_process()
{
    for (int door_num = 0; door_num < Num_open_doors;) {
        const int doors_before = Num_open_doors;
        active_door& door = ActiveDoors[door_num];
        switch (Walls[door.front_wallnum[0]].state) {
        case WALL_DOOR_OPENING:
            do_door_open(door_num);
            break;
        case WALL_DOOR_WAITING:
            do_door_wait(door);
            break;
        case WALL_DOOR_CLOSING:
            do_door_close(door_num);
            break;
        default:
            break;
        }
        // When a door leaves the list, the next one takes its number.
        if (Num_open_doors == doors_before)
            ++door_num;
    }
}
