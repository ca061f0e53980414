/*
 * Follows a reactor through its life: its strength at the start of a level, its aim, its fire at
 * the ship and the countdown after its destruction. Tests first add what they need to the mine,
 * then call start, which places the reactor and starts the level. Firing is measured by running
 * the reactor's own frame function alone, whereas the countdown runs the whole world and notes how
 * much time was left when each sound came.
 */
#include "game/world/mine/reactor.h"

#include "game/assets/sound_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/objects/collide.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

#include <map>

namespace {

class Reactor : public WorldTest {
protected:
    // Doors and links must be added to the mine before this call, since the level is started from
    // it here. The reactor stands in segment 3, around z = 60.
    object& start()
    {
        const int objnum = mine.add_reactor(3);
        start_test_level(mine.level);
        return Objects[objnum];
    }

    // How often it fires in that time; a double shot counts once.
    static int salvos(object& reactor_obj, fix seconds)
    {
        int count = 0;
        for (fix elapsed = 0; elapsed < seconds; elapsed += FrameTime) {
            do_controlcen_frame(reactor_obj);
            if (const object* shot = find_object(OBJ_WEAPON)) {
                EXPECT_EQ(shot->id, WEAPON_ID_REACTOR);
                ++count;
            }
            // Shots are removed in every frame, so that the next search finds nothing but new
            // ones.
            clear_transient_objects(true);
        }
        return count;
    }

    HeardSounds heard;
    MineBuilder mine = MineBuilder::corridor(24);
};

} // namespace

TEST_F(Reactor, IsStrongerOnLaterLevelsAndYieldsToABossWhereRobotsPlay)
{
    object& reactor_obj = start();
    for (const auto& [level, shields] : {std::pair{3, 350_fix}, {-2, 400_fix}}) {
        Current_level_num = level;
        init_controlcen_for_level();
        EXPECT_EQ(reactor_obj.shields, shields);
    }

    mine.add_robot(TEST_ROBOT_BOSS, 5);
    load_test_level(mine.level);
    // The network game has to come first, because the single player pass turns the reactor into a
    // ghost. The reference stays good across the reload, as the robot is added behind the reactor
    // in the object list.
    Game_mode = GM_NETWORK;
    init_controlcen_for_level();
    EXPECT_TRUE(Control_center_present);
    Game_mode = GM_SINGLE_PLAYER;
    init_controlcen_for_level();
    EXPECT_FALSE(Control_center_present);
    EXPECT_EQ(reactor_obj.type, OBJ_GHOST);
}

TEST_F(Reactor, TurnsItsGunsWithItAndUsesTheOneThatFacesTheTarget)
{
    object& reactor_obj = start();
    reactor_obj.orient = {{0, 0, -1_fix}, {0, 1_fix, 0}, {1_fix, 0, 0}};
    // Gun positions are stored in world space and do not follow a new orientation until they are
    // calculated again.
    calc_controlcen_gun_points(reactor_obj);
    EXPECT_EQ(reactor_obj.reactor_gun_info.gun_pos[0], vm_vec_make(TEST_REACTOR_RADIUS, 0, 60_fix));
    EXPECT_EQ(calc_best_gun(2, reactor_obj, {9_fix, 0, 0}), 0);
    EXPECT_EQ(calc_best_gun(2, reactor_obj, {-9_fix, 0, 0}), 1);
    // The turned guns point across the corridor and the origin lies along it, so neither faces it
    // and the answer is -1.
    EXPECT_EQ(calc_best_gun(2, reactor_obj, {}), -1);
}

TEST_F(Reactor, FiresAtAPlayerThatItHasSeenUntilTheShipIsFarAway)
{
    object& reactor_obj = start();
    reactor_obj.orient = {{-1_fix, 0, 0}, {0, 1_fix, 0}, {0, 0, -1_fix}};
    calc_controlcen_gun_points(reactor_obj);
    // From z = 60 the ship is 200 away, and at that distance the reactor does not notice it.
    move_object_to(ship(), {0, 0, 260_fix});
    EXPECT_EQ(salvos(reactor_obj, 2_fix), 0);

    move_object_to(ship(), {});
    Difficulty_level = 0;
    EXPECT_EQ(salvos(reactor_obj, 5_fix), 4);
    Difficulty_level = 4;
    // Clears the wait left over from the easiest level, which would otherwise cut into the one
    // second measured next.
    Control_center_next_fire_time = -1;
    EXPECT_EQ(salvos(reactor_obj, 1_fix), 4);

    cheats.robots_dont_fire = true;
    EXPECT_EQ(salvos(reactor_obj, 1_fix), 0);
    cheats = {};
    // At 367 - 60 = 307 away the ship is forgotten, so the reactor would have to see it anew.
    move_object_to(ship(), {0, 0, 367_fix});
    EXPECT_EQ(salvos(reactor_obj, 1_fix), 0);
    EXPECT_FALSE(Control_center_player_been_seen);
}

TEST_F(Reactor, OnceDestroyedOpensItsDoorsAndCountsDown)
{
    const int door = mine.add_door(5, SIDE_AHEAD, WALL_KEY_NONE, WALL_DOOR_LOCKED);
    // The second link names segment 500 in a mine of 24, and must be passed over.
    mine.level.reactor_triggers = {2, {5, 500}, {SIDE_AHEAD, 0}};
    Difficulty_level = 2;
    object& reactor_obj = start();

    net_destroy_controlcen(&reactor_obj);
    EXPECT_EQ(Walls[door].state, WALL_DOOR_OPENING);
    EXPECT_EQ(reactor_obj.polyobj_info.model_num, TEST_MODEL_WRECK);
    EXPECT_EQ(Countdown_timer, 40_fix);

    // While the end sequence runs, the countdown stands still.
    Endlevel_sequence = 1;
    do_controlcen_dead_frame();
    EXPECT_EQ(Countdown_timer, 40_fix);
    Endlevel_sequence = 0;

    std::map<int, fix> first_heard; // by sound, the time that was left
    while (Countdown_timer > -4_fix) {
        step_world();
        // Taking the sounds in every frame ties them to the time left after that frame, and
        // emplace keeps the first time if a sound repeats. The counts checked below still include
        // sounds already taken.
        for (const int sound : heard.take())
            first_heard.emplace(sound, Countdown_timer);
    }
    // The sound comes in the frame that takes the timer below 39.125, so the time noted is one
    // frame less.
    EXPECT_EQ(first_heard[SOUND_SELF_DESTRUCT], 39.125_fix - FrameTime);
    EXPECT_NEAR(first_heard[SOUND_SIREN], 40_fix - 10 * 0.65_fix, FrameTime);
    EXPECT_EQ(first_heard[SOUND_COUNTDOWN_WARNING], 12.75_fix);
    for (int second = 0; second <= 9; ++second) {
        // Each number is spoken an eighth of a second early: 9 is heard just below 9.125.
        EXPECT_EQ(first_heard[SOUND_COUNTDOWN + second], int_to_fix(second) + 0.125_fix - FrameTime);
        EXPECT_EQ(heard.count(SOUND_COUNTDOWN + second), 1);
    }
    // The timer ran on to -4, but no number is spoken below zero.
    EXPECT_EQ(heard.count(SOUND_COUNTDOWN - 1), 0);
    EXPECT_EQ(heard.count(SOUND_MINE_BLOWS_UP), 1);
    EXPECT_GT(heard.count(SOUND_EXPLOSION), 10); // the wreck burns
    EXPECT_EQ(PaletteGreenAdd, 64);
    EXPECT_NE(ship().orient, vmd_identity_matrix);
}
