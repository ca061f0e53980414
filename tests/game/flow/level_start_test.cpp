/*
 * Checks how a level begins: the ship's equipment, the refusal of unplayable levels, the start
 * positions of network games and the checksum of the mine. The LevelStart tests run the game with
 * its windows, while the others load a built corridor or fill Segments by hand. Game_mode has to
 * be set before a corridor is loaded, because the starts are sorted by it.
 */
#include "engine/platform/timer.h"
#include "flow_fixture.h"
#include "game/assets/mission.h"
#include "game/flow/level_load.h"
#include "game/flow/level_start.h"
#include "game/flow/start_positions.h"
#include "game/persist/pilot.h"
#include "game/state/game_clock.h"
#include "game/state/netgame.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

using testing::Contains;
using testing::HasSubstr;

namespace {

using LevelStart = FlowTest;

TEST_F(LevelStart, ANewGameFromTheMenuPutsAFreshShipInLevelOne)
{
    game.input.press(KEY_ENTER).wait(2).press(KEY_END).press(KEY_ENTER); // new game, the hardest
    game.run_script();
    ASSERT_TRUE(game.is_playing());

    EXPECT_EQ(Current_level_num, 1);
    EXPECT_EQ(me().lives, 3);
    EXPECT_EQ(me().energy, 100_fix);
    EXPECT_EQ(me().shields, 100_fix);
    EXPECT_EQ(me().secondary_ammo[CONCUSSION_INDEX], 3);
    EXPECT_EQ(me().num_robots_level, count_objects(OBJ_ROBOT));
    EXPECT_GT(me().num_robots_level, 0);
    EXPECT_EQ(count_objects(OBJ_PLAYER), 1);
    EXPECT_EQ(count_objects(OBJ_COOP), 0);
}

TEST_F(LevelStart, TheNextLevelTopsTheShipUpAndTakesKeysAndTheLevelsTime)
{
    Difficulty_level = 0;
    start_in();
    // 3599 + 2 = 3601 seconds: one hour is carried into hours_level and about one second stays in
    // time_level.
    me().time_level = me().time_total = 3599_fix;
    game.run_seconds(2);
    EXPECT_EQ(me().hours_level, 1);
    EXPECT_LT(me().time_level, 2_fix);

    me().energy = 130_fix;
    me().shields = 40_fix;
    me().secondary_ammo[CONCUSSION_INDEX] = 2;
    me().flags = PLAYER_FLAGS_RED_KEY | PLAYER_FLAGS_CLOAKED | PLAYER_FLAGS_QUAD_LASERS;
    ASSERT_TRUE(StartNewLevel(2));

    // Topping up raises what is low and takes nothing away, so the surplus of 130 stays.
    EXPECT_EQ(me().energy, 130_fix);
    EXPECT_EQ(me().shields, 100_fix);
    // Difficulty 0 raises the 2 missiles to 7, whereas the hardest game grants 3.
    EXPECT_EQ(me().secondary_ammo[CONCUSSION_INDEX], 7);
    EXPECT_EQ(me().flags, PLAYER_FLAGS_QUAD_LASERS);
    EXPECT_EQ(me().hours_level, 0);
    EXPECT_EQ(me().hours_total, 1);
    EXPECT_EQ(get_highest_level(), 2);
}

TEST_F(LevelStart, ALevelThatCannotBePlayedIsReportedAndLeavesTheMenu)
{
    Bytes cut_short = datagen::write_level(MineBuilder::corridor(4).level);
    cut_short.resize(cut_short.size() / 2);
    game.files.write("level01.rkl", cut_short);
    MineBuilder no_start = MineBuilder::corridor(2);
    // A coop start in place of the corridor's own leaves a single player with nowhere to begin.
    no_start.level.objects[0] = datagen::coop_object(4_fix, 0, vmd_zero_vector);
    replace_level("level02.rkl", no_start);

    const WindowId menu = window_get_front();
    note_screens();
    const std::pair<int, const char*> CASES[] = {
        {1, "level01.rkl"}, {2, "nostartposition"}, {0, "nolevel0"}, {28, "nolevel28"}, {-4, "nolevel-4"}};
    // Levels 1 to 27 and -1 to -3 can be played, so 0, 28 and -4 lie just outside.
    for (const auto& [level, complaint] : CASES) {
        EXPECT_FALSE(game.start_level(level));
        EXPECT_THAT(screens, Contains(HasSubstr(complaint)));
        EXPECT_EQ(window_get_front(), menu);
        EXPECT_EQ(Game_mode, GM_GAME_OVER);
    }

    // In the middle of a game, that ends the game.
    ASSERT_TRUE(game.start_level(3));
    // Level 1 is still the file cut in half, so this change of level fails.
    game.call([] { StartNewLevel(1); });
    EXPECT_FALSE(Game_wind);
    EXPECT_EQ(window_get_front(), menu);
}

class StartPositions : public WorldTest {
protected:
    // A start of this type in each segment after the first, which has the builder's own.
    static void load_corridor(int length, const std::function<object_type(int segnum)>& type_in)
    {
        MineBuilder mine = MineBuilder::corridor(length);
        for (int segnum = 1; segnum < length; ++segnum) {
            if (type_in(segnum) == OBJ_PLAYER)
                mine.add_object(datagen::player_object(4_fix, segnum, mine.center(segnum)));
            else if (type_in(segnum) == OBJ_COOP)
                mine.add_object(datagen::coop_object(4_fix, segnum, mine.center(segnum)));
        }
        load_test_level(mine.level);
        // Has to follow the loading, since it picks from the objects just loaded and leaves the
        // kept starts in Player_init.
        gameseq_init_network_players();
    }

