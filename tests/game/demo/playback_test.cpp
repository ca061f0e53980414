/*
 * Plays demos back through the whole game and compares what the player sees with what was
 * recorded. RecordedFlight records a real flight over two levels and remembers place and score for
 * each frame, while DemoPlayback often has DemoMaker write small files with chosen events. watch()
 * leaves the game, stores the file and starts it, and vcr() then plays one frame per command.
 * Playback uses the same globals as the game itself, such as me(), Game_mode and Viewer, so
 * several tests also check that the pilot and the menu come back afterwards.
 */
#include "allocation_count.h"
#include "demo_fixture.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/assets/clips.h"
#include "game/assets/mission.h"
#include "game/demo/reader.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/state/game_clock.h"
#include "game/state/net_scores.h"
#include "game/state/player_view.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/objects/death.h"
#include "game/world/robots/morph.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

#include <random>

using testing::ElementsAre;
using testing::SizeIs;

namespace {

// Positions lose precision in the file, so places are compared within this distance.
constexpr fix STORED_PRECISION = 0.03_fix;

// A flight through the first two levels, slow enough for every frame to be recorded.
class RecordedFlight : public DemoTest {
protected:
    struct Moment {
        int level = 0;
        vms_vector pos;
        int score = 0; // by the end of the frame
    };

    // Leaves 26 moments for each level, 52 in all: index 25 is the last place in level 1 and 26
    // the first in level 2.
    RecordedFlight()
    {
        game.frame_ms = 60;
        game.start_level(1);
        game.input.press(KEY_F5).hold(KEY_A).hold(KEY_LCTRL);
        EXPECT_TRUE(game.run_until([] { return Newdemo_state == ND_STATE_RECORDING; }));
        fly(25);
        WholeGame::call([] { PlayerFinishedLevel(false); });
        // The score is noted again because the end of the level comes after fly() took it.
        flight.back().score = me().score;
        game.run_frames(1);
        game.input.hold(KEY_A);
        fly(25);
        stop_recording_as("flight");
        demo = game.files.read("demos/flight.dem");
    }

    // Points are added before the moment is noted, so a moment pairs the place where the frame
    // begins with the score at its end. The last one has no frame run for it here and adds no
    // points, which is why fly(25) gives 26.
    void fly(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            add_points_to_score(10);
            flight.push_back({Current_level_num, ConsoleObject->pos, me().score});
            game.run_frames(1);
        }
        flight.push_back({Current_level_num, ConsoleObject->pos, me().score});
    }

    static bool is_shown(const Moment& moment)
    {
        return Current_level_num == moment.level && vm_vec_dist(Viewer->pos, moment.pos) < STORED_PRECISION;
    }

    std::vector<Moment> flight;
    Bytes demo;
};

TEST_F(RecordedFlight, StepsThroughTheSamePlacesAndScoresInBothDirections)
{
    ASSERT_GT(vm_vec_dist(flight[0].pos, flight[25].pos), 10_fix);
    watch(demo);
    for (std::size_t i = 0; i < flight.size(); ++i) {
        if (i != 25) { // a step over the change of level does not stop at its last frame
            EXPECT_TRUE(is_shown(flight[i])) << i;
            EXPECT_EQ(me().score, flight[i].score) << i;
        }
        vcr(ND_STATE_ONEFRAMEFORWARD);
    }
    ASSERT_TRUE(is_playing_back());
    EXPECT_EQ(Newdemo_vcr_state, ND_STATE_PAUSED);

    vcr(ND_STATE_ONEFRAMEBACKWARD);
    EXPECT_TRUE(is_shown(flight.back()));
    // After the first step back from the end, i starts at size() - 3 = 49, because the condition
    // lowers it before the body runs.
    for (std::size_t i = flight.size() - 2; i-- > 0;) {
        vcr(ND_STATE_ONEFRAMEBACKWARD);
        if (i != 25) {
            EXPECT_TRUE(is_shown(flight[i])) << i;
            // A step back takes away the points of the frame it arrives at, so the score is the
            // one from the end of the frame before, or 0 at the first.
            EXPECT_EQ(me().score, i > 0 ? flight[i - 1].score : 0) << i;
        }
    }
    // At the first frame a further step back has nowhere to go and stays there.
    vcr(ND_STATE_ONEFRAMEBACKWARD);
    EXPECT_TRUE(is_shown(flight[0]));
    EXPECT_EQ(current_cockpit_mode(), CM_FULL_COCKPIT);
}

