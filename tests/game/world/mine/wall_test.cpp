/*
 * Tests how walls let things through, open, close and break. The fixture builds a corridor, tests
 * add walls or doors to it and then start the level, and knock acts as the ship touching a wall.
 * Doors advance while the world runs, by the times of their animation; a wall has two halves, one
 * in each room, which must change together. The later tests cover walls that are shot to pieces or
 * explode.
 */
#include "game/world/mine/wall.h"

#include "game/assets/clips.h"
#include "game/assets/piggy.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/assets/weapon_ids.h"
#include "game/state/player.h"
#include "game/world/mine/door.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/weapons/laser.h"
#include "support/fatal_error.h"
#include "support/heard_sounds.h"
#include "support/hud_messages.h"
#include "support/test_world.h"

namespace {

// Walls 0 and 1 stand between the first two rooms, where the ship is in the first.
class WallTest : public WorldTest {
protected:
    static int texture_ahead(int segnum) { return Segments[segnum].sides[SIDE_AHEAD].tmap_num; }
    static int texture_behind(int segnum) { return Segments[segnum].sides[SIDE_BEHIND].tmap_num; }
    static bool passable(int segnum) { return side_doorway(Segments[segnum], SIDE_AHEAD) & WID_FLY_FLAG; }

    static wall_hit_result knock(int segnum = 0, int playernum = 0)
    {
        // A hit without damage: it can open a door but does not wear down a wall.
        return wall_hit_process(Segments[segnum], SIDE_AHEAD, 0, playernum, ship());
    }

    HeardSounds heard;
    MineBuilder mine = MineBuilder::corridor(4);
};

using Door = WallTest;
using BlastableWall = WallTest;

constexpr int OPEN_SOUND = 140;
constexpr int CLOSE_SOUND = 141;

} // namespace

TEST_F(WallTest, LetsThroughWhatItsTypeStateAndTextureAllow)
{
    // Several rows carry a flag or state that belongs to another type, such as WALL_DOOR_OPENED on
    // a blastable wall. These must change nothing, so the row gives the same as a plain shut wall:
    // 2 over rock and 6 over the grate.
    const struct {
        wall_type type;
        int flags;
        wall_state state;
        int over_rock;
        int over_grate;
    } cases[] = {
        {WALL_OPEN, 0, WALL_DOOR_CLOSED, 5, 5},
        {WALL_ILLUSION, 0, WALL_DOOR_CLOSED, 3, 7},
        {WALL_ILLUSION, WALL_ILLUSION_OFF, WALL_DOOR_CLOSED, 5, 5},
        {WALL_BLASTABLE, WALL_DOOR_OPENED, WALL_DOOR_CLOSED, 2, 6},
        {WALL_BLASTABLE, WALL_BLASTED, WALL_DOOR_CLOSED, 7, 7},
        {WALL_DOOR, 0, WALL_DOOR_CLOSING, 2, 6},
        {WALL_DOOR, 0, WALL_DOOR_OPENING, 6, 6},
        {WALL_DOOR, WALL_DOOR_OPENED, WALL_DOOR_CLOSING, 7, 7},
        {WALL_CLOSED, 0, WALL_DOOR_OPENING, 2, 6},
    };
    mine.add_wall(0, SIDE_AHEAD, WALL_CLOSED);
    start_test_level(mine.level);
    side& s = Segments[0].sides[SIDE_AHEAD];
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Fields not named here go back to their defaults, so nothing is left over from the row
        // before.
        Walls[0] = {.type = c.type, .flags = static_cast<std::uint8_t>(c.flags), .state = c.state};
        s.tmap_num = TEST_TEXTURE_ROCK;
        EXPECT_EQ(wall_is_doorway(Segments[0], SIDE_AHEAD), c.over_rock);
        s.tmap_num = TEST_TEXTURE_GRATE;
        EXPECT_EQ(wall_is_doorway(Segments[0], SIDE_AHEAD), c.over_grate);
    }

    // Under an overlay, only holes that cut through both textures count.
    s.tmap_num2 = TEST_TEXTURE_GRATE | 0x4000;
    EXPECT_FALSE(check_transparency(Segments[0], SIDE_AHEAD));
    GameBitmaps[TEST_TEXTURE_GRATE].flags |= BMF_SUPER_TRANSPARENT;
    EXPECT_TRUE(check_transparency(Segments[0], SIDE_AHEAD));
}

