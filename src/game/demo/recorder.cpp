// Records the running game: the file, its frames, and the event for each thing that the game reports.
#include "engine/graphics/palette.h"
#include "game/assets/text.h"
#include "game/demo/demo_files.h"
#include "game/demo/events.h"
#include "game/demo/header.h"
#include "game/demo/naming.h"
#include "game/demo/object_record.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/weapon.h"

#include <utility>

namespace {

// The spacing aimed at between recorded frames, and also the shortest time that a frame's start
// states.
constexpr fix RECORDED_FRAME_TIME = FIX_ONE / 20;
constexpr std::size_t LARGEST_RECORD = 512; // a header with eight players, or an event with the longest text
constexpr int NOT_YET = -1;

struct Recording {
    File file;
    bool failed = false; // a write was refused, and nothing more is written

    bool in_recorded_frame = true; // the game draws more frames than are recorded
    fix64 last_frame_time = 0;
    int frame_number = 0;
    int frame_start = 0; // in the file

    // What was last written. The gauges report in every frame, and only changes are recorded.
    int energy = 0;
    int shields = 0;
    std::uint32_t flags = 0;
    // Energy, shields and flags are taken from the player when the recording begins. These have no
    // such first value, and NOT_YET marks that nothing was written.
    std::pair<int, int> weapon{NOT_YET, NOT_YET};
    int primary_ammo = NOT_YET;
    int secondary_ammo = NOT_YET;
    int homing_distance = NOT_YET;
};

Recording recording;

bool is_recording()
{
    return Newdemo_state == ND_STATE_RECORDING;
}

// Whatever describes a single picture is recorded only when this holds. Other events go through
// record() and are written even between recorded frames, where they join the frame last started.
bool in_recorded_frame()
{
    return is_recording() && recording.in_recorded_frame;
}

// In bytes. Before the first frame starts, frame_start is 0, so the first length covers the header
// and the opening events as well.
int frame_length()
{
    return Newdemo_num_written - recording.frame_start;
}

// Adds to the file what `compose` puts into the ByteWriter that it is given.
void newdemo_write(const auto& compose)
{
    if (!recording.file || recording.failed)
        return;
    // The game clock stands still while the record is composed and written.
    const PausedGameClock paused;
    std::array<std::uint8_t, LARGEST_RECORD> buffer;
    ByteWriter out(buffer);
    compose(out);
    // The count rises only after `compose` has run, so a frame_length() taken inside it leaves out
    // the record being made.
    Newdemo_num_written += static_cast<int>(out.size());
    // A record that does not fit the buffer is not written at all. Either kind of failure makes
    // later calls return at once, until newdemo_stop_failed_recording ends the recording.
    recording.failed = !out.ok() || !write_bytes(recording.file, out.view());
}

// Does not look at Newdemo_state, so callers check it themselves where it matters; record() does
// both.
void write(nd_event code, std::initializer_list<int> values = {})
{
    newdemo_write([&](ByteWriter& out) { write_event(code, values, out); });
}

void record(nd_event code, std::initializer_list<int> values = {})
{
    if (is_recording())
        write(code, values);
}

void record_object(nd_event code, const object& obj)
{
    if (!in_recorded_frame())
        return;
    // The code and the object share one buffer, so if the object does not fit, the code is not
    // written without it.
    newdemo_write([&](ByteWriter& out) {
        write_event(code, {}, out);
        nd_write_object(obj, out);
    });
}

void record_change(nd_event code, int& last, int value)
{
    // Old and new value are both stored. A braced list is evaluated from left to right, so a
    // change from 100 to 90 first yields 100 while storing 90, and writes {100, 90}.
    if (is_recording() && value != last)
        write(code, {std::exchange(last, value), value});
}

void record_ammo(nd_event code, int& last, int ammo)
{
    if (!is_recording() || ammo == last)
        return;
    // The first report has no old value, and NOT_YET must not reach the file. A first 50 writes
    // {50, 50}, and a following 45 writes {50, 45}.
    write(code, {last == NOT_YET ? ammo : last, ammo});
    last = ammo;
}

// For a reader that begins here, or jumps here.
void write_view()
{
    write(Player_is_dead ? ND_EVENT_LETTERBOX : ND_EVENT_RESTORE_COCKPIT);
    write(Rear_view ? ND_EVENT_REARVIEW : ND_EVENT_RESTORE_REARVIEW);
}

// Doors may stand open and walls be damaged by the time that a recording begins.
void write_wall_textures()
{
    for (const wall& w : level_walls()) {
        const side& s = Segments[w.segnum].sides[w.sidenum];
        // Only textures other than 0 are written. The event names two sides, and here the wall's
        // own side fills both places.
        if (s.tmap_num != 0)
            write(ND_EVENT_WALL_SET_TMAP_NUM1, {w.segnum, w.sidenum, w.segnum, w.sidenum, s.tmap_num});
        if (s.tmap_num2 != 0)
            write(ND_EVENT_WALL_SET_TMAP_NUM2, {w.segnum, w.sidenum, w.segnum, w.sidenum, s.tmap_num2});
    }
}

void newdemo_record_start_demo()
{
    // Set back by one step, so that the first frame drawn already counts as due.
    recording.last_frame_time = GameTime64 - RECORDED_FRAME_TIME;
    // These become the first old values that record_change and the flags event write, so they must
    // match the player at this moment.
    recording.energy = fix_round(local_player().energy);
    recording.shields = fix_round(local_player().shields);
    recording.flags = local_player().flags;

    // The reader expects the header before any event. The level comes next, because the view and
    // wall events that follow apply to a loaded level.
    newdemo_write(write_demo_header);
    newdemo_set_new_level(Current_level_num);
    write_view();
    write_wall_textures();
}

} // namespace