TEST_F(RecordedFlight, JumpsAndWindsToEitherEnd)
{
    const auto expect_paused_at = [](const Moment& moment) {
        EXPECT_TRUE(is_playing_back() && is_shown(moment));
        // After a jump or a wind the points of the frame shown do count, unlike after a step back.
        EXPECT_EQ(me().score, moment.score);
        EXPECT_EQ(Newdemo_vcr_state, ND_STATE_PAUSED);
    };
    watch(demo);
    press(KEY_MOD_CTRL | KEY_RIGHT);
    expect_paused_at(flight.back());
    // Six commands are enough for 52 moments, so a command winds over several frames, and running
    // into the end pauses it.
    vcr(ND_STATE_REWINDING, 6);
    expect_paused_at(flight.front());
    vcr(ND_STATE_FASTFORWARD, 6);
    expect_paused_at(flight.back());
    press(KEY_MOD_CTRL | KEY_LEFT);
    expect_paused_at(flight.front());
}

TEST_F(RecordedFlight, TheArrowKeysPauseStepAndWind)
{
    watch(demo);
    press(KEY_MOD_CTRL | KEY_LEFT);
    press(KEY_RIGHT);
    press(KEY_RIGHT);
    EXPECT_TRUE(is_shown(flight[2]));
    press(KEY_LEFT); // takes back what happened in the frame that is shown
    EXPECT_EQ(me().score, flight[1].score);

    // A held key steps once, and goes on stepping after a second.
    game.input.hold(KEY_RIGHT);
    game.run_seconds(0.8);
    EXPECT_EQ(me().score, flight[2].score);
    // Now 1.4 seconds after the key went down, past the second in which it steps only once.
    game.run_seconds(0.6);
    EXPECT_GT(me().score, flight[4].score);

    game.input.release(KEY_RIGHT).hold(KEY_LSHFT).hold(KEY_RIGHT).wait(1).release(KEY_RIGHT).release(KEY_LSHFT);
    game.run_script();
    EXPECT_EQ(Current_level_num, 2);
    EXPECT_EQ(Newdemo_vcr_state, ND_STATE_PLAYBACK);
    press(KEY_DOWN);
    // Longer than the whole demo, about 52 * 60 ms = 3.1 seconds, so it can only still be playing
    // because it is paused.
    game.run_seconds(5);
    EXPECT_TRUE(is_playing_back());
    press(KEY_UP);
    EXPECT_TRUE(game.run_until([] { return !is_playing_back(); }, 5));
}

TEST_F(RecordedFlight, PlaysInItsOwnTimeAndReturnsToTheMenu)
{
    game.frame_ms = 10;
    watch(demo);
    int frames = 0;
    int score = 0;
    ASSERT_TRUE(game.run_until([&] {
        ++frames;
        score = me().score;
        return !is_playing_back();
    }));
    // Recorded at 60 ms and drawn at 10 ms a frame, each recorded frame lasts about six drawn
    // ones: 52 * 6 = 312, give or take 15.
    EXPECT_NEAR(frames, flight.size() * 6, 15);
    EXPECT_EQ(score, flight.back().score);
    EXPECT_FALSE(Game_wind);
    EXPECT_TRUE(window_get_front());
}

TEST_F(RecordedFlight, TheTimePlayedIsForgottenAtTheBeginning)
{
    watch(demo);
    // Builds up 1.2 seconds of played time. If it were kept, the single playback frame below would
    // run ahead to catch up with it.
    game.run_frames(20);
    newdemo_goto_beginning();
    vcr(ND_STATE_ONEFRAMEFORWARD, 2);
    vcr(ND_STATE_PLAYBACK);
    EXPECT_LE(me().score, flight[4].score);
}