TEST_F(Door, OpensWaitsFiveSecondsFromItsStartAndCloses)
{
    WallAnims[TEST_ANIM_DOOR].open_sound = OPEN_SOUND;
    WallAnims[TEST_ANIM_DOOR].close_sound = CLOSE_SOUND;
    mine.add_door(0, SIDE_AHEAD);
    start_test_level(mine.level);

    EXPECT_EQ(knock(), WALL_HIT_DOOR);
    EXPECT_EQ(heard.take(), std::vector{OPEN_SOUND});
    // The door runs through four pictures in one second, a quarter of a second each, so half a
    // second shows the third.
    run_world(0.5_fix);
    EXPECT_EQ(texture_ahead(0), TEST_TEXTURE_DOOR + 2);
    EXPECT_EQ(texture_behind(1), TEST_TEXTURE_DOOR + 2);
    EXPECT_FALSE(passable(0));
    run_world(0.25_fix);
    // The last picture is reached after 0.75 seconds, and from then on the door lets the ship
    // through.
    EXPECT_TRUE(passable(0));
    EXPECT_EQ(Walls[1].state, WALL_DOOR_WAITING);

    EXPECT_EQ(knock(), WALL_HIT_DOOR); // does not restart the wait
    // 0.5 + 0.25 + 4.25 makes exactly five seconds since the knock; one more step starts the
    // closing.
    run_world(4.25_fix);
    EXPECT_EQ(Walls[0].state, WALL_DOOR_WAITING);
    step_world();
    EXPECT_EQ(Walls[0].state, WALL_DOOR_CLOSING);

    run_world(0.25_fix);
    // While closing, the door still lets the ship through for the first quarter of a second, and
    // it is shut after 0.75.
    EXPECT_TRUE(passable(0));
    run_world(0.25_fix);
    EXPECT_FALSE(passable(0));
    run_world(0.25_fix);
    EXPECT_EQ(Walls[0].state, WALL_DOOR_CLOSED);
    EXPECT_EQ(Walls[1].state, WALL_DOOR_CLOSED);
    EXPECT_EQ(texture_behind(1), TEST_TEXTURE_DOOR);
    EXPECT_EQ(Num_open_doors, 0);
    // The second knock did not sound the opening again, so nothing but the closing is left.
    EXPECT_EQ(heard.take(), std::vector{CLOSE_SOUND});
}

TEST_F(Door, WaitsForAShipInTheDoorwayAndTurnsBackWhenHitWhileClosing)
{
    WallAnims[TEST_ANIM_DOOR].close_sound = CLOSE_SOUND;
    mine.add_door(0, SIDE_AHEAD);
    start_test_level(mine.level);
    knock();
    run_world(1_fix);
    // The doorway is at z = 10, so the ship is in the way first from one room and then from the
    // other.
    for (const fix z : {8_fix, 12_fix}) {
        move_object_to(ship(), {0, 0, z});
        run_world(6_fix);
        EXPECT_EQ(texture_ahead(0), TEST_TEXTURE_DOOR + 3);
    }
    EXPECT_EQ(heard.count(CLOSE_SOUND), 0);

    move_object_to(ship(), {0, 0, 20_fix});
    run_world(0.625_fix);
    EXPECT_EQ(heard.count(CLOSE_SOUND), 1);
    wall_open_door(Segments[1], SIDE_BEHIND);
    EXPECT_EQ(Num_open_doors, 1);
    // Turning back mirrors the time within the one-second animation: 1 - 0.625 = 0.375. The
    // picture does not jump, and the same entry in ActiveDoors goes on being used.
    EXPECT_EQ(ActiveDoors[0].time, 0.375_fix);
    // 0.375 + 0.375 = 0.75, the moment at which the last picture is reached.
    run_world(0.375_fix);
    EXPECT_TRUE(passable(0));
}

