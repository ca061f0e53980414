/*
 * Plays levels to their end and checks where the game goes next and what the ship keeps: through
 * an exit, after a death, and when the countdown runs out. A test starts a level through the
 * fixture, sets the player's values, then ends the level by a direct call, by flying or by blowing
 * the ship up. Screens are recorded from note_screens onward, so it comes before the ending under
 * test, and their text is matched without spaces.
 */
#include "flow_fixture.h"
#include "game/flow/level_bonus.h"
#include "game/ports/flow.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

namespace {

class LevelEnd : public FlowTest {
protected:
    void finish_level(bool secret_exit = false)
    {
        game.call([=] { PlayerFinishedLevel(secret_exit); });
    }

    // 500 is far above the ship's 100 shields. The function returns void because ASSERT_TRUE needs
    // that.
    void blow_up_ship()
    {
        apply_damage_to_player(*ConsoleObject, ConsoleObject, 500_fix, false);
        ASSERT_TRUE(game.run_until([] { return Player_exploded; }));
        game.run_frames(2);
    }
};

TEST_F(LevelEnd, ExitsLeadThroughTheMissionAndItsSecretLevels)
{
    struct Step {
        int from;
        bool secret_exit;
        int to;
    };
    // A secret exit matters where a secret level lies behind it: 21 leads to -2, but 3 simply to
    // 4. Secret levels lead back to the main line by either kind of exit, as -1 to 11 and -3 to
    // 25.
    for (const Step step :
         {Step{1, false, 2}, {3, true, 4}, {10, false, 11}, {21, true, -2}, {-1, false, 11}, {-3, true, 25}}) {
        ASSERT_TRUE(game.start_level(step.from));
        finish_level(step.secret_exit);
        EXPECT_EQ(Current_level_num, step.to) << "from " << step.from;
        ASSERT_TRUE(game.is_playing());
        game.run_frames(1);
        EXPECT_LT(GameTime64, 0.1_fix) << "the screens and the loading are not game time";
    }
}

TEST_F(LevelEnd, FlyingThroughTheExitShowsTheBonusAndStartsTheNextLevel)
{
    MineBuilder mine = MineBuilder::corridor(4);
    mine.add_hostage(1);
    mine.add_trigger(2, SIDE_AHEAD, TRIGGER_EXIT);
    Difficulty_level = 0;
    start_in(mine);
    note_screens();

    game.input.hold(KEY_A);
    ASSERT_TRUE(game.run_until([] { return Current_level_num == 2; }));
    // The total fits 100 shields x 10, 100 energy x 5, 500 for the hostage and 1000 for a full
    // rescue: 1000 + 500 + 500 + 1000 = 3000.
    EXPECT_THAT(screens, Contains(AllOf(HasSubstr("Level1complete"), HasSubstr("Hostagebonus500"),
                                        HasSubstr("Totalbonus3000"))));
    EXPECT_EQ(me().hostages_rescued_total, 1);
    EXPECT_EQ(me().hostages_on_board, 0);
}

// Within one frame the ship crosses an exit that also opens a door, then a trigger that costs 40
// shields. The exit changes the level in the middle of that move, so the rest of the move must not
// reach the new mine, whose door has the same number.
TEST_F(LevelEnd, NothingThatTheShipCrossedWithAnExitActsOnTheNextLevel)
{
    for (const int exit : {TRIGGER_EXIT, TRIGGER_SECRET_EXIT}) {
        // Both levels have the same walls and triggers under the same numbers.
        MineBuilder mine = MineBuilder::corridor(6);
        const int door = mine.add_door(4, SIDE_AHEAD);
        mine.add_trigger(1, SIDE_AHEAD, exit | TRIGGER_CONTROL_DOORS, {{4, SIDE_AHEAD}});
        mine.level.triggers[mine.add_trigger(2, SIDE_AHEAD, TRIGGER_SHIELD_DAMAGE)].value = 40_fix;
        replace_level("level11.rkl", mine);
        replace_level(exit == TRIGGER_EXIT ? "level10.rkl" : "level21.rkl", mine);
        replace_level("levels2.rkl", mine);
        ASSERT_TRUE(game.start_level(exit == TRIGGER_EXIT ? 10 : 21));
        Control_center_destroyed = true;
        // Thirty seconds outlast the single frame below, so the level change comes from the
        // crossing and not from the countdown.
        Countdown_timer = 30_fix;

        ConsoleObject->physics_info.velocity = {0, 0, 3300_fix}; // three rooms in a frame
        game.run_frames(1);
        EXPECT_EQ(Current_level_num, exit == TRIGGER_EXIT ? 11 : -2);
        EXPECT_FALSE(Control_center_destroyed);
        EXPECT_EQ(me().shields, 100_fix);
        EXPECT_EQ(Walls[door].state, WALL_DOOR_CLOSED);
        EXPECT_EQ(ConsoleObject->segnum, 0);
    }
}

TEST_F(LevelEnd, TheBonusGrowsWithDifficultyAndIsNothingForACheat)
{
    Difficulty_level = 2;
    start_in();
    me().energy = 50.9_fix;
    me().hostages_level = me().hostages_on_board = 2;
    me().score = 3000;
    const LevelBonus bonus = level_bonus();
    // The amounts fit a factor of difficulty + 1, here 3: 100 shields x 10 x 3 = 3000, 50 energy x
    // 5 x 3 = 750 with the fraction dropped, 2 hostages x 500 x 3 = 3000. Skill is half the score
    // of 3000.
    EXPECT_EQ(std::tuple(bonus.shields, bonus.energy, bonus.hostages, bonus.full_rescue, bonus.skill, bonus.lives),
              std::tuple(3000, 750, 3000, std::optional(6000), 1500, std::optional<int>()));

    // Skill is cut down to hundreds, 1234 to 1200, and one hostage out of two earns no full
    // rescue.
    me().score = 1234;
    me().hostages_on_board = 1;
    Difficulty_level = 3;
    EXPECT_EQ(level_bonus().skill, 1200);
    EXPECT_FALSE(level_bonus().full_rescue);
    Difficulty_level = 1;
    EXPECT_EQ(level_bonus().skill, 0);

    cheats.enabled = true;
    finish_level();
    EXPECT_EQ(me().score, 1234);
}

TEST_F(LevelEnd, TheLastLevelEndsWithTheStoryThenTheBonusThenTheHighScores)
{
    ASSERT_TRUE(game.start_level(27));
    me().lives = 2;
    note_screens();
    finish_level();

    // The bonus must be recorded but not first, since the story precedes it. Two spare ships at
    // 10000 apiece make 20000.
    const auto bonus = std::ranges::find_if(
        screens, [](const auto& text) { return testing::Value(text, HasSubstr("Spareshipbonus20000")); });
    ASSERT_NE(bonus, screens.end());
    EXPECT_NE(bonus, screens.begin());
    EXPECT_FALSE(Game_wind);
    EXPECT_EQ(Game_mode, GM_GAME_OVER);
    EXPECT_THAT(shown_text(), HasSubstr(WholeGame::PILOT));
    EXPECT_TRUE(game.files.has("keldran.hi"));
}

TEST_F(LevelEnd, ADeathCostsAShipAndWhatItCarriedAndTheLastEndsTheGame)
{
    start_in();
    // Away from the start, so that segment 0 below proves that the new ship was put back there.
    move_object_to(*ConsoleObject, {0, 0, 60_fix});
    me().flags |= PLAYER_FLAGS_BLUE_KEY | PLAYER_FLAGS_QUAD_LASERS;
    me().laser_level = 2;
    blow_up_ship();

    for (const int key : {KEY_F3, KEY_F12})
        press(key);
    EXPECT_TRUE(Player_is_dead);
    press(KEY_X);
    EXPECT_FALSE(Player_is_dead);
    EXPECT_TRUE(game.is_playing());
    EXPECT_EQ(me().lives, 2);
    EXPECT_EQ(me().shields, 100_fix);
    EXPECT_EQ(me().laser_level, 0);
    EXPECT_EQ(me().flags, PLAYER_FLAGS_BLUE_KEY);
    EXPECT_EQ(ConsoleObject->segnum, 0);
    EXPECT_EQ(Viewer, ConsoleObject);

    blow_up_ship();
    game.input.click(10, 10);
    game.run_script();
    EXPECT_EQ(me().lives, 1);

    do_controlcen_destroyed_stuff(nullptr); // which does not save a player without ships
    blow_up_ship();
    press(KEY_X);
    // The third death uses up the last ship, so the game ends on level 1 instead of moving on to
    // level 2.
    EXPECT_FALSE(Game_wind);
    EXPECT_EQ(Current_level_num, 1);
    EXPECT_THAT(shown_text(), HasSubstr(WholeGame::PILOT));

    press(KEY_ESC);
    EXPECT_TRUE(game.start_level(1));
    EXPECT_GT(GameTime64, 0) << "the next game's clock runs";
}

TEST_F(LevelEnd, ACountdownThatRunsOutCostsAShipAndTheHostagesButEndsTheLevel)
{
    start_in();
    me().hostages_level = me().hostages_on_board = 2;
    me().laser_level = 3;
    do_controlcen_destroyed_stuff(nullptr);
    note_screens();

    ASSERT_TRUE(game.run_until([] { return Current_level_num == 2; }, 90));
    ASSERT_GE(screens.size(), 2u);
    EXPECT_THAT(screens[1], HasSubstr("Totalbonus0"));
    EXPECT_EQ(me().lives, 2);
    EXPECT_EQ(me().hostages_rescued_total, 0);
    EXPECT_EQ(me().laser_level, 0);
    EXPECT_EQ(me().shields, 100_fix);
    EXPECT_FALSE(Control_center_destroyed);
    EXPECT_TRUE(game.is_playing());
}

} // namespace