TEST_F(RecordedFlight, SurvivesAnyDamage)
{
    const Bytes profile = game.files.read("tester.plr");
    // A fixed seed makes the same damage in each run, so a failing round can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 40; ++round) {
        Bytes damaged = demo;
        // From 1 byte in the first rounds to 10 in the last. Every fifth round hits the first 100
        // bytes, where the header is.
        for (int i = 0; i < 1 + round / 4; ++i)
            damaged[random() % (round % 5 == 0 ? 100 : damaged.size())] = static_cast<std::uint8_t>(random());
        watch(damaged);
        for (int i = 0; i < 40 && is_playing_back(); ++i) {
            // Twenty frames of plain playback, then a random one of the four states from
            // ND_STATE_REWINDING on, so that damaged frames are met in other ways than by playing
            // forwards.
            Newdemo_vcr_state =
                i < 20 ? ND_STATE_PLAYBACK : static_cast<newdemo_state>(ND_STATE_REWINDING + random() % 4);
            game.run_frames(1);
        }
        WholeGame::call(newdemo_goto_end);
        leave_game();
        ASSERT_EQ(me().callsign, WholeGame::PILOT) << round;
        ASSERT_TRUE(window_get_front()) << round;
    }
    // Playback puts the demo's player into the pilot's globals, and none of it may get into the
    // saved profile.
    EXPECT_EQ(game.files.read("tester.plr"), profile);
}

class DemoPlayback : public DemoTest {
protected:
    DemoPlayback() { game.start_level(1); }

    // Three players, and this machine's is the last.
    static void pretend_team_game()
    {
        // DemoMaker takes the mode and the players from these globals, so a demo has to be
        // finished before stop_pretending.
        Game_mode = GM_NETWORK | GM_TEAM;
        N_players = 3;
        Player_num = 2;
        Netgame.team_vector = 0b010;
        Players[0].callsign = "host";
        Players[1].callsign = "rival";
        Players[2].callsign = "stranger";
    }

    static void stop_pretending()
    {
        Game_mode = GM_SINGLE_PLAYER;
        Player_num = 0;
        me().callsign = WholeGame::PILOT;
    }
};

TEST_F(DemoPlayback, ASteadyFrameAllocatesNothingWhileRecordingOrPlaying)
{
    const auto allocations_in_a_second = [&] {
        game.run_seconds(1); // for the first sight of each texture
        const std::uint64_t before = allocation_count();
        game.run_seconds(1);
        return allocation_count() - before;
    };
    game.input.hold(KEY_LCTRL);
    newdemo_start_recording();
    game.run_seconds(1);
    EXPECT_EQ(allocations_in_a_second(), 0u);
    stop_recording_as("steady");

    watch(game.files.read("demos/steady.dem"));
    EXPECT_EQ(allocations_in_a_second(), 0u);
    EXPECT_TRUE(is_playing_back());
}

TEST_F(DemoPlayback, ShowsAMaterialisingRobotAndADeathWithItsExplosions)
{
    object& robot = *find_object(OBJ_ROBOT);
    move_object_to(robot, vm_vec_scale_add(ConsoleObject->pos, ConsoleObject->orient.fvec, 15_fix));
    morph_start(robot);
    newdemo_start_recording();
    game.run_seconds(1);
    start_player_death_sequence(*ConsoleObject);
    game.run_seconds(4);
    stop_recording_as("death");

    watch(game.files.read("demos/death.dem"));
    const auto shows = [&](const auto& is_wanted) {
        return game.run_until([&] { return std::ranges::any_of(object_slots(), is_wanted); }, 3);
    };
    // The searches go in the order of the recording, as each plays on from where the last one
    // stopped: first the robot when it has finished materialising, then the dying player with an
    // explosion attached.
    EXPECT_TRUE(shows([](const object& obj) { return obj.type == OBJ_ROBOT && obj.render_type == RT_POLYOBJ; }));
    EXPECT_TRUE(shows([](const object& obj) { return obj.type == OBJ_PLAYER && obj.attached_obj != -1; }));
    EXPECT_EQ(Viewer->type, OBJ_CAMERA);
    EXPECT_EQ(current_cockpit_mode(), CM_LETTERBOX);
    EXPECT_FALSE(Player_is_dead);
    note_screens();
    EXPECT_TRUE(game.run_until([] { return !is_playing_back(); }));
    EXPECT_THAT(screens, SizeIs(0));
}