TEST_F(Door, MovesWithItsLinkedHalfAtTheSamePace)
{
    mine.add_door(0, SIDE_AHEAD);
    // The right side runs first, so walls has already grown when walls[0] is looked up; a
    // reference taken before the call could dangle.
    mine.level.walls[0].linked_wall = mine.add_door(2, SIDE_AHEAD);
    start_test_level(mine.level);

    knock();
    run_world(0.25_fix);
    EXPECT_EQ(texture_ahead(0), TEST_TEXTURE_DOOR + 1);
    EXPECT_EQ(texture_behind(3), TEST_TEXTURE_DOOR + 1);
    run_world(1_fix);
    EXPECT_TRUE(passable(2));
    run_world(5_fix);
    for (const wall& w : level_walls())
        EXPECT_EQ(w.state, WALL_DOOR_CLOSED);
    EXPECT_FALSE(passable(2));
}

TEST_F(Door, WithoutTheAutoFlagStaysOpenAndDoesNotHoldUpTheNext)
{
    mine.add_door(0, SIDE_AHEAD, WALL_KEY_NONE, 0);
    mine.add_door(1, SIDE_AHEAD, WALL_KEY_NONE, 0);
    start_test_level(mine.level);
    knock(0);
    knock(1);
    run_world(0.75_fix);
    // Both doors finish in the same run, so dropping the entry of the first must not make the loop
    // pass over the second.
    EXPECT_EQ(Num_open_doors, 0);
    run_world(10_fix);
    EXPECT_TRUE(passable(0) && passable(1));
    // Such a door has no waiting state; it stays as it was when its entry was dropped.
    EXPECT_EQ(Walls[0].state, WALL_DOOR_OPENING);
}

TEST_F(Door, OpensOnlyToTheLocalPlayerWithTheRightKey)
{
    mine.add_door(0, SIDE_AHEAD, WALL_KEY_RED);
    mine.add_door(1, SIDE_AHEAD, WALL_KEY_NONE, WALL_DOOR_LOCKED);
    mine.add_wall(2, SIDE_AHEAD, WALL_CLOSED);
    start_test_level(mine.level);

    local_player().flags = PLAYER_FLAGS_BLUE_KEY | PLAYER_FLAGS_GOLD_KEY;
    EXPECT_EQ(knock(0), WALL_HIT_LOCKED);
    local_player().flags |= PLAYER_FLAGS_RED_KEY;
    // Player 0 now has the key, but knocks by player 1 or by nobody are not his and do nothing
    // here, not even report a lock.
    EXPECT_EQ(knock(0, 1), WALL_HIT_NONE);
    EXPECT_EQ(knock(0, -1), WALL_HIT_NONE);
    EXPECT_EQ(knock(1), WALL_HIT_LOCKED);
    EXPECT_EQ(knock(2), WALL_HIT_NONE);
    // The side ahead of the last room has no wall record at all.
    EXPECT_EQ(knock(3), WALL_HIT_NONE);
    EXPECT_EQ(Num_open_doors, 0);

    EXPECT_EQ(knock(0), WALL_HIT_DOOR);
    // Nor does the lock of the second door matter here. With the red door that makes two in
    // motion.
    wall_toggle(1, SIDE_AHEAD); // a trigger needs no key
    EXPECT_EQ(Num_open_doors, 2);
}

TEST_F(Door, SaysWhyItStaysShutUnlessTheShipBacksIntoIt)
{
    mine.add_door(0, SIDE_AHEAD, WALL_KEY_RED);
    mine.add_door(1, SIDE_AHEAD, WALL_KEY_NONE, WALL_DOOR_LOCKED);
    start_test_level(mine.level);
    Text_string[TXT_RED] = "Red";
    Text_string[TXT_KEY_NEEDED] = "key needed";
    Text_string[TXT_DOOR_LOCKED] = "Locked";

    const auto messages_at_speed = [](fix speed) {
        // The doors lie ahead along +z, so a negative speed means that the ship is backing away
        // from them.
        ship().physics_info.velocity.z = speed;
        for (const int segnum : {0, 1})
            wall_hit_process(Segments[segnum], SIDE_AHEAD, 0, Player_num, ship());
        return take_hud_messages();
    };
    EXPECT_EQ(messages_at_speed(1_fix), (std::vector<std::string>{"Red key needed", "Locked"}));
    EXPECT_TRUE(messages_at_speed(-1_fix).empty());
}