    static std::vector<int> start_segments()
    {
        std::vector<int> segments;
        segments.reserve(NumNetPlayerPositions);
        for (int i = 0; i < NumNetPlayerPositions; ++i)
            segments.push_back(Player_init[i].segnum);
        return segments;
    }
};

TEST_F(StartPositions, EachKindOfGameKeepsItsOwnAndNoMoreThanEight)
{
    const auto coop_in_first_two = [](int segnum) { return segnum <= 2 ? OBJ_COOP : OBJ_PLAYER; };

    Game_mode = GM_NETWORK | GM_MULTI_COOP;
    load_corridor(14, coop_in_first_two);
    // The coop game keeps the starts in 1 and 2 and also the first one, although that is a player
    // start. The three end up as OBJ_PLAYER.
    EXPECT_THAT(start_segments(), testing::ElementsAre(0, 1, 2));
    EXPECT_EQ(count_objects(OBJ_PLAYER), 3);

    Game_mode = GM_NETWORK;
    load_corridor(14, coop_in_first_two);
    // Twelve starts suit this mode, in segment 0 and 3 to 13. The first eight stay, and the
    // objects of the rest are removed, the coop ones too.
    EXPECT_THAT(start_segments(), testing::ElementsAre(0, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(count_objects(OBJ_PLAYER) + count_objects(OBJ_COOP), 8);
    EXPECT_EQ(Objects[Players[7].objnum].id, 7);
}

TEST_F(StartPositions, ARandomOneIsAwayFromTheOthersUnlessItWasPreviewed)
{
    FakeClock clock;
    Game_mode = GM_NETWORK;
    load_corridor(30, [](int segnum) { return segnum == 29 ? OBJ_PLAYER : OBJ_NONE; });
    N_players = 2; // the other stays at the far end

    // With the other player at 29, a draw that ignored him would very likely land there under one
    // of twenty seeds.
    for (int life = 0; life < 20; ++life) {
        clock.now_ms += 137; // which seeds the draw
        timer_update();
        InitPlayerPosition(true);
        EXPECT_EQ(ship().segnum, 0);
    }

    // With previews the chosen point 1 is taken as it is, although the other player is there.
    Netgame.SpawnStyle = SPAWN_STYLE_PREVIEW;
    Dead_player_camera = &ship();
    previewed_spawn_point = 1;
    InitPlayerPosition(true);
    EXPECT_EQ(ship().segnum, 29);
    EXPECT_EQ(Dead_player_camera, nullptr);
}

TEST(MineChecksum, RunsOverEveryFieldInTheAgreedOrder)
{
    Num_segments = 0;
    EXPECT_EQ(netmisc_calc_checksum(), 0);

    // A blank segment is 520 bytes. Bytes of 255 change nothing, which leaves the 1 that begins each side of 80.
    Num_segments = 1;
    Segments[0] = {};
    // A byte at position p is part of 520 - p running sums. The six ones sit at 0, 80, 160, 240,
    // 320 and 400, which gives 1920, and 1920 % 255 = 135. The high part is the plain sum, 6.
    constexpr int SUM_OF_SUMS = 520 + 440 + 360 + 280 + 200 + 120;
    EXPECT_EQ(netmisc_calc_checksum(), 6 * 256 + SUM_OF_SUMS % 255);

    Segments[0].sides[1].tmap_num2 = 2; // at byte 86
    Segments[0].static_light = 0x300;   // the 3 is at byte 515
    // The 2 adds 2 x 434 = 868 and the 3 adds 3 x 5 = 15, so 1920 grows to 2803, which leaves 253.
    // The plain sum is 6 + 2 + 3 = 11. A field at another position would get another weight.
    EXPECT_EQ(netmisc_calc_checksum(), 11 * 256 + (SUM_OF_SUMS + 2 * (520 - 86) + 3 * (520 - 515)) % 255);
}

} // namespace