TEST_F(DemoPlayback, ObjectsGlideEvenlyBetweenRecordedFrames)
{
    const vms_vector start = ConsoleObject->pos;
    me().score = 0;
    DemoMaker demo;
    for (int i = 0; i < 10; ++i, ConsoleObject->pos.x += 3_fix)
        demo.frame().event(ND_EVENT_CONTROL_CENTER_DESTROYED, {30}).event(ND_EVENT_PLAYER_SCORE, {1});
    watch(demo.finish());

    // Three drawn frames for each recorded one, so a step of 3 units is covered 1 unit at a time.
    FrameTime = DemoMaker::FRAME_TIME / 3;
    vcr(ND_STATE_PLAYBACK, 6);
    for (int i = 0; i < 12; ++i) {
        const fix before = Viewer->pos.x;
        vcr(ND_STATE_PLAYBACK);
        EXPECT_NEAR(Viewer->pos.x - before, 1_fix, 0.05_fix) << i;
        EXPECT_NEAR(Viewer->pos.y, start.y, STORED_PRECISION);
        EXPECT_EQ(Countdown_seconds_left, 30);
        // Looking ahead at the frame to glide to does not yet count its points.
        const int frames_reached = (Viewer->pos.x - start.x + 0.5_fix) / 3_fix + 1;
        // Four units along gives (4 + 0.5) / 3 + 1 = 2 frames, so 2 points at the most. The half
        // unit keeps a small storage error from rounding down a frame that has been reached.
        EXPECT_LE(me().score, frames_reached) << i;
    }
}

TEST_F(DemoPlayback, AFrameReadWhilePausedChangesOnlyWhatEveryDirectionSets)
{
    DemoMaker maker;
    maker.frame().event(ND_EVENT_PLAYER_SCORE, {500}).event(ND_EVENT_PLAYER_ENERGY, {100, 180});
    maker.event(ND_EVENT_PLAYER_SHIELDS, {100, 3}).event(ND_EVENT_PLAYER_WEAPON, {1, 4, 0});
    maker.event(ND_EVENT_LASER_LEVEL, {0, 3}).event(ND_EVENT_REARVIEW).event(ND_EVENT_MULTI_DEATH, {0});
    maker.event(ND_EVENT_PLAYER_FLAGS, {PLAYER_FLAGS_BLUE_KEY}).event(ND_EVENT_PALETTE_EFFECT, {10, 0, 0});
    const Bytes file = maker.frame().finish();
    const auto state = [] {
        return std::vector<int>{
            me().score, fix_to_int(me().energy), fix_to_int(me().shields),     Secondary_weapon, me().laser_level,
            Rear_view,  me().net_killed_total,   static_cast<int>(me().flags), PaletteRedAdd};
    };

    for (const newdemo_state direction : {ND_STATE_PAUSED, ND_STATE_PLAYBACK}) {
        SCOPED_TRACE(direction);
        WholeGame::call([&] {
            OpenDemo demo;
            demo.file = file;
            ASSERT_TRUE(newdemo_read_demo_start(demo, DemoChoice::by_player));
            Newdemo_vcr_state = ND_STATE_PLAYBACK;
            ASSERT_EQ(newdemo_read_frame_information(demo), FrameRead::frame);
            // Set between the two reads, as the second brings the events: forwards the 500 points
            // make 1500, and while paused the score stays at 1000.
            me().score = 1000;
            std::vector<int> expected = state();
            Newdemo_vcr_state = direction;
            ASSERT_EQ(newdemo_read_frame_information(demo), FrameRead::frame);
            if (direction == ND_STATE_PLAYBACK)
                expected = {1500, 180, 3, 4, 3, true, expected[6] + 1, 0, 0};
            // Flags and palette are taken over even while paused, unlike the points, gauges and
            // weapons.
            expected[7] = PLAYER_FLAGS_BLUE_KEY;
            expected[8] = 10;
            EXPECT_EQ(state(), expected);
        });
    }
    // Global state, set back by hand because the reader was called directly, without a playback
    // that would end.
    Newdemo_vcr_state = ND_STATE_NORMAL;
}

