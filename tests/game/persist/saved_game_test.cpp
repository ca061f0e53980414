/*
 * Saves running games, restores them and compares the worlds through describe_world, a text made
 * from the game state without the saving code. start_fight sets up a busy world, SavedGame stores
 * altered copies of its file under another name, and the tests then damage, shorten or convert
 * those bytes at fixed offsets. Further tests cover the menus, interrupted writes, death and
 * cooperative play. The world is global, so a test has to describe it before the step that may
 * change it.
 */
#include "game/persist/save_format.h"

#include "game/assets/clip_ids.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/flow/frame_clock.h"
#include "game/persist/save_slots.h"
#include "game/ports/flow.h"
#include "game/render/render.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/robots/ai.h"
#include "game/world/robots/morph.h"
#include "game/world/robots/path_store.h"
#include "game/world/weapons/weapon.h"
#include "persist_fixture.h"

#include <random>
#include <sstream>

using testing::HasSubstr;
using testing::Not;

namespace {

constexpr const char* SLOT_0 = "tester.sg0";

// Offsets in a single-player file.
constexpr std::size_t VERSION = 4;
// The name field has nine bytes, up to LEVEL at 5041: eight characters and a terminator.
constexpr std::size_t MISSION = 5032;
constexpr std::size_t LEVEL = 5041;
constexpr std::size_t PLAYER = 5053;
// PLAYER + 116, directly behind the player record.
constexpr std::size_t PRIMARY_WEAPON = 5169;
constexpr std::size_t DIFFICULTY = 5171;
constexpr std::size_t OBJECT_COUNT = 5183;
constexpr std::size_t OBJECTS = 5187;
constexpr std::size_t OBJECT_SIZE = 264;

std::ostream& operator<<(std::ostream& out, const vms_vector& v)
{
    return out << ' ' << v.x << ',' << v.y << ',' << v.z << ' ';
}

void describe(const object& obj, std::ostream& out)
{
    // The plus signs turn byte-sized fields into int, which would otherwise be printed as
    // characters.
    out << "object " << object_number(obj) << ' ' << +obj.type << ' ' << +obj.id << ' ' << obj.signature << ' '
        << +obj.flags << ' ' << +obj.control_type << ' ' << obj.segnum << obj.pos << obj.orient.fvec << obj.shields
        << ' ' << obj.lifeleft << ' ' << obj.attached_obj;
    if (obj.movement_type == MT_PHYSICS)
        out << obj.physics_info.velocity << obj.physics_info.rotvel;
    // A restored game starts its clock at 0, so absolute times would differ. They are told
    // relative to GameTime64 here and below.
    if (obj.control_type == CT_WEAPON)
        out << obj.laser_info.parent_num << ' ' << obj.laser_info.creation_time - GameTime64;
    if (obj.control_type == CT_AI) {
        const ai_local& mind = ai_local_of(obj);
        out << +obj.ai_info.goal_state << ' ' << +mind.mode << ' ' << +mind.player_awareness_type << ' '
            << mind.next_action_time << ' ' << mind.time_player_seen - GameTime64;
        for (const point_seg& point : robot_path(obj))
            out << point.point;
    }
    out << '\n';
}

// What a player could notice of the world, told without the help of the saving code.
std::string describe_world()
{
    std::ostringstream out;
    const player& me = local_player();
    out << "level " << Current_level_num << " difficulty " << Difficulty_level << " weapons " << Primary_weapon << ' '
        << Secondary_weapon << " player " << me.flags << ' ' << me.score << ' ' << me.shields << ' ' << me.energy << ' '
        << me.primary_ammo[VULCAN_INDEX] << ' ' << me.time_total << ' ' << me.invulnerable_time - GameTime64 << '\n';
    out << "countdown " << Control_center_destroyed << ' ' << Countdown_timer << ' ' << Total_countdown_time << '\n';
    for (const object& obj : object_slots())
        if (obj.type != OBJ_NONE)
            describe(obj, out);
    for (const wall& w : level_walls()) {
        const side& s = Segments[w.segnum].sides[w.sidenum];
        out << "wall " << +w.state << ' ' << +w.flags << ' ' << w.hps << ' ' << s.tmap_num << ' ' << s.tmap_num2
            << '\n';
    }
    // Entries from Num_open_doors on are left out, since they describe no moving door.
    for (const active_door& door : std::span(ActiveDoors).first(Num_open_doors))
        out << "door " << door.front_wallnum[0] << ' ' << door.time << '\n';
    for (const fuelcen& station : level_stations())
        out << "station " << +station.Enabled << ' ' << +station.Lives << ' ' << station.Capacity << '\n';
    out << "seen " << MAX_SEGMENTS - std::ranges::count(Automap_visited, 0) << '\n';
    return out.str();
}

// The description "mid-fight" is what a later test looks for to prove that the label of a newer
// save is not shown.
bool save(std::string_view filename = SLOT_0)
{
    stop_time();
    return state_save_all_sub(filename, "mid-fight");
}

// The ship is firing among awakened robots, the makers run, doors are opening and the reactor is gone.
void start_fight(WholeGame& game)
{
    Difficulty_level = 3;
    ASSERT_TRUE(game.start_level(4));
    player& me = local_player();
    me.flags |= PLAYER_FLAGS_INVULNERABLE | PLAYER_FLAGS_BLUE_KEY;
    me.primary_weapon_flags |= weapon_bit(VULCAN_INDEX);
    me.primary_ammo[VULCAN_INDEX] = 500;
    Primary_weapon = VULCAN_INDEX;

    const object& robot = *obj_find_first_of_type(OBJ_ROBOT);
    // The position and the segment are changed together, because obj_relink takes the segment and
    // does not get the new position.
    ConsoleObject->pos = compute_segment_center(Segments[robot.segnum]);
    obj_relink(me.objnum, robot.segnum);
    for (const fuelcen& station : level_stations())
        trigger_matcen(station.segnum);
    apply_damage_to_controlcen(*obj_find_first_of_type(OBJ_CNTRLCEN), 30000_fix, me.objnum);
    game.input.hold(KEY_LCTRL).hold(KEY_LEFT).hold(KEY_F);
    game.run_seconds(3);

    // The doors are opened after the three seconds, and ten frames later they are still moving.
    // Opened earlier, they could be finished by the time of the save.
    for (const wall& w : level_walls().first(8))
        if (w.type == WALL_DOOR)
            wall_open_door(Segments[w.segnum], w.sidenum);
    game.run_frames(10);
    ASSERT_TRUE(Control_center_destroyed && Num_open_doors > 0 && obj_find_first_of_type(OBJ_WEAPON));
}

void put_int(Bytes& file, std::size_t offset, int value)
{
    // Replaces four bytes in place, so the length of the file and the offsets behind them stay as
    // they are.
    ByteWriter(std::span(file).subspan(offset)).i32(value);
}

class SavedGame : public PersistTest {
protected:
    // Uses EXPECT and not ASSERT, as a function that returns a value cannot hold an ASSERT.
    Bytes saved_fight()
    {
        start_fight(game);
        EXPECT_TRUE(save());
        return game.files.read(SLOT_0);
    }