void newdemo_start_recording()
{
    const PausedGameClock paused;
    PHYSFS_mkdir(std::string(DEMO_DIRECTORY).c_str());
    // Replaces the whole record, so no counter, failure or last value survives from an earlier
    // recording.
    recording = {.file = PHYSFSX_openWriteBuffered(TEMPORARY_DEMO)};
    Newdemo_num_written = 0;
    if (!recording.file) {
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, "Cannot open demo temp file");
        return;
    }
    // Must come before the opening events: newdemo_set_new_level goes through record(), which
    // writes nothing outside this state.
    Newdemo_state = ND_STATE_RECORDING;
    newdemo_record_start_demo();
}

void newdemo_stop_recording()
{
    if (!recording.file)
        return;
    // Written before the trailer, so it counts as part of the last frame. A jump to the end finds
    // the view there, and step_back_from_end allows for it.
    write_view();
    newdemo_write([](ByteWriter& out) { write_demo_trailer(frame_length(), out); });
    // The file is buffered, so a write may fail as late as the closing. That counts as a failed
    // recording too.
    const bool closed = close_file(std::move(recording.file));
    Newdemo_state = ND_STATE_NORMAL;
    gr_palette_load(gr_palette);
    name_recorded_demo(recording.failed || !closed);
}

void newdemo_stop_failed_recording()
{
    if (recording.failed)
        newdemo_stop_recording();
}

// Call it while Current_level_num still holds the level being left, which is stored as the old one
// for playing backward.
void newdemo_set_new_level(int level)
{
    record(ND_EVENT_NEW_LEVEL, {level, Current_level_num});
}

void newdemo_record_start_frame(fix frame_time)
{
    if (!is_recording())
        return;
    if (recording.last_frame_time > GameTime64) // a new level has set the clock back
        recording.last_frame_time = GameTime64 - RECORDED_FRAME_TIME;
    // With the last time at 10.00 seconds, a short frame at 10.03 is skipped and one at 10.05 is
    // recorded. A frame that itself took a full step is recorded regardless.
    recording.in_recorded_frame =
        GameTime64 >= recording.last_frame_time + RECORDED_FRAME_TIME || frame_time >= RECORDED_FRAME_TIME;
    if (!recording.in_recorded_frame)
        return;

    recording.last_frame_time += RECORDED_FRAME_TIME; // odd, and kept: no more than that after a slow frame
    // Must be taken before frame_start moves. If the old frame began at 1000 and 1400 bytes are
    // written, the length is 400 and the new frame begins at 1400.
    const int previous_length = frame_length();
    recording.frame_start = Newdemo_num_written;
    // Only recorded frames are numbered, so the numbers in the file have no gaps.
    write(ND_EVENT_START_FRAME, {previous_length, recording.frame_number++, std::max(frame_time, RECORDED_FRAME_TIME)});
}

