// The built-in mission, played by the test pilot.
#include "allocation_count.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/persist/score_table.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/segment.h"
#include "game/world/weapons/weapon.h"
#include "support/whole_game.h"
#include "test_pilot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int HARDEST = NUM_DIFFICULTY_LEVELS - 1;
constexpr fix LONGEST_LEVEL = 1200_fix;

// A frame that shows a texture for the first time is not a steady one.
bool texture_uploaded = false;

void watch_texture_uploads()
{
    // Both replacements only set the flag and pass nothing on to GL. The 0 is what
    // gluBuild2DMipmaps returns on success.
    dglTexImage2D = [](auto...) { texture_uploaded = true; };
    dgluBuild2DMipmaps = [](auto...) {
        texture_uploaded = true;
        return 0;
    };
}

// What happened on one level.
struct FlightLog {
    int level = Current_level_num;
    bool finished = false;
    player at_exit; // on the level's last frame
    int deaths = 0;
    fix lowest_shields = MAX_SHIELDS;
    fix countdown_left = 0;
    int exit_scene_stage = ENDLEVEL_OFF;
    int most_objects = 0;
    int frames = 0;
    int allocating_frames = 0;

    void note_frame(bool allocated)
    {
        // Compares with the copy from the frame before, so it has to come before at_exit is
        // overwritten.
        deaths += local_player().lives < at_exit.lives ? 1 : 0;
        at_exit = local_player();
        lowest_shields = std::min(lowest_shields, at_exit.shields);
        // Stays 0 while the reactor stands, so a test that asks for time to spare also fails if
        // the mine was left without destroying it.
        countdown_left = Control_center_destroyed ? Countdown_timer : 0;
        exit_scene_stage = Endlevel_sequence;
        most_objects = std::max(most_objects, num_objects);
        ++frames;
        allocating_frames += allocated ? 1 : 0;
    }

    void print() const
    {
        std::printf("level %2d: %4d s, %2d s to spare, %2d of %2d robots, %d deaths, shields down to %3d, %3d objects, "
                    "%d of %d frames allocate\n",
                    level, fix_to_int(at_exit.time_level), fix_to_int(countdown_left), at_exit.num_kills_level,
                    at_exit.num_robots_level, deaths, fix_to_int(lowest_shields), most_objects, allocating_frames,
                    frames);
        std::fflush(stdout);
    }
};

class Piloted : public testing::Test {
protected:
    void start(int level, int difficulty)
    {
        Difficulty_level = difficulty;
        GameArg.verbosity = CON_URGENT; // every HUD message would be printed
        watch_texture_uploads();
        ASSERT_TRUE(game.start_level(level));
    }

    // Until the next level has been loaded or the game is over.
    FlightLog fly_level(
        TestPilot pilot, void (*before_frame)() = [] {})
    {
        FlightLog log;
        // The baseline for the loop: once a frame leaves Mine_generation at another value, this
        // flight is over.
        const int mine = Mine_generation;
        while (!log.finished && GameTime64 < LONGEST_LEVEL) {
            before_frame();
            pilot.work_controls();
            // Counted only after the pilot has done its work, because its route finding fills
            // vectors of its own. What is left between the two readings is the game's frame.
            const std::uint64_t allocations = allocation_count();
            // Nothing else clears the flag, so without this a single upload would excuse the
            // allocations of all later frames.
            texture_uploaded = false;
            game.run_frames(1);
            log.finished = Mine_generation != mine || !Game_wind;
            // The frame that ends the level is not logged: by then the globals may describe the
            // next level, or no game at all. at_exit therefore keeps the state of the frame
            // before.
            if (!log.finished)
                log.note_frame(allocation_count() != allocations && !texture_uploaded);
        }
        log.print();
        EXPECT_TRUE(log.finished) << "stuck on level " << log.level << " in segment " << ConsoleObject->segnum;
        return log;
    }