    // Uses a name other than SLOT_0, so the save that a test started from stays on the disk
    // untouched.
    bool restore(const Bytes& file)
    {
        game.files.write("other.sg0", file);
        bool restored = false;
        message = boxes_shown_by([&] { restored = state_restore_all_sub("other.sg0"); });
        return restored;
    }

    std::string message;
};

// Not a SavedGame test, because that fixture would already hold a WholeGame, while here each
// process has to build its own.
TEST(SavedFight, GoesOnInANewProcess)
{
    const TempFolder handover;
    const auto first_process = [&] {
        {
            // The inner scope ends the game normally. _Exit then skips the remaining destructors,
            // so the child does not destroy its copy of handover, which the parent still has to
            // read.
            WholeGame game;
            start_fight(game);
            save();
            handover.write(SLOT_0, game.files.read(SLOT_0));
            handover.write("world.txt", describe_world());
        }
        // Failures in the child do not reach the parent by themselves; they become exit code 1,
        // which the ASSERT_EXIT below refuses.
        std::_Exit(testing::Test::HasFailure());
    };
    ASSERT_EXIT(first_process(), testing::ExitedWithCode(0), "");

    // The callback puts the save into the new game's folder, the sole thing besides world.txt that
    // passes between the processes.
    WholeGame game({}, [&](const TempFolder& folder) { folder.write(SLOT_0, handover.read(SLOT_0)); });
    ASSERT_TRUE(state_restore_all_sub(SLOT_0));
    EXPECT_EQ(describe_world(), handover.read_text("world.txt"));
    EXPECT_EQ(GameTime64, 0);

    const fix time_left = Countdown_timer;
    // The last of the moving doors must go on from where it was and be open three seconds later.
    const int door = ActiveDoors[Num_open_doors - 1].front_wallnum[0];
    ASSERT_EQ(Walls[door].state, WALL_DOOR_OPENING);
    game.run_seconds(3);
    EXPECT_TRUE(WholeGame::is_playing());
    EXPECT_NEAR(time_left - Countdown_timer, 3_fix, 0.2_fix);
    EXPECT_TRUE(Walls[door].flags & WALL_DOOR_OPENED);
}

TEST_F(SavedGame, FilesOfOtherMachinesAndOlderBuildsGiveTheSameGame)
{
    const Bytes native = saved_fight();
    const std::string world = describe_world();
    const int num_objects = Highest_object_index + 1;

    // Set after the native file was written, so these cheats and the id 77 are in the big-endian
    // file alone. No frame runs in between, so its world is still the described one.
    cheats.rapid_fire = cheats.ghosty = true;
    state_game_id = 77;
    ByteWriter big_endian(std::endian::big);
    write_saved_game("", Bytes(THUMBNAIL_SIZE), big_endian);

    Bytes short_objects = native;
    // Cuts three bytes from the end of every object, 264 to 261. Going from the last object to the
    // first keeps the offsets of those still to be cut valid.
    for (int objnum = num_objects; objnum > 0; --objnum) {
        const auto end = short_objects.begin() + OBJECTS + objnum * OBJECT_SIZE;
        short_objects.erase(end - 3, end);
    }
    // Version 6 is tested as the same file without its last 24 bytes.
    Bytes version_6(native.begin(), native.end() - 24);
    put_int(version_6, VERSION, 6);

    for (const Bytes& file : {short_objects, big_endian.to_bytes(), version_6}) {
        // Moves the world on, so that the comparison cannot succeed without a real restore.
        game.run_seconds(1);
        ASSERT_TRUE(restore(file));
        EXPECT_EQ(describe_world(), world);
        // The version 7 is stored as 0, 0, 0, 7 in big-endian order, so a zero first byte marks
        // that file. The version 6 file comes after it and must switch its cheats and id off
        // again.
        const bool with_cheats = file[VERSION] == 0;
        EXPECT_EQ(cheats.rapid_fire && cheats.ghosty, with_cheats);
        EXPECT_EQ(state_game_id, with_cheats ? 77U : 0U);
    }
}

TEST_F(SavedGame, EveryLevelOfTheMissionComesBack)
{
    ASSERT_TRUE(load_mission_by_name(""));
    // Secret levels have negative numbers, so the loop passes through 0, which is no level.
    for (int level = Current_mission->last_secret_level; level <= Current_mission->last_level; ++level) {
        if (level == 0)
            continue;
        ASSERT_TRUE(game.start_level(level));
        ASSERT_TRUE(save());
        const std::string world = describe_world();
        ASSERT_TRUE(state_restore_all_sub(SLOT_0)) << "level " << level;
        ASSERT_EQ(describe_world(), world);
    }
}

TEST_F(SavedGame, AnAddOnIsFoundByTheStartOfItsNameAndLoadedOnlyForASoundSave)
{
    // The name has ten characters, more than the eight that the save keeps, so the mission has to
    // be found by "long_nam".
    game.files.write("missions/long_named.msn", "name = Long\nnum_levels = 1\nlevel02.rkl\n");
    ASSERT_TRUE(load_mission_by_name("long_named") && game.start_level(1) && save());
    const Bytes file = game.files.read(SLOT_0);

    ASSERT_TRUE(load_mission_by_name("") && game.start_level(1));
    // One byte short, the file must be refused before its mission is loaded, so the current
    // mission stays the one with the empty name.
    EXPECT_FALSE(restore({file.begin(), file.end() - 1}));
    EXPECT_EQ(Current_mission->filename, "");
    EXPECT_TRUE(restore(file));
    EXPECT_EQ(Current_mission->filename, "long_named");
}

TEST_F(SavedGame, ADamagedFileIsReportedAndChangesNothing)
{
    const Bytes good = saved_fight();
    const std::size_t walls = OBJECTS + (Highest_object_index + 1) * OBJECT_SIZE;
    // A count of four bytes comes before the walls, and each wall takes 24 bytes.
    const std::size_t doors = walls + 4 + Num_walls * 24;
    const std::size_t robot = OBJECTS + object_number(*obj_find_first_of_type(OBJ_ROBOT)) * OBJECT_SIZE;

    std::vector<Bytes> files;
    // The cuts fall after the version, before the player, inside the first object, before the
    // doors, in the middle and one byte before the end.
    for (const std::size_t size : {std::size_t{8}, PLAYER, OBJECTS + 100, doors, good.size() / 2, good.size() - 1})
        files.emplace_back(good.begin(), good.begin() + size);
    // A fault overwrites four bytes, so the value must also suit the neighbours. With 0x030005 the
    // bytes are 5, 0, 3, 0: the primary weapon becomes 5, while the difficulty two bytes on keeps
    // its 3. Likewise 0xFF02 writes 2 into the type of the robot and 255 into the byte after it.
    // The counts 351 and -1 test both ends of the range.
    const std::pair<std::size_t, int> faults[] = {
        {LEVEL, 0},      {LEVEL, 99},         {LEVEL, 5},          {PLAYER + 16, 350}, {PRIMARY_WEAPON, 0x030005},
        {DIFFICULTY, 5}, {OBJECT_COUNT, 351}, {walls, 176},        {OBJECT_COUNT, -1}, {walls + 4, 9000},
        {doors, 51},     {doors + 8, 175},    {robot + 4, 0xFF02}, {robot + 14, 9000}, {robot + 188, 85}};
    for (const auto& [offset, value] : faults)
        put_int(files.emplace_back(good), offset, value);

    // Level 1 is running while the files hold level 4, so even a partly applied restore would show
    // in the description.
    ASSERT_TRUE(game.start_level(1));
    const std::string world = describe_world();
    const Bytes profile = game.files.read("tester.plr");
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_FALSE(restore(files[i])) << "file " << i;
        EXPECT_THAT(message, HasSubstr("damaged")) << "file " << i;
    }
    Bytes elsewhere = good;
    // Nine letters fill the field and leave no terminator; the message must still stop after
    // eight.
    std::ranges::copy(std::string_view("lostworld"), &elsewhere[MISSION]);
    EXPECT_FALSE(restore(elsewhere));
    EXPECT_THAT(message, HasSubstr("'lostworl'"));