void newdemo_record_viewer_object(const object& viewer)
{
    record_object(ND_EVENT_VIEWER_OBJECT, viewer);
}

void newdemo_record_render_object(const object& obj)
{
    record_object(ND_EVENT_RENDER_OBJECT, obj);
}

void newdemo_record_morph_frame(const object& obj)
{
    record_object(ND_EVENT_MORPH_FRAME, obj);
}

void newdemo_record_sound(int sound)
{
    record(ND_EVENT_SOUND, {sound});
}

void newdemo_record_sound_3d_once(int sound, fix pan, fix volume)
{
    record(ND_EVENT_SOUND_3D_ONCE, {sound, pan, volume});
}

void newdemo_record_link_sound_to_object3(int sound, int objnum, fix max_volume, fix max_distance, int loop_start,
                                          int loop_end)
{
    // The sound is tied to the object's signature, not to its place in Objects. The event that
    // ends the sound uses the same key.
    record(ND_EVENT_LINK_SOUND_TO_OBJECT,
           {sound, Objects[objnum].signature, max_volume, max_distance, loop_start, loop_end});
}

void newdemo_record_kill_sound_linked_to_object(int objnum)
{
    record(ND_EVENT_KILL_SOUND_LINKED_TO_OBJECT, {Objects[objnum].signature});
}

void newdemo_record_wall_hit_process(int segnum, int side, fix damage, int playernum)
{
    record(ND_EVENT_WALL_HIT_PROCESS, {segnum, side, damage, playernum});
}

void newdemo_record_wall_toggle(int segnum, int side)
{
    record(ND_EVENT_WALL_TOGGLE, {segnum, side});
}

void newdemo_record_door_opening(int segnum, int side)
{
    record(ND_EVENT_DOOR_OPENING, {segnum, side});
}

void newdemo_record_wall_set_tmap_num1(int segnum, int side, int csegnum, int cside, int tmap)
{
    record(ND_EVENT_WALL_SET_TMAP_NUM1, {segnum, side, csegnum, cside, tmap});
}

void newdemo_record_wall_set_tmap_num2(int segnum, int side, int csegnum, int cside, int tmap)
{
    record(ND_EVENT_WALL_SET_TMAP_NUM2, {segnum, side, csegnum, cside, tmap});
}

void newdemo_record_effect_blowup(int segnum, int side, const vms_vector& point)
{
    record(ND_EVENT_EFFECT_BLOWUP, {segnum, side, point.x, point.y, point.z});
}

void newdemo_record_control_center_destroyed()
{
    // A countdown lasts only for the frame that has it, so one reported between recorded frames
    // would describe no picture of its own.
    if (in_recorded_frame())
        write(ND_EVENT_CONTROL_CENTER_DESTROYED, {Countdown_seconds_left});
}

void newdemo_record_hud_message(std::string_view text)
{
    if (!is_recording())
        return;
    newdemo_write([&](ByteWriter& out) {
        write_event(ND_EVENT_HUD_MESSAGE, {}, out);
        nd_write_string(text, out);
    });
}

void newdemo_record_palette_effect(int red, int green, int blue)
{
    if (in_recorded_frame())
        write(ND_EVENT_PALETTE_EFFECT, {red, green, blue});
}

void newdemo_record_letterbox()
{
    record(ND_EVENT_LETTERBOX);
}

void newdemo_record_restore_cockpit()
{
    record(ND_EVENT_RESTORE_COCKPIT);
}

void newdemo_record_rearview()
{
    record(ND_EVENT_REARVIEW);
}

void newdemo_record_restore_rearview()
{
    record(ND_EVENT_RESTORE_REARVIEW);
}