TEST_F(Door, SurvivesFaultyAnimationsAndNumbers)
{
    WallAnims[3].num_frames = 2;    // and no time
    WallAnims[4].play_time = 1_fix; // and no frames
    // This door leaves out the auto flag, so that it stays open once it has opened.
    mine.level.walls[mine.add_door(0, SIDE_AHEAD, WALL_KEY_NONE, 0)].clip_num = 3;
    mine.level.walls[mine.add_door(1, SIDE_AHEAD)].clip_num = 4;
    mine.add_wall(2, SIDE_AHEAD, WALL_ILLUSION);
    start_test_level(mine.level);

    // In turn a door without pictures, a wall that is no door, and a side without a wall: none may
    // take up an entry.
    for (const int segnum : {1, 2, 3})
        wall_open_door(Segments[segnum], SIDE_AHEAD);
    // Segments run from 0 to 3 and sides from 0 to 5, so these three calls each go just past a
    // limit.
    wall_toggle(4, SIDE_AHEAD);
    wall_toggle(-1, SIDE_AHEAD);
    wall_toggle(0, 6);
    EXPECT_EQ(Num_open_doors, 0);

    knock();
    // An animation with pictures but no time is over in a single step.
    step_world();
    EXPECT_TRUE(passable(0));
}

TEST_F(Door, WithoutANeighbourMovesAlone)
{
    mine.add_door(0, SIDE_AHEAD);
    // The builder makes walls in pairs, so a single one at the closed end of the corridor is added
    // by hand. It copies a door and gets its own segment.
    mine.level.segments[3].sides[SIDE_AHEAD].wall_num = 2;
    mine.level.walls.push_back(mine.level.walls[0]);
    mine.level.walls[2].segnum = 3;
    start_test_level(mine.level);

    knock(3);
    // The -1 marks the missing back half, which must not be used as a wall number later on.
    EXPECT_EQ(ActiveDoors[0], (active_door{1, {2, 0}, {-1, 0}, 0}));
    run_world(1_fix);
    EXPECT_EQ(texture_ahead(3), TEST_TEXTURE_DOOR + 3);
    // Wall 0, from which the copy was made, has to be untouched.
    EXPECT_EQ(Walls[0], mine.level.walls[0]);
    run_world(5_fix);
    EXPECT_EQ(Num_open_doors, 0);
}

TEST_F(Door, StaysShutWhileFiftyOthersMove)
{
    // One door more than there are entries, plus a room behind the last one.
    mine = MineBuilder::corridor(MAX_DOORS + 2);
    for (int segnum = 0; segnum <= MAX_DOORS; ++segnum)
        mine.add_door(segnum, SIDE_AHEAD);
    start_test_level(mine.level);
    for (int segnum = 0; segnum <= MAX_DOORS; ++segnum)
        knock(segnum);
    EXPECT_EQ(Num_open_doors, MAX_DOORS);
    // Doors come in pairs of numbers, so this is the front half of the last door, the one that
    // found no free entry.
    EXPECT_EQ(Walls[2 * MAX_DOORS].state, WALL_DOOR_CLOSED);
}

TEST_F(Door, LetsAStuckFlareGoOutWhenItOpens)
{
    mine.add_wall(2, SIDE_AHEAD, WALL_OPEN); // wall 0 keeps no flares
    // The key keeps the flare itself from opening the door that it hits.
    mine.add_door(0, SIDE_AHEAD, WALL_KEY_BLUE);
    start_test_level(mine.level);
    run_world(2_fix);

    object& flare = Objects[Laser_create_new({0, 0, 1_fix}, {0, 0, 5_fix}, 0, 0, WEAPON_ID_FLARE, false)];
    // Set by hand, so that the flare is sure to stay on the door.
    flare.physics_info.flags |= PF_STICK;
    run_world(2_fix);
    ASSERT_EQ(count_objects(OBJ_WEAPON), 1);

    // The door is opened from its other side, and the flare in the first room has to notice that
    // too.
    wall_toggle(1, SIDE_BEHIND);
    run_world(0.375_fix);
    EXPECT_EQ(count_objects(OBJ_WEAPON), 0);
}