    EXPECT_EQ(describe_world(), world);
    EXPECT_EQ(game.files.read("tester.plr"), profile);
    game.run_frames(5);
    EXPECT_TRUE(WholeGame::is_playing() && !game_clock_is_paused());
}

// Its layout is unknown, so nothing of it is shown or read; the versions before stay readable (see above).
TEST_F(SavedGame, ASaveOfANewerVersionIsRefusedByNameAndShownApartFromADamagedOne)
{
    Bytes newer = saved_fight();
    const std::string world = describe_world();
    // Only the number changes and the rest is a sound save, so the refusal can come from nothing
    // but the version.
    put_int(newer, VERSION, SAVE_VERSION + 2);
    EXPECT_FALSE(restore(newer));
    EXPECT_THAT(message, HasSubstr("other.sg0 was made by a newer"));
    EXPECT_EQ(describe_world(), world);

    // With no other save, the load menu still opens to show them.
    game.files.write(SLOT_0, newer);
    // Slot 0 holds the newer save and slot 2 the damaged one, so a single menu has to show both
    // labels.
    game.files.write("tester.sg2", "not a saved game");
    for (const auto& open_menu : {std::function<void()>([] { state_restore_all(true); }),
                                  std::function<void()>([] { state_save_all(false); })}) {
        const std::string shown = boxes_shown_by(open_menu);
        EXPECT_THAT(shown, HasSubstr("(newer version)"));
        EXPECT_THAT(shown, HasSubstr("(damaged)"));
        EXPECT_THAT(shown, Not(HasSubstr("mid-fight"))) << "the newer one's description is not shown";
    }
    // Choosing the newer save must give the same named refusal as restoring it directly.
    game.input.wait(1).press(KEY_ENTER);
    EXPECT_THAT(boxes_shown_by([] { state_restore_all(false); }), HasSubstr("tester.sg0 was made by a newer"));
    EXPECT_EQ(describe_world(), world);

    // A damaged slot alone is shown too, with nothing to choose.
    std::filesystem::remove(game.files.path() / SLOT_0);
    bool restored = true;
    EXPECT_THAT(boxes_shown_by([&] { restored = state_restore_all(false); }),
                AllOf(HasSubstr("(damaged)"), Not(HasSubstr("No saved games"))));
    EXPECT_FALSE(restored);
    EXPECT_EQ(describe_world(), world);
}

