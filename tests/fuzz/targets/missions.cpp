// What an add-on brings: levels, the mission file and its archive, exit scenes and custom data.
#include "datagen/formats/hog_writer.h"
#include "datagen/formats/rle_writer.h"
#include "fuzz/targets/targets.h"
#include "game/assets/mission.h"
#include "game/flow/level_start.h"
#include "game/ports/scenes.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/mine/gameseg.h"
#include "support/mine_builder.h"
#include "support/sample_data.h"

namespace {

// Both files share the stem "addon", the name by which play_add_on loads the mission.
constexpr const char* MISSION_FILE = "missions/addon.msn";
constexpr const char* MISSION_ARCHIVE = "missions/addon.hog";
// prepare_missions captures this family after writing the mission file and its archive.
// use_missions puts an input in place of one member, and the name it gets back decides what is
// played.
FileFamily mission_files({MISSION_FILE, MISSION_ARCHIVE, Arena::EXIT_FILE, Arena::HEIGHT_MAP_FILE});

// All three level entries, two ordinary and one secret, name level01.rkl, so one level file in the
// archive is enough for the whole mission.
constexpr std::string_view SOUND_MISSION = "name = Add-on ; note\ntype = normal\nbriefing = none.tex\nending = none\n"
                                           "num_levels = 2\nlevel01.rkl\nlevel01.rkl\nnum_secrets = 1\nlevel01.rkl,1\n";

// To the end of its first level, which leads on to the next, to a secret one or to the ending.
bool play_add_on()
{
    if (!load_mission_by_name("addon"))
        return false;
    // Secret levels have negative numbers, so a last one below zero means the mission has at least
    // one. Only then does the first level end through the secret exit.
    const bool has_secret = Current_mission->last_secret_level < 0;
    if (!StartNewGame(1))
        return false;
    PlayerFinishedLevel(has_secret);
    return true;
}

// Flies the exit scene of the built-in mission's first level, not the add-on's. Returns false when
// the level does not start or the sequence does not begin.
bool fly_out(Arena& arena)
{
    constexpr int TUNNEL_SEGMENT = 8;
    constexpr int FLIGHT_SECONDS = 4;
    load_mission_by_name("");
    if (!Arena::start_level())
        return false;
    // Position and segment have to agree, so the move to the centre of the segment is followed at
    // once by a relink to the same one.
    ConsoleObject->pos = compute_segment_center(Segments[TUNNEL_SEGMENT]);
    obj_relink(local_player().objnum, TUNNEL_SEGMENT);
    start_endlevel_sequence();
    // Taken before time runs, because the sequence may be over by the end of the four seconds.
    const bool flying = Endlevel_sequence != ENDLEVEL_OFF;
    arena.game.run_seconds(FLIGHT_SECONDS);
    return flying;
}

// A ".skl" level has the old layout.
enum LevelLayout { NEW_LAYOUT, OLD_LAYOUT, NUM_LAYOUTS };
// Indexed by LevelLayout, so the order must match the enum.
constexpr std::array<const char*, NUM_LAYOUTS> LEVEL_FILES = {Arena::LEVEL_FILE, "level01.skl"};

// The value is both the choice at the front of an input and the index into CUSTOM_FILES. A new
// kind goes before NUM_CUSTOM_FILES, with its file name at the same place.
enum CustomFile { ROBOTS, BITMAPS, BITMAPS_AND_SOUNDS, NUM_CUSTOM_FILES };
constexpr std::array<const char*, NUM_CUSTOM_FILES> CUSTOM_FILES = {"level01.hx1", "level01.pg1", "level01.qtx"};

} // namespace

Seeds prepare_levels(Arena&)
{
    MineBuilder lair = MineBuilder::corridor(3);
    lair.add_robot(TEST_ROBOT_GATING_BOSS, 1);
    lair.bend(2_fix, 1);
    Seeds seeds = {with_choice(NEW_LAYOUT, Arena::read(Arena::LEVEL_FILE)),
                   with_choice(NEW_LAYOUT, datagen::write_level(lair.level))};
    // Set only after the new-layout seed has been written, since both seeds come from this one
    // mine.
    lair.level.old_layout = true;
    seeds.push_back(with_choice(OLD_LAYOUT, datagen::write_level(lair.level)));
    return seeds;
}

// The built-in mission's first level, in the layout that its file name calls for.
bool use_levels(Arena& arena, ByteView input)
{
    const Choice layout(input, NUM_LAYOUTS);
    arena.write(LEVEL_FILES[layout.number], layout.rest);
    load_mission_by_name("");
    // Has to follow the load, which sets up Current_mission, and come before the level is played,
    // which looks the name up.
    Current_mission->level_names[0] = LEVEL_FILES[layout.number];
    return arena.play_level();
}

Seeds prepare_missions(Arena& arena)
{
    arena.write(MISSION_FILE, bytes_of(SOUND_MISSION));
    const datagen::ArchiveFile level{Arena::LEVEL_FILE, Arena::read(Arena::LEVEL_FILE)};
    arena.write(MISSION_ARCHIVE, datagen::write_hog({&level, 1}));
    return mission_files.take_as_sound();
}

bool use_missions(Arena& arena, ByteView input)
{
    const std::string_view file = mission_files.replace_one(arena, input);
    // The exit and height map files matter only to the exit scene, so a change to either is tried
    // by flying out.
    return file == MISSION_FILE || file == MISSION_ARCHIVE ? play_add_on() : fly_out(arena);
}

Seeds prepare_custom_data(Arena&)
{
    const int model = Robot_info[Arena::ROBOT_TYPE].model_num;
    const RobotFile robots{{{Arena::ROBOT_TYPE, robot_record(model, 1, 1)}},
                           {{0, {1, {1, 2, 3}}}},
                           {{model, two_part_model(1).model}},
                           {{0, 1}}};
    const int rock = Textures[TEST_TEXTURE_ROCK];
    // 64 pixels of colour 8 in rows of 8 make the 8 by 8 picture below, which is marked BMF_RLE to
    // match its coding.
    const Bytes coded = datagen::write_rle(Bytes(64, 8), 8).bytes;
    const datagen::PigContents named{{plain_bitmap("rock001", 7, 2, 2)}, {{"laser01", {5, 6}}}, {}};
    return {with_choice(ROBOTS, robots.bytes()),
            with_choice(BITMAPS, pog_file("KPOG", {{rock, "", 8, 8, coded, BMF_RLE},
                                                   {Textures[TEST_TEXTURE_DOOR], "", 2, 2, Bytes(4, 1)},
                                                   {Gauges[0], "", 1, 1, {1}},
                                                   {cockpit_bitmap[0], "", 1, 1, {1}}})),
            with_choice(BITMAPS_AND_SOUNDS, write_pig_directory(named))};
}

bool use_custom_data(Arena& arena, ByteView input)
{
    const Choice file(input, NUM_CUSTOM_FILES);
    // All three go first, so that a file from an earlier input is not loaded beside the one under
    // test.
    for (const char* name : CUSTOM_FILES)
        arena.remove(name);
    arena.write(CUSTOM_FILES[file.number], file.rest);
    install_tables(*arena.original_tables); // custom robots outlast their level
    return arena.play_level();
}
