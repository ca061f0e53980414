/*
 * Builds the small game world in which the fuzz targets run, and drives it. The constructor
 * replaces the large data files with tiny ones in the player's folder, reloads the game data and
 * remembers the main menu's window. A target then starts a level, flies and presses keys, and
 * return_to_menu clears up so that the next input meets the same state. The game keeps much of
 * that state in globals, so whatever a target leaves changed affects later inputs.
 */
#include "fuzz/targets/arena.h"

#include "datagen/formats/iff_writer.h"
#include "datagen/formats/pcx_writer.h"
#include "engine/fixmath/random.h"
#include "engine/graphics/canvas.h"
#include "engine/platform/key.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/assets/field_reader.h"
#include "game/assets/gamedata.h"
#include "game/assets/mission.h"
#include "game/assets/pig_format.h"
#include "game/assets/powerup_ids.h"
#include "game/flow/level_start.h"
#include "game/ports/demo.h"
#include "game/ports/menus.h"
#include "game/state/player.h"
#include "support/mine_builder.h"
#include "support/sample_data.h"

namespace {

constexpr int FRAME_MS = 100;
// At 100 ms a frame, this is 0.8 seconds of game time.
constexpr int FLIGHT_FRAMES = 8;
constexpr int STARTS = 4; // for each kind of network game

// Two rooms wide and four long, with a door to an exit tunnel at the far end.
datagen::Level crowded_mine()
{
    // The hall's eight rooms are segments 0 to 7 and the tunnel adds 8 to 11. The calls below use
    // these numbers, so a change of size or order means renumbering them.
    MineBuilder mine = MineBuilder::hall(2, 1, 4);
    int tunnel_end = 0;
    for (int z = 4; z < 8; ++z)
        tunnel_end = mine.add_room({0, 0, z});
    // The last room opens to the outside, which makes the tunnel a way out.
    mine.level.segments[tunnel_end].children[SIDE_AHEAD] = CHILD_OUTSIDE;
    mine.level.segments[1].special = SEGMENT_IS_FUELCEN;
    mine.add_robot_maker(5, 1U << Arena::ROBOT_TYPE);
    mine.add_door(6, SIDE_AHEAD);
    mine.add_wall(1, SIDE_AHEAD, WALL_BLASTABLE);
    // One trigger works both the robot maker in room 5 and the door of room 6.
    mine.add_trigger(0, SIDE_AHEAD, TRIGGER_MATCEN | TRIGGER_CONTROL_DOORS, {{5, SIDE_AHEAD}, {6, SIDE_AHEAD}});
    mine.add_trigger(8, SIDE_AHEAD, TRIGGER_EXIT);

    for (int segnum = 1; segnum < STARTS; ++segnum) {
        mine.add_object(datagen::player_object(TEST_SHIP_RADIUS, segnum, mine.center(segnum)));
        mine.add_object(datagen::coop_object(TEST_SHIP_RADIUS, segnum, mine.center(segnum)));
    }
    mine.add_robot(Arena::ROBOT_TYPE, 2);
    mine.add_robot(1, 4, AIB_RUN_FROM);
    mine.add_robot(2, 6, AIB_STILL);
    mine.add_powerup(POW_ENERGY, 0);
    mine.add_hostage(3);
    mine.add_reactor(7);
    return mine.level;
}

// The game's own tables, with every bitmap shrunk to a few pixels: converting the real ones would take most of
// the time of each input.
Bytes miniature_pig(const GameTables& tables)
{
    constexpr int SIZE = 4;
    // This must be read before the constructor writes its small PIG file, which would be found
    // first from then on.
    const Bytes real = Arena::read(PIG_FILE_NAME);
    FieldReader in(real, PIG_FILE_NAME);
    // The file starts with the offset of its directory. That holds the two counts, then all bitmap
    // headers, then all sound headers, so the loops below must keep this order.
    in.bytes().seek(in.read(Field::int32));
    datagen::PigContents contents;
    contents.bitmaps.resize(in.read(Field::int32));
    contents.sounds.resize(in.read(Field::int32));
    for (datagen::PigBitmap& bitmap : contents.bitmaps) {
        const DiskBitmapHeader header = DiskBitmapHeader_read(in);
        // A bitmap that isn't part of an animation has frame -1. Frame 0 is a real frame.
        const int frame = header.dflags & DBM_IS_FRAME ? header.dflags & DBM_FRAME_MASK : -1;
        bitmap = plain_bitmap(header.name.c_str(), header.avg_color, SIZE, SIZE, frame);
        bitmap.flags = header.flags;
    }
    // Names and order stay as they are, but each sound shrinks to a single byte.
    for (datagen::PigSound& sound : contents.sounds)
        sound = {DiskSoundHeader_read(in).name.c_str(), {0}};
    return write_pig(tables, contents);
}

// For the same reason, these stand in for the backgrounds and the exit scene.
void write_small_pictures(const Arena& arena)
{
    // 8 by 8 pixels of colour 9. The palette's 48 bytes make 16 colours of three, so 9 is within
    // it.
    const Bytes pixels(64, 9);
    const Bytes palette(48, 30);
    const datagen::IndexedPicture picture{8, 8, pixels, palette};
    for (const char* name : {"map.pcx", "maph.pcx", "menu.pcx", "menuh.pcx", "scores.pcx", "stars.pcx", "starsb.pcx",
                             "brief01.pcx", "brief01h.pcx"})
        arena.write(name, write_pcx(picture));
    arena.write(Arena::HEIGHT_MAP_FILE, write_iff(picture));
    arena.write(Arena::EXIT_FILE, bytes_of("hills.bbm\nhills.bbm\n3,4\n90\nhills.bbm\n10,20\n400\n89,44\n"));
}

} // namespace