    // The ace takes a secret exit where there is one.
    bool ace_wins_level()
    {
        SCOPED_TRACE(string_printf("level %d", Current_level_num));
        const bool by_secret_exit = std::ranges::count(Current_mission->secret_level_table, Current_level_num) != 0;
        // The ship is made invincible again before each frame, ahead of the pilot's decisions, so
        // the ace sees full energy and ammunition whenever it chooses what to do.
        const FlightLog log = fly_level({ACE, by_secret_exit ? TRIGGER_SECRET_EXIT : TRIGGER_EXIT}, make_invincible);

        EXPECT_EQ(log.at_exit.hostages_on_board, log.at_exit.hostages_level);
        EXPECT_GT(log.countdown_left, 5_fix);
        // A secret exit is expected to skip the exit scene, while after the normal one the last
        // logged frame must have reached the scene's final stage.
        EXPECT_EQ(log.exit_scene_stage, by_secret_exit ? ENDLEVEL_OFF : ENDLEVEL_STOPPED);
        // The bonus is paid after the last logged frame, so the score now has to be above the one
        // in the log.
        EXPECT_GT(local_player().score, log.at_exit.score) << "no bonus";
        EXPECT_LT(log.most_objects, MAX_OBJECTS - 20);
        EXPECT_LE(log.allocating_frames, 1); // the start of the exit scene
        return log.finished;
    }

    static void expect_high_score(int starting_level)
    {
        EXPECT_FALSE(Game_wind);
        // The first entry has to be the game just played, which holds only if no better score was
        // in the table before.
        const stats_info best = scores_read().stats.front();
        EXPECT_EQ(best.name.view(), WholeGame::PILOT);
        EXPECT_EQ(best.starting_level, starting_level);
        EXPECT_EQ(best.ending_level, 27);
        EXPECT_EQ(best.hostage_ratio, 100);
    }

    WholeGame game;
};

TEST_F(Piloted, TheFirstLevelLeadsToTheSecond)
{
    start(1, HARDEST);
    ASSERT_TRUE(ace_wins_level());
    EXPECT_EQ(Current_level_num, 2);
}

TEST_F(Piloted, ASecretExitLeadsToItsLevelAndFromThereOnward)
{
    start(10, HARDEST);
    // Level 10 is left by its secret exit to level -1, and winning that one leads back to 11, the
    // level after the one that was left.
    for (const int next : {-1, 11}) {
        ASSERT_TRUE(ace_wins_level());
        ASSERT_EQ(Current_level_num, next);
    }
}

TEST_F(Piloted, TheFirstBossCanBeKilled)
{
    start(14, HARDEST);
    ASSERT_TRUE(ace_wins_level());
    EXPECT_EQ(Current_level_num, 15);
}

TEST_F(Piloted, TheLastBossLeadsToTheEndingAndTheHighScores)
{
    start(27, HARDEST);
    ASSERT_TRUE(ace_wins_level());
    expect_high_score(27);
}

TEST_F(Piloted, ABeginnerWinsTheFirstLevelComfortablyOnTheTwoEasiestDifficulties)
{
    for (const int difficulty : {0, 1}) {
        SCOPED_TRACE(string_printf("difficulty %d", difficulty));
        start(1, difficulty);
        // No before_frame is passed, so the ship can be hurt and runs out of energy. That gives
        // the check on the lowest shields its meaning.
        const FlightLog log = fly_level({BEGINNER, TRIGGER_EXIT});
        EXPECT_EQ(Current_level_num, 2);
        EXPECT_GT(log.at_exit.num_kills_level, log.at_exit.num_robots_level / 2);
        EXPECT_GT(log.lowest_shields, 40_fix);
        EXPECT_GT(log.countdown_left, 20_fix);
    }
}

// Too long for every commit: see CONTRIBUTING.md.
using WholeMission = Piloted;

TEST_F(WholeMission, AllThirtyLevelsAreWonInOneGame)
{
    start(1, HARDEST);
    int levels_won = 0;
    // Game_wind is tested first, since after the last level there is no game left to fly in. A
    // level that gets stuck ends the loop too, and the count then falls short.
    while (Game_wind && ace_wins_level())
        ++levels_won;
    // The normal levels end at 27; the other three are the secret ones, which the ace visits
    // because it takes each secret exit.
    EXPECT_EQ(levels_won, 30);
    expect_high_score(1);
}

} // namespace