// The label of a slot that holds no game of this version is not taken for the description.
TEST_F(SavedGame, SavingOverASlotThatCannotBeLoadedStartsFromABlankDescription)
{
    Bytes newer = saved_fight();
    put_int(newer, VERSION, SAVE_VERSION + 2);
    for (const ByteView unusable : {ByteView(newer), bytes_of("not a saved game")}) {
        const auto slot_file = [](int slot) { return "tester.sg" + std::to_string(slot); };
        // Every slot gets the same content, so it does not matter which one the menu proposes.
        for (int slot = 0; slot < NUM_SAVE_SLOTS; ++slot)
            game.files.write(slot_file(slot), unusable);
        // The first ENTER chooses the slot and the second accepts the description as it stands,
        // without typing.
        game.input.wait(1).press(KEY_ENTER).press(KEY_ENTER);
        EXPECT_TRUE(state_save_all(false));
        const Bytes saved = game.files.read(slot_file(state_get_save_file(true)->number));
        ASSERT_GT(saved.size(), 28U);
        EXPECT_EQ(saved[VERSION], SAVE_VERSION);
        // The description is the 20 bytes from offset 8, hence the size check against 28 before
        // it. All of them must be zero, with no label such as "(damaged)" stored as text.
        EXPECT_EQ(text_of(ByteView(saved).subspan(8, 20)), std::string(20, '\0'));
    }
}