// The base class has the game running by now, so the window in front is the main menu. The tables
// are copied first, as targets install others over the current ones and need these to go back to.
Arena::Arena() : original_tables(new GameTables(current_tables())), main_menu_(window_get_front())
{
    GameArg.verbosity = CON_CRITICAL;
    game.frame_ms = FRAME_MS;
    rules.max_players = STARTS;
    write(PIG_FILE_NAME, miniature_pig(*original_tables));
    // The data is loaded already, so it has to be closed and opened again for the small PIG file
    // to take effect.
    gamedata_close();
    gamedata_init();
    write_small_pictures(*this);
    write(LEVEL_FILE, datagen::write_level(crowded_mine()));
    load_mission_by_name("");
}

// A file that doesn't exist is no error, so callers may remove names that were never written.
void Arena::remove(std::string_view name) const
{
    std::filesystem::remove(game.files.path() / name);
}

Bytes Arena::read(std::string_view name)
{
    return read_whole_file(name).value();
}

bool Arena::start_level()
{
    // An earlier input may have left no mission loaded.
    if (!Current_mission)
        load_mission_by_name("");
    Current_mission->briefing_text_filename.clear();
    // With a fixed seed, an input takes the same course whatever ran before it.
    d_srand(1);
    return StartNewGame(1);
}

void Arena::fly()
{
    local_player().secondary_ammo.fill(1);
    for (const int key : {KEY_A, KEY_LCTRL, KEY_SPC})
        ScriptedInput::send_key(key, true);
    // The game may end during any frame, so this is asked before each one.
    for (int frame = 0; frame < FLIGHT_FRAMES && WholeGame::is_playing(); ++frame)
        game.run_frames(1);
    // The keys are released even when the flight ended early, or they would still be down for the
    // next input.
    for (const int key : {KEY_A, KEY_LCTRL, KEY_SPC})
        ScriptedInput::send_key(key, false);
    press({KEY_F, KEY_B, KEY_TAB});
}

bool Arena::play_level()
{
    if (!start_level())
        return false;
    fly();
    return true;
}

void Arena::press(std::initializer_list<int> keys)
{
    for (const int key : keys) {
        // The key before may have closed the game.
        if (!Game_wind)
            return;
        game.input.press(key);
        game.run_frames(1);
    }
}

void Arena::return_to_menu()
{
    WholeGame::call(newdemo_stop_playback);
    // Closes the newest window first: with a game and its automap open, the automap goes before
    // the game. The search starts afresh each time, since closing one window can change which
    // others exist.
    while (const WindowId newer = window_get_next(main_menu_)) {
        WindowId newest = newer;
        while (window_get_next(newest))
            newest = window_get_next(newest);
        WholeGame::call([newest] { window_close(newest); });
    }
    show_menus();
    key_flush();
    gr_set_current_canvas(nullptr);
    // The fake network keeps what was sent, which would pile up over a long run.
    network.sent.clear();
}