TEST_F(BlastableWall, ShowsItsDamageOnBothSidesAndGivesWayBelowOneFramesShare)
{
    mine.add_wall(0, SIDE_AHEAD, WALL_BLASTABLE);
    start_test_level(mine.level);

    const auto shoot = [](fix damage) { return wall_hit_process(Segments[0], SIDE_AHEAD, damage, -1, ship()); };
    for (const int frame : {0, 1, 2}) {
        // From 100 the strength falls to 75, 50 and 25. With four pictures the share of each is
        // 25, and at exactly 25 the wall still stands.
        EXPECT_EQ(shoot(25_fix), WALL_HIT_BLASTABLE);
        EXPECT_EQ(texture_behind(1), TEST_TEXTURE_BLASTABLE + frame);
    }
    EXPECT_EQ(Walls[1].hps, 25_fix);
    EXPECT_FALSE(passable(0));

    // One raw unit of damage is enough to bring it below the last share.
    shoot(1);
    EXPECT_EQ(texture_behind(1), TEST_TEXTURE_BLASTABLE + 3);
    EXPECT_EQ(side_doorway(Segments[1], SIDE_BEHIND), 7);
    shoot(10_fix);
    // A further hit of 10 takes nothing more from a wall that is already blasted.
    EXPECT_EQ(Walls[0].hps, -1);
}

TEST_F(BlastableWall, ThatExplodesOpensAfterThreeQuartersOfASecondAndSparesRobots)
{
    mine.level.walls[mine.add_wall(0, SIDE_AHEAD, WALL_BLASTABLE)].clip_num = TEST_ANIM_EXPLODING;
    const int robot = mine.add_robot(TEST_ROBOT_GUNNER, 0);
    // Moves the robot out of the ship's place, though still near enough to the blast to make its
    // spared shields mean something.
    mine.level.objects[robot].pos.x = 5_fix;
    start_test_level(mine.level);
    // The walls run without the rest of the world, so no fireball burns out and they can be
    // counted.
    const auto run_walls = [](int frames) {
        for (int i = 0; i < frames; ++i)
            do_exploding_wall_frame();
    };

    wall_destroy(Segments[0], SIDE_AHEAD);
    EXPECT_EQ(heard.take(), std::vector<int>{SOUND_EXPLOSION});
    // These 48 frames are three quarters of a second; the wall gives way in the next one, while
    // the fireballs go on to their total of 32.
    run_walls(48);
    EXPECT_FALSE(passable(0));
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 18); // 32 x (3/4) squared
    run_walls(1);
    EXPECT_TRUE(passable(0));
    run_walls(100);
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 32);
    EXPECT_LT(local_player().shields, 100_fix);
    EXPECT_EQ(Objects[robot].shields, TEST_ROBOT_STRENGTH);
}

TEST_F(BlastableWall, FallsAtOnceWhenTenAreExplodingAndThoseEndWithTheLevel)
{
    mine = MineBuilder::corridor(12);
    for (int segnum = 0; segnum < 11; ++segnum)
        mine.level.walls[mine.add_wall(segnum, SIDE_AHEAD, WALL_BLASTABLE)].clip_num = TEST_ANIM_EXPLODING;
    start_test_level(mine.level);
    // Ten walls fill the list of explosions. The eleventh, ahead of segment 10, finds no place and
    // opens without waiting.
    for (int segnum = 0; segnum < 11; ++segnum)
        wall_toggle(segnum, SIDE_AHEAD);
    EXPECT_FALSE(passable(9));
    EXPECT_TRUE(passable(10));

    // Starting the level again has to empty that list, or an old explosion would open wall 0 in
    // the new one.
    start_test_level(mine.level);
    run_world(1_fix);
    EXPECT_FALSE(passable(0));
}

TEST_F(WallTest, OfAnyOtherTypeCannotBeDestroyed)
{
    mine.add_door(0, SIDE_AHEAD);
    start_test_level(mine.level);
    // Only blastable walls may be destroyed; for a door the call ends in a fatal error, and the
    // test looks for this word as the message spells it.
    EXPECT_NE(fatal_message([] { wall_destroy(Segments[0], SIDE_AHEAD); }).find("indestructable"), std::string::npos);
}