TEST_F(SavedGame, WhateverIsAcceptedCanBePlayed)
{
    const Bytes good = saved_fight();
    // The sizes are unsigned, so the save must be longer than PLAYER + 90'000 bytes, or this wraps
    // and the writes below leave the file.
    const std::size_t level_size = good.size() - PLAYER - 90'000; // most of the robots' block is not in use
    // With a fixed seed the same bytes are damaged on every run, so a failure can be repeated.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 60; ++round) {
        Bytes file = good;
        for (int i = 0; i < 20; ++i)
            file[PLAYER + random() % level_size] = random();
        accepted += restore(file);
        // Frames also run after a refusal; the world of the last accepted file, or the fight
        // itself, must still be playable.
        game.run_frames(10);
    }
    // Without one accepted file the loop would have tested refusals alone.
    EXPECT_GT(accepted, 0);

    // An explosion that hangs on the ship, and on itself.
    ASSERT_TRUE(restore(good));
    object& explosion =
        *object_create_explosion(ConsoleObject->segnum, ConsoleObject->pos, 1_fix, VCLIP_SMALL_EXPLOSION);
    obj_attach(*ConsoleObject, explosion);
    // After obj_attach, the ship's attached_obj is the explosion's own number, so both links now
    // point back to the explosion. Following such a chain would never end.
    explosion.explosion_info.next_attach = explosion.explosion_info.prev_attach = ConsoleObject->attached_obj;
    explosion.flags = 0;
    ByteWriter ring;
    write_saved_game("", Bytes(THUMBNAIL_SIZE), ring);
    // The restore keeps the explosion on the ship but cuts its link to itself, so that deleting it
    // empties the ship's list. The references stay usable because objects are restored into the
    // same slots.
    ASSERT_TRUE(restore(ring.to_bytes()));
    EXPECT_EQ(ConsoleObject->attached_obj, object_number(explosion));
    EXPECT_EQ(explosion.explosion_info.next_attach, -1);
    obj_delete(object_number(explosion));
    EXPECT_EQ(ConsoleObject->attached_obj, -1);
}