TEST_F(DemoPlayback, StepsBackUndoThePlayersEventsAndCloseDoors)
{
    const wall door = *std::ranges::find(level_walls(), WALL_DOOR, &wall::type);
    const wclip& clip = *wall_animation(door);
    const side& door_side = Segments[door.segnum].sides[door.sidenum];
    // A door's animation runs on one of the two texture layers of its side. This tells which one
    // to set and to read back.
    const bool is_base = clip.flags & WCF_TMAP1;
    const auto state = [&] {
        return std::vector<int>{fix_to_int(me().energy),
                                fix_to_int(me().shields),
                                static_cast<int>(me().flags),
                                Secondary_weapon,
                                me().primary_ammo[0],
                                me().laser_level,
                                Rear_view,
                                is_base ? door_side.tmap_num : door_side.tmap_num2};
    };
    me().flags = PLAYER_FLAGS_CLOAKED;
    DemoMaker demo;
    demo.frame().frame().event(ND_EVENT_PLAYER_ENERGY, {100, 180}).event(ND_EVENT_PLAYER_SHIELDS, {100, 3});
    // Old flags are in the upper 16 bits and new ones in the lower: 0x0800 is the cloak, which a
    // step back restores, and 2 the blue key. The gauges carry their two values separately, {100,
    // 180} going from 100 to 180.
    demo.event(ND_EVENT_PLAYER_FLAGS, {0x08000002}).event(ND_EVENT_PLAYER_WEAPON, {1, 4, 0});
    demo.event(ND_EVENT_PRIMARY_AMMO, {0, 9}).event(ND_EVENT_LASER_LEVEL, {0, 3}).event(ND_EVENT_REARVIEW);
    demo.event(is_base ? ND_EVENT_WALL_SET_TMAP_NUM1 : ND_EVENT_WALL_SET_TMAP_NUM2,
               {door.segnum, door.sidenum, door.segnum, door.sidenum, clip.frames[1]});
    demo.event(ND_EVENT_DOOR_OPENING, {door.segnum, door.sidenum});
    watch(demo.frame().finish());

    vcr(ND_STATE_ONEFRAMEFORWARD);
    EXPECT_THAT(state(), ElementsAre(180, 3, PLAYER_FLAGS_BLUE_KEY, 4, 9, 3, true, clip.frames[1]));
    vcr(ND_STATE_ONEFRAMEBACKWARD);
    // Half-second frames bring 40 seconds down to 80 frames. The restored cloak has to outlast
    // them while playback is paused.
    game.frame_ms = 500;
    game.run_seconds(40); // longer than any cloak
    EXPECT_THAT(state(), ElementsAre(100, 100, PLAYER_FLAGS_CLOAKED, 0, 0, 0, false, clip.frames[0]));
}

TEST_F(DemoPlayback, AMultiplayerDemoKeepsItsStandingsAndGivesThePilotBack)
{
    pretend_team_game();
    object rival = *ConsoleObject;
    rival.id = 1;
    DemoMaker maker;
    maker.frame().frame().show(rival).event(ND_EVENT_MULTI_KILL, {1, 1}).event(ND_EVENT_MULTI_DEATH, {2});
    maker.event(ND_EVENT_MULTI_CLOAK, {1}).event(ND_EVENT_MULTI_CONNECT, {3, 1});
    // The name belongs to the connect event before it and comes back cut to eight characters.
    nd_write_string("much too long a name", maker.out);
    const Bytes demo = maker.frame().finish();
    stop_pretending();
    const auto state = [] {
        return std::vector<int>{Players[1].net_kills_total, team_kills[1], Players[2].net_killed_total,
                                static_cast<int>(Players[1].flags), N_players};
    };

    watch(demo);
    // During playback this is the demo's own player, number 2. The pilot is back after KEY_ESC.
    EXPECT_EQ(me().callsign, "stranger");
    vcr(ND_STATE_ONEFRAMEFORWARD);
    game.run_frames(1);
    EXPECT_THAT(state(), ElementsAre(1, 1, 1, PLAYER_FLAGS_CLOAKED, 4));
    EXPECT_EQ(Players[3].callsign, "much too");
    EXPECT_EQ(Objects[1].polyobj_info.alt_textures, 1);
    vcr(ND_STATE_ONEFRAMEBACKWARD);
    EXPECT_THAT(state(), ElementsAre(0, 0, 0, 0, 3));

    press(KEY_ESC);
    EXPECT_EQ(Player_num, 0);
    EXPECT_EQ(me().callsign, WholeGame::PILOT);
}