void newdemo_record_player_energy(int energy)
{
    record_change(ND_EVENT_PLAYER_ENERGY, recording.energy, energy);
}

void newdemo_record_player_shields(int shields)
{
    record_change(ND_EVENT_PLAYER_SHIELDS, recording.shields, shields);
}

void newdemo_record_player_flags(std::uint32_t flags)
{
    if (!is_recording() || flags == recording.flags)
        return;
    // Both states share one value, the old in the upper half and the new in the lower: 0x0003
    // becoming 0x0013 is written as 0x00030013. Flags above the lowest 16 bits are not kept.
    const std::uint32_t old_flags = std::exchange(recording.flags, flags);
    write(ND_EVENT_PLAYER_FLAGS, {static_cast<int>(old_flags << 16 | (flags & 0xffff))});
}

void newdemo_record_player_weapon(bool secondary, int weapon)
{
    // Kind and number are compared together, so going from primary 1 to secondary 1 is a change.
    // The third value written is whatever the global holds at the time of the call.
    const std::pair<int, int> choice{secondary, weapon};
    if (is_recording() && std::exchange(recording.weapon, choice) != choice)
        write(ND_EVENT_PLAYER_WEAPON, {secondary, weapon, secondary ? Secondary_weapon : Primary_weapon});
}

void newdemo_record_primary_ammo(int ammo)
{
    record_ammo(ND_EVENT_PRIMARY_AMMO, recording.primary_ammo, ammo);
}

void newdemo_record_secondary_ammo(int ammo)
{
    record_ammo(ND_EVENT_SECONDARY_AMMO, recording.secondary_ammo, ammo);
}

void newdemo_record_homing_distance(fix distance)
{
    // Fractions are dropped before comparing, so a distance that moves within the same whole unit
    // writes nothing.
    const int units = fix_to_int(distance);
    if (is_recording() && std::exchange(recording.homing_distance, units) != units)
        write(ND_EVENT_HOMING_DISTANCE, {units});
}

void newdemo_record_laser_level(int old_level, int new_level)
{
    record(ND_EVENT_LASER_LEVEL, {old_level, new_level});
}

void newdemo_record_player_score(int points)
{
    record(ND_EVENT_PLAYER_SCORE, {points});
}

void newdemo_record_multi_cloak(int player_num)
{
    record(ND_EVENT_MULTI_CLOAK, {player_num});
}

void newdemo_record_multi_decloak(int player_num)
{
    record(ND_EVENT_MULTI_DECLOAK, {player_num});
}

void newdemo_record_multi_death(int player_num)
{
    record(ND_EVENT_MULTI_DEATH, {player_num});
}

void newdemo_record_multi_kill(int player_num, int change)
{
    record(ND_EVENT_MULTI_KILL, {player_num, change});
}

void newdemo_record_multi_score(int player_num, int score)
{
    // The gain is stored, not the total, so this must run before the player's score is updated.
    // Going from 1000 to 1300 writes 300.
    record(ND_EVENT_MULTI_SCORE, {player_num, score - Players[player_num].score});
}

void newdemo_record_multi_connect(int player_num, bool new_player, std::string_view callsign)
{
    if (!is_recording())
        return;
    newdemo_write([&](ByteWriter& out) {
        write_event(ND_EVENT_MULTI_CONNECT, {player_num, new_player}, out);
        // The name and totals are read from the slot, so the call must come before the newcomer
        // takes it over. They are present only when new_player is false, and that flag, written
        // ahead of them, tells which layout follows.
        if (!new_player) {
            const player& replaced = Players[player_num];
            nd_write_string(replaced.callsign, out);
            out.i32(replaced.net_killed_total);
            out.i32(replaced.net_kills_total);
        }
        nd_write_string(callsign, out);
    });
}

void newdemo_record_multi_reconnect(int player_num)
{
    record(ND_EVENT_MULTI_RECONNECT, {player_num});
}

void newdemo_record_multi_disconnect(int player_num)
{
    record(ND_EVENT_MULTI_DISCONNECT, {player_num});
}