TEST_F(SavedGame, ObjectsThatTheWorldHasNoRuleForDoNotEndTheProgram)
{
    ASSERT_TRUE(game.start_level(1));
    const auto saved = [] {
        ByteWriter out;
        write_saved_game("", Bytes(THUMBNAIL_SIZE), out);
        return out.to_bytes();
    };
    object& reactor = *obj_find_first_of_type(OBJ_CNTRLCEN);
    // A reactor that moves and a robot that carries a hostage are accepted by the restore, so play
    // itself has to cope with them.
    reactor.movement_type = MT_PHYSICS;
    reactor.physics_info = {.velocity = {200_fix, 0, 0}, .mass = 1_fix};
    object& robot = *obj_find_first_of_type(OBJ_ROBOT);
    robot.contains_type = OBJ_HOSTAGE;
    robot.contains_count = 1;
    ASSERT_TRUE(restore(saved()));
    // Destroying the robot releases its contents, and the two seconds give the moving reactor time
    // to travel.
    apply_damage_to_robot(robot, 30000_fix, local_player().objnum);
    game.run_seconds(2);
    EXPECT_TRUE(WholeGame::is_playing());

    object& shot = *obj_find_first_of_type(OBJ_POWERUP);
    shot.type = OBJ_WEAPON;
    shot.id = WEAPON_ID_PLASMA;
    shot.render_type = RT_LASER;
    // Holds the premise of the case: the object claims RT_LASER, while its weapon is not drawn as
    // a blob. This mismatch is refused at the restore, unlike the two objects above.
    ASSERT_NE(Weapon_info[shot.id].render_type, WEAPON_RENDER_BLOB);
    EXPECT_FALSE(restore(saved()));
}

