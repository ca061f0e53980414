/*
 * Builds a saved game in memory and hands it to write_pilot_file in one piece. write_saved_game
 * sets the order: header, progress, level, game id and cheats, and in a cooperative game the team.
 * Nothing in the bytes names a field, so the order and width of the writes are the format itself.
 * The values come from the game's globals, and saving also changes some of them: robots that are
 * still materialising are settled, and the reactor's station takes over the countdown.
 * state_save_old_game converts an older record by a shorter route, which writes no level.
 */
#include "game/persist/save_format.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/screen_draw.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/persist/pilot_files.h"
#include "game/persist/save_records.h"
#include "game/ports/flow.h"
#include "game/render/render.h"
#include "game/state/cheats.h"
#include "game/state/game_mode.h"
#include "game/ui/newmenu.h"
#include "game/world/robots/ai_save.h"
#include "game/world/robots/morph.h"
#include "game/world/weapons/weapon.h"

namespace {

// The view is drawn small into a corner of the frame, which the next frame paints over.
Bytes draw_thumbnail()
{
    gr_canvas corner = gr_create_sub_canvas(grd_curscreen->canvas, 0, 0, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
    const CanvasScope scope(corner);
    render_frame();

    Bytes pixels(THUMBNAIL_SIZE);
    // The bitmap is laid over the vector's own memory, so reading the screen fills the bytes that
    // are returned.
    gr_bm picture = gr_create_bitmap_raw(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT, pixels.data());
    ogl_read_screen_corner(picture);
    return pixels;
}

// The file has no place for a robot that is half there.
void finish_materialising()
{
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_NONE || obj.render_type != RT_MORPH)
            continue;
        if (morph_data* morph = find_morph_data(obj)) {
            morph_finish(*morph);
        } else {
            // Without morph data there is nothing to finish. The robot is marked for removal and
            // made a plain, motionless model, so that no RT_MORPH object reaches the file.
            obj.flags |= OF_SHOULD_BE_DEAD;
            obj.render_type = RT_POLYOBJ;
            obj.control_type = CT_NONE;
            obj.movement_type = MT_NONE;
        }
    }
}

SavedProgress current_progress()
{
    // between_levels and game_time are not named here and keep the defaults of SavedProgress.
    return {.mission = Current_mission ? std::string_view(Current_mission->filename) : "",
            .level = Current_level_num,
            .next_level = Next_level_num,
            .pilot = local_player(),
            .primary_weapon = Primary_weapon,
            .secondary_weapon = Secondary_weapon,
            .difficulty = Difficulty_level,
            .cheated = cheats.enabled,
            .turbo = cheats.turbo};
}

template <std::size_t Capacity>
void write_text(const FixedString<Capacity>& text, ByteWriter& out)
{
    // The width comes from the type of the text, not from its present length, so another Capacity
    // can change the file format.
    out.text(text, FIELD_SIZE<FixedString<Capacity>>);
}

// Writes the count and then only the records in use. The count must lie between 0 and Capacity,
// since first() checks nothing.
template <typename Record, std::size_t Capacity>
void write_list(const std::array<Record, Capacity>& table, int count, void (*write_record)(const Record&, ByteWriter&),
                ByteWriter& out)
{
    out.i32(count);
    for (const Record& record : std::span(table).first(count))
        write_record(record, out);
}

void write_header(const SaveDescription& description, ByteView thumbnail, bool cooperative, ByteWriter& out)
{
    out.bytes(bytes_of(SAVE_MAGIC));
    out.i32(SAVE_VERSION);
    // These two fields push the description and thumbnail further back, and nothing in the header
    // says so: a reader must know which kind of game it opens.
    if (cooperative) {
        out.u32(state_game_id);
        write_text(local_player().callsign, out);
    }
    write_text(description, out);
    out.bytes(thumbnail);
}

void write_progress(const SavedProgress& progress, ByteWriter& out)
{
    // Set by state_save_old_game, whose files have no level after the progress.
    out.i32(progress.between_levels);
    write_text(progress.mission, out);
    out.i32(progress.level);
    out.i32(progress.next_level);
    out.i32(progress.game_time);
    write_player_rw(progress.pilot, out);
    out.u8(progress.primary_weapon);
    out.u8(progress.secondary_weapon);
    out.i32(progress.difficulty);
    out.i32(progress.cheated);
    out.i32(progress.turbo);
}

void write_sides(ByteWriter& out)
{
    // No count is written, because the number of sides follows from the mine. The reader needs the
    // same level loaded before it can take these in.
    for (const segment& seg : level_segments()) {
        for (const side& s : seg.sides) {
            out.i16(s.wall_num);
            out.i16(s.tmap_num);
            out.i16(s.tmap_num2);
        }
    }
}