TEST_F(DemoPlayback, FindsAMissionWithALongFileName)
{
    game.files.write("missions/rather_long.msn", "name = Long\nnum_levels = 1\nlevel01.rkl\n");
    ASSERT_TRUE(load_mission_by_name("rather_long"));
    watch(DemoMaker().frame().frame().frame().finish());
    EXPECT_TRUE(is_playing_back());
}

TEST_F(DemoPlayback, PlaysVersionFive)
{
    for (const bool with_extra_byte : {false, true}) {
        ByteWriter out;
        out.bytes(Bytes{1, 5, 1});
        out.fill(8);
        out.i32(700);
        out.fill(21);
        nd_write_string("ignored", out);
        // Both forms of the file must play: the string is followed by one zero byte or by none.
        out.fill(with_extra_byte);
        out.bytes(Bytes{80, 90, 0, 0, 0, 0, 1, 2, ND_EVENT_NEW_LEVEL, 1, 1});
        for (std::uint8_t frame = 0; frame < 4; ++frame) {
            // Each frame is 16 bytes long: 11 for its start, 2 for energy and 3 for the weapon.
            // The first value is the length of the frame before, which a step back needs to find
            // where that frame begins.
            write_event(ND_EVENT_START_FRAME, {16, frame, 3276}, out);
            out.bytes(Bytes{ND_EVENT_PLAYER_ENERGY, frame, ND_EVENT_PLAYER_WEAPON, 1, frame});
        }
        out.bytes(Bytes{0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
        free_mission();

        watch(out.to_bytes());
        ASSERT_TRUE(is_playing_back());
        EXPECT_THAT((std::array{me().score, me().shields, Primary_weapon}), ElementsAre(700, 90_fix, 1));
        newdemo_goto_end();
        EXPECT_EQ(me().energy, 3_fix);
        // The events hold no old values, yet two steps back from energy 3 show 1, which is what
        // frame 1 itself recorded.
        vcr(ND_STATE_ONEFRAMEBACKWARD, 2);
        EXPECT_THAT((std::array{me().energy, Secondary_weapon}), ElementsAre(1_fix, 1));
    }
}

TEST_F(DemoPlayback, NumbersOutsideTheirTablesAreSkipped)
{
    object bad_weapon = *ConsoleObject;
    bad_weapon.type = OBJ_WEAPON;
    bad_weapon.id = 200;
    DemoMaker demo;
    demo.frame().show(bad_weapon).event(nd_event{99}).event(ND_EVENT_PLAYER_WEAPON, {0, 5, 0});
    demo.event(ND_EVENT_MULTI_KILL, {8, 1}).event(ND_EVENT_SOUND, {-7}).event(ND_EVENT_WALL_TOGGLE, {-1, 0});
    demo.event(ND_EVENT_WALL_SET_TMAP_NUM1, {0, 0, 0, 6, 1}).event(ND_EVENT_WALL_SET_TMAP_NUM1, {0, 0, 0, 0, 800});
    // More robots than there are object slots; those that do not fit are dropped.
    for (int i = 0; i < 400; ++i)
        demo.show(*find_object(OBJ_ROBOT));
    // Comes after all the bad values, so finding it on the HUD shows that the reader passed over
    // them without losing its place.
    nd_write_string(std::string(149, 'x'), demo.event(ND_EVENT_HUD_MESSAGE).out);
    const int texture = Segments[0].sides[0].tmap_num;

    watch(demo.frame().finish());
    ASSERT_TRUE(is_playing_back());
    EXPECT_EQ(find_object(OBJ_WEAPON), nullptr);
    EXPECT_EQ(num_objects, MAX_OBJECTS);
    EXPECT_EQ(Primary_weapon, 0);
    EXPECT_EQ(Segments[0].sides[0].tmap_num, texture);
    EXPECT_TRUE(hud_shows(std::string(149, 'x')));
}

// The log tells what happened to the player; what happened in a demo is on its HUD only.
TEST_F(DemoPlayback, ShowsTheDemosMessagesButLeavesThemOutOfTheLog)
{
    constexpr std::string_view MESSAGE = "Energy raised to 109";
    const auto times_logged = [&] {
        int count = 0;
        for (int line = 0; line < CON_LINES_MAX; ++line)
            count += con_line(line).text.view() == MESSAGE;
        return count;
    };
    newdemo_start_recording();
    game.run_frames(1);
    HUD_init_message_literal(HUD_MSG_DEFAULT, MESSAGE);
    game.run_frames(1);
    stop_recording_as("pickup");
    ASSERT_EQ(times_logged(), 1);
    // Empties the HUD of the recorded game's own message, so the one found later is from the demo.
    HUD_clear_messages();

    watch(game.files.read("demos/pickup.dem"));
    EXPECT_TRUE(game.run_until([&] { return hud_shows(MESSAGE); }, 3));
    EXPECT_EQ(times_logged(), 1);
}

TEST_F(DemoPlayback, ADemoThatCannotBePlayedGivesOneMessageAndAWorkingMenu)
{
    // The demos get strangers' callsigns, so a failed start that kept them would show in the
    // checks below.
    pretend_team_game();
    const auto ending_with = [](nd_event code, std::initializer_list<int> values) {
        return DemoMaker().frame().frame().frame().event(code, values).frame().finish();
    };
    const Bytes whole = ending_with(ND_EVENT_SOUND, {0});
    const auto cut = [&](std::size_t size) { return Bytes(whole.begin(), whole.begin() + size); };
    const auto changed = [&](std::size_t position, std::uint8_t value) {
        Bytes demo = whole;
        demo[position] = value;
        return demo;
    };
    // An empty maker holds what comes before the first frame, so the cuts beyond this size fall
    // into the frames.
    const std::size_t first_frame = DemoMaker().out.size();
    std::vector<Bytes> demos = {cut(0),
                                cut(20),
                                cut(first_frame + 30),
                                cut(first_frame + 200),
                                changed(0, 9),
                                changed(1, 12),
                                changed(2, 1),
                                changed(first_frame - 2, 99),
                                ending_with(ND_EVENT_NEW_LEVEL, {0, 1})};
    // The demo names the current mission, so this one asks for a mission that is not there.
    Current_mission->filename = "absent";
    demos.push_back(ending_with(ND_EVENT_SOUND, {0}));
    stop_pretending();
    leave_game();
    const WindowId menu = window_get_front();
    note_screens();

    for (std::size_t i = 0; i < demos.size(); ++i) {
        SCOPED_TRACE(i);
        watch(demos[i]);
        ASSERT_TRUE(game.run_until([] { return !is_playing_back(); }, 1));
        EXPECT_THAT(std::exchange(screens, {}), SizeIs(1));
        EXPECT_EQ(window_get_front(), menu);
        EXPECT_EQ(Game_mode, GM_GAME_OVER);
        EXPECT_EQ(Player_num, 0);
        EXPECT_EQ(me().callsign, WholeGame::PILOT);
    }
    ASSERT_TRUE(game.start_level(1));
    // After all the failures a real game must still start and its clock must run.
    const fix64 time = GameTime64;
    game.run_frames(2);
    EXPECT_GT(GameTime64, time);
}

TEST_F(DemoPlayback, TheMenuPicksADemoByItselfAndPassesOverOldOnesInSilence)
{
    Bytes demo = DemoMaker().frame().frame().frame().frame().finish();
    leave_game();
    note_screens();
    GameArg.autodemo = true;
    game.run_frames(2);
    EXPECT_FALSE(GameArg.autodemo) << "there is none";

    game.files.write("demos/one.dem", demo);
    EXPECT_TRUE(game.run_until(is_playing_back));
    leave_game();

    // With 12 in this byte a demo that the player chose fails with a message. Started without a
    // name it is the game's own choice, and the failure stays silent.
    demo[1] = 12;
    game.files.write("demos/one.dem", demo);
    newdemo_start_playback();
    EXPECT_FALSE(is_playing_back());
    EXPECT_THAT(screens, SizeIs(0));
}

} // namespace