TEST_F(SavedGame, AFullDiskOrAKillLeavesTheOldSaveWhole)
{
    const Bytes before = saved_fight();
    game.run_frames(5);
    // With a slot already selected, the quick save goes there without opening the menu.
    state_quick_item = 0;
    {
        // Half the size lets the write begin and then fail in the middle.
        const FullDisk disk(before.size() / 2);
        EXPECT_THAT(boxes_shown_by([] { EXPECT_FALSE(state_save_all(true)); }), HasSubstr("Error writing savegame."));
    }
    EXPECT_THAT(text_on_screen(), Not(HasSubstr("Game saved")));
    EXPECT_FALSE(game_clock_is_paused());

    // The limit must be below the size of a save, or the child would finish and not be killed. The
    // partial data is then in the .tmp file, and the slot still holds the earlier save.
    EXPECT_EXIT(write_until_killed(100'000, [] { save(); }), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(game.files.read("tester.sg0.tmp").size(), 100'000U);
    EXPECT_EQ(game.files.read(SLOT_0), before);
}

TEST_F(SavedGame, WhatIsUnderWayAtTheSaveIsNotLeftHanging)
{
    ASSERT_TRUE(game.start_level(4));
    object& robot = *obj_find_first_of_type(OBJ_ROBOT);
    // Replaces the robot's control and render types for as long as it is forming. Saving must end
    // the morph, as the check of find_morph_data shows before any restore.
    morph_start(robot);

    wall& w = Walls[0];
    w.type = WALL_BLASTABLE;
    // Its strength is already below zero, but nothing has marked it as blasted; after the restore
    // it must be.
    w.hps = -1;

    // No station holds the timer, and no frame has worked out the seconds yet.
    for (fuelcen& station : level_stations())
        station.Type = SEGMENT_IS_NOTHING;
    do_controlcen_destroyed_stuff(nullptr);

    ASSERT_TRUE(save());
    EXPECT_EQ(find_morph_data(robot), nullptr);
    // Cleared so that the 45 seconds below must come from the restore and cannot be left over from
    // before the save.
    Total_countdown_time = 0;
    ASSERT_TRUE(state_restore_all_sub(SLOT_0));
    EXPECT_EQ(robot.control_type, CT_AI);
    EXPECT_EQ(robot.render_type, RT_POLYOBJ);
    EXPECT_TRUE(w.flags & WALL_BLASTED);
    EXPECT_EQ(Countdown_timer, 45_fix);
    EXPECT_EQ(Total_countdown_time, 45);
}

TEST_F(SavedGame, RestoringEndsADeath)
{
    ASSERT_TRUE(game.start_level(1));
    ASSERT_TRUE(save());
    apply_damage_to_player(*ConsoleObject, nullptr, 500_fix, false);
    ASSERT_TRUE(game.run_until([] { return Player_is_dead; }));
    // Lets the death sequence get under way, with its own camera and cockpit mode, both of which
    // the restore has to undo.
    game.run_seconds(1);

    // One ENTER picks the slot and the next takes the first answer of the question, which is yes.
    // The waits let each box open before its key arrives.
    game.input.press(KEY_MOD_ALT | KEY_F3).wait(1).press(KEY_ENTER).wait(1).press(KEY_ENTER);
    game.run_script();
    EXPECT_FALSE(Player_is_dead);
    EXPECT_EQ(Viewer, ConsoleObject);
    EXPECT_EQ(ConsoleObject->type, OBJ_PLAYER);
    EXPECT_EQ(current_cockpit_mode(), CM_FULL_COCKPIT);
    EXPECT_EQ(local_player().shields, 100_fix);
    EXPECT_EQ(local_player().lives, 3);
}

TEST_F(SavedGame, QuickSaveAsksOnceAGameAndThenUsesTheSlotChosenLast)
{
    EXPECT_THAT(boxes_shown_by([] { state_restore_all(false); }), HasSubstr("No saved games were found!"));
    ASSERT_TRUE(game.start_level(1));
    // Reads the score straight from the file, at byte 72 of the player record, so the running game
    // is not disturbed. A slot without a file gives -1.
    const auto score_in = [&](const char* slot) {
        const Bytes file = game.files.read(slot);
        return file.empty() ? -1 : ByteReader(std::span(file).subspan(PLAYER + 72)).i32();
    };

    game.input.press(KEY_MOD_ALT | KEY_F1).wait(1).press(KEY_ENTER).type("first").press(KEY_ENTER);
    game.run_script();
    EXPECT_THAT(text_on_screen(), HasSubstr("Game saved"));
    local_player().score = 10;
    EXPECT_TRUE(state_save_all(true));
    EXPECT_EQ(score_in(SLOT_0), 10);
    // The length 14 is given because the text contains zeros: four letters, four bytes of version,
    // "first" and its terminator.
    EXPECT_EQ(game.files.read_text(SLOT_0).substr(0, 14), std::string("KGSS\7\0\0\0first\0", 14));

    // Four steps down from slot 0 lead to slot 4, which becomes the slot chosen last.
    game.input.wait(1).press(KEY_DOWN, 4).press(KEY_ENTER).type("second").press(KEY_ENTER);
    EXPECT_TRUE(state_save_all(false));
    // Version 5 is too old to be loaded, so its slot must look empty and its label must not
    // appear.
    game.files.write("tester.sg2", std::string("KGSS\5\0\0\0ancient", 15));
    EXPECT_THAT(boxes_shown_by([] { state_restore_all(true); }),
                AllOf(HasSubstr("second"), HasSubstr(game_text(TXT_EMPTY)), Not(HasSubstr("ancient"))));

    // One step up passes over the empty slots; the second answer is "No".
    local_player().score = 20;
    game.input.wait(1).press(KEY_UP).press(KEY_ENTER).wait(1).press(KEY_DOWN).press(KEY_ENTER);
    EXPECT_FALSE(state_restore_all(true));
    // Declining the load still counts as a choice of slot 0, so this save goes there: slot 0 gets
    // 20 while slot 4 keeps 10.
    EXPECT_TRUE(state_save_all(true));
    EXPECT_EQ(score_in(SLOT_0), 20);
    EXPECT_EQ(score_in("tester.sg4"), 10);
    EXPECT_FALSE(game_clock_is_paused());
}

TEST_F(SavedGame, ACooperativeGameFindsItsPlayersByCallsign)
{
    // Starts counting from zero on each call but leaves the seats behind the last name as they
    // were, which is why seat 3 is disconnected by hand further down.
    const auto seat = [](std::initializer_list<const char*> callsigns) {
        for (N_players = 0; const char* callsign : callsigns) {
            Players[N_players].callsign = callsign;
            Players[N_players++].connected = CONNECT_PLAYING;
        }
    };
    // Without GM_NETWORK a level starts without waiting for other machines.
    Game_mode = (GM_MULTI & ~GM_NETWORK) | GM_MULTI_COOP | GM_MULTI_ROBOTS;
    seat({"tester", "bob", "eve", "gone"});
    ASSERT_TRUE(load_mission_by_name("") && StartNewLevelSub(1, true));
    Players[2].score = 700;
    // A copy, as the restore fills the object slots anew.
    const vms_vector eves_place = Objects[Players[2].objnum].pos;
    state_game_id = 1234;
    ASSERT_EQ(save_slot_file_name(3), "tester.mg3");
    ASSERT_TRUE(save("tester.mg3"));

    // Nobody of this name is in the save, so the id reads as 0 and the restore is refused.
    seat({"other"});
    EXPECT_EQ(state_get_game_id("tester.mg3"), 0U);
    EXPECT_FALSE(state_restore_all_sub("tester.mg3"));

    // Eve moves from seat 2 to seat 1. Her ship, place and score must follow the callsign and not
    // the seat number, and the ship must take the new number as its id.
    seat({"tester", "eve", "new"});
    Players[3].connected = CONNECT_DISCONNECTED;
    EXPECT_EQ(state_get_game_id("tester.mg3"), 1234U);
    ASSERT_TRUE(state_restore_all_sub("tester.mg3"));
    const object& eves_ship = Objects[Players[1].objnum];
    EXPECT_EQ(eves_ship.type, OBJ_PLAYER);
    EXPECT_EQ(eves_ship.id, 1);
    EXPECT_EQ(eves_ship.pos, eves_place);
    EXPECT_EQ(Players[1].score, 700);
    EXPECT_EQ(Netgame.player_score[1], 700);
    EXPECT_EQ(Objects[Players[3].objnum].type, OBJ_GHOST);
    EXPECT_EQ(ConsoleObject->control_type, CT_FLYING);
}

} // namespace