void write_reactor_and_stations(ByteWriter& out)
{
    // The countdown's own timer travels in the station of the reactor's room.
    for (fuelcen& station : level_stations())
        if (station.Type == SEGMENT_IS_CONTROLCEN)
            station.Timer = Countdown_timer;
    // The seconds are first worked out in the frame after the reactor's end.
    const bool countdown_just_begun = Control_center_destroyed && Countdown_timer == int_to_fix(Total_countdown_time);

    out.i32(Control_center_destroyed);
    // If the total is 45 and the timer still stands at exactly 45 seconds, 45 is written, since
    // Countdown_seconds_left has not caught up yet.
    out.i32(countdown_just_begun ? Total_countdown_time : Countdown_seconds_left);
    write_list(RobotCenters, Num_robot_centers, matcen_info_write, out);
    control_center_triggers_write(ControlCenterTriggers, out);
    // Has to come after the loop above, or the reactor's station would go out with an old timer.
    write_list(Station, Num_fuelcenters, fuelcen_write, out);
    out.i32(Control_center_been_hit);
    out.i32(Control_center_player_been_seen);
    out.i32(Control_center_next_fire_time);
    out.i32(Control_center_present);
    out.i32(Dead_controlcen_object_num);
}

void write_level(ByteWriter& out)
{
    // The highest index is one less than the count: 41 means 42 records. Empty slots in between
    // are written too, so each object keeps its number.
    write_list(Objects, Highest_object_index + 1, write_object_rw, out);
    write_list(Walls, Num_walls, wall_write, out);
    write_list(ActiveDoors, Num_open_doors, active_door_write, out);
    write_list(Triggers, Num_triggers, trigger_write, out);
    write_sides(out);
    write_reactor_and_stations(out);
    ai_save_state(out);
    out.bytes(std::span(Automap_visited).first(saved_automap_size(Num_segments)));
}

void write_id_and_cheats(ByteWriter& out)
{
    out.u32(state_game_id);
    out.i32(cheats.rapid_fire);
    // Filler holds the places between the cheats: with 4 bytes each for the id and the two flags,
    // and 8 and 4 of filler, the block is 24 bytes long.
    out.fill(2 * sizeof(std::int32_t));
    out.i32(cheats.ghosty);
    out.fill(sizeof(std::int32_t));
}

void write_team(ByteWriter& out)
{
    // Every entry is written, connected or not, so no count is needed.
    for (const player& record : Players)
        write_player_rw(record, out);
    write_text(Netgame.mission_title, out);
    write_text(Netgame.mission_name, out);
    out.i32(Netgame.levelnum);
    out.u8(Netgame.difficulty);
    out.u8(Netgame.game_status);
    out.u8(Netgame.num_players);
    out.u8(Netgame.max_players);
    out.u8(Netgame.num_connected);
    out.i32(Netgame.level_time);
}

} // namespace

void write_saved_game(std::string_view description, ByteView thumbnail, ByteWriter& out)
{
    const bool cooperative = game_mode_has(GM_MULTI_COOP);
    // Must run before write_level, which writes the objects as they stand. The thumbnail is
    // already drawn by then, so it may still show a robot half there.
    finish_materialising();
    write_header(description, thumbnail, cooperative, out);
    write_progress(current_progress(), out);
    write_level(out);
    write_id_and_cheats(out);
    if (cooperative)
        write_team(out);
}

bool state_save_all_sub(std::string_view filename, std::string_view description)
{
    ByteWriter out;
    write_saved_game(description, draw_thumbnail(), out);
    const bool saved = write_pilot_file(std::string(filename), out.view());
    if (!saved)
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, "Error writing savegame.\nPossibly out of disk\nspace.");
    // Runs after a failure as well, so that the clock goes on either way.
    start_time();
    return saved;
}

bool state_save_old_game(int slot, ByteView old_record)
{
    constexpr std::size_t NAME_SIZE = 26;
    constexpr std::size_t UNUSED_SIZE = 12;

    ByteReader in(old_record);
    const std::string_view name = in.text(NAME_SIZE);
    // Starts from the running game, which supplies what the old record does not replace, such as
    // the mission and the cheats. The reads below must keep the record's order, as each one moves
    // the reader on.
    SavedProgress progress = current_progress();
    progress.between_levels = true;
    progress.pilot = read_player_rw(in);
    progress.level = int{progress.pilot.level};
    progress.difficulty = in.i32();
    progress.primary_weapon = in.i32();
    progress.secondary_weapon = in.i32();
    in.skip(UNUSED_SIZE);
    progress.next_level = in.i32();

    // While a pilot is being chosen there is no mine to draw.
    ByteWriter out;
    // The blank picture has the full size, so the fields behind it stay in place.
    write_header(name, window_exists(Game_wind) ? draw_thumbnail() : Bytes(THUMBNAIL_SIZE), false, out);
    write_progress(progress, out);
    write_id_and_cheats(out);
    // The slot becomes part of the extension: slot 3 gives ".sg3".
    return write_pilot_file(pilot_file_name(string_printf(".sg%d", slot)), out.view());
}
