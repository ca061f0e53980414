/*
 * Checks the block in which the robots' state is saved: its layout, a round trip, and its
 * treatment of short or damaged input. The fixture starts a level with one boss and saves and
 * restores the global state through byte blocks in memory. Times are written relative to the game
 * clock, so a block can be restored at another clock time.
 */
#include "game/world/robots/ai_save.h"

#include "game/world/robots/ai_path.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/robots/boss.h"
#include "robot_test.h"

namespace {

constexpr std::size_t ROBOT_RECORD = 8 + 184; // that of object 1
// Eight bytes of header and 350 object records of 184 bytes come before the points, at 64408.
constexpr std::size_t POINTS = 8 + 350 * 184;
// The boss fields start at 104536 and take the last 52 bytes of the block.
constexpr std::size_t BOSS_FIELDS = POINTS + 40000 + 8 * 16;

class AiSave : public RobotTest {
protected:
    static Bytes save(std::endian order = std::endian::little)
    {
        ByteWriter out(order);
        EXPECT_TRUE(ai_save_state(out));
        return out.to_bytes();
    }

    static bool restore(const Bytes& block, std::endian order = std::endian::little)
    {
        ByteReader in(block, order);
        return ai_restore_state(in);
    }

    // Reads with the default byte order, so it is meant for blocks from save() without an
    // argument.
    static int field(const Bytes& block, std::size_t offset)
    {
        return ByteReader(ByteView(block).subspan(offset)).i32();
    }

    object& robot = start_with_robot(MineBuilder::corridor(4), TEST_ROBOT_BOSS, 3, AIB_NORMAL);
    ai_local& local = ai_local_of(robot);
};

TEST_F(AiSave, TimesAreStoredRelativeToTheClockAtTheirOffsets)
{
    GameTime64 = 20000_fix;
    local.next_action_time = 3_fix;
    local.time_player_seen = GameTime64 - 5_fix;
    Boss_cloak_end_time = GameTime64 + 2_fix;
    Boss_dying_start_time = GameTime64;
    Boss_been_hit = true;

    const Bytes block = save();
    ASSERT_EQ(block.size(), 104588U);
    // This one is a duration and is stored as it is, while the moments below have the clock taken
    // off.
    EXPECT_EQ(field(block, ROBOT_RECORD + 20), 3_fix);
    EXPECT_EQ(field(block, ROBOT_RECORD + 28), -5_fix);
    // A moment at 0 would be -20000, but this field stops at -18000.
    EXPECT_EQ(field(block, ROBOT_RECORD + 32), -18000_fix);
    EXPECT_EQ(field(block, ROBOT_RECORD + 36), -20000_fix) << "this one has no floor";
    EXPECT_EQ(field(block, BOSS_FIELDS + 4), 2_fix);
    EXPECT_EQ(field(block, BOSS_FIELDS + 12), 8_fix);
    EXPECT_EQ(field(block, BOSS_FIELDS + 32), -1) << "0 would mean that the boss is not dying";
    EXPECT_EQ(field(block, BOSS_FIELDS + 48), 1);
}

TEST_F(AiSave, AFightComesBackAsItWasInEitherByteOrder)
{
    create_awareness_event(ship(), AWARE_WEAPON_HIT);
    Boss_hit_this_frame = true;
    run_world(1_fix);
    create_path_to_player(robot, 10, true);
    // Leaves the robot's path alone at the front of the store, which the checks on Point_segs
    // below depend on.
    ai_path_garbage_collect();
    const Bytes original = save();
    const Bytes swapped = save(std::endian::big);
    const fix64 cloak_left = Boss_cloak_end_time - GameTime64;

    // The clock differs from that of the save, so the cloak's end must come out as the time that
    // was left.
    GameTime64 = 0;
    for (const auto& [block, order] : {std::pair(original, std::endian::little), {swapped, std::endian::big}}) {
        // Wipes what the block should bring back, so that nothing from before the save or from the
        // first pass can make the checks succeed.
        Point_segs = {};
        Ai_cloak_info = {};
        init_ai_objects();
        ASSERT_TRUE(restore(block, order));
        EXPECT_EQ(Boss_cloak_end_time, cloak_left);
        EXPECT_EQ(Point_segs_free_ptr, robot.ai_info.path_length);
        EXPECT_EQ(Point_segs[0].segnum, robot.segnum);
    }

    // The state now comes from the big-endian block and a clock at 0, and still gives the same
    // bytes.
    EXPECT_TRUE(save() == original);
}

TEST_F(AiSave, ShortInputAndOutputFail)
{
    Bytes block = save();
    block.pop_back();
    Overall_agitation = 42;
    EXPECT_FALSE(restore(block));
    // A block that is one byte short is refused before this value is overwritten.
    EXPECT_EQ(Overall_agitation, 42);

    ByteWriter out{std::span(block)};
    EXPECT_FALSE(ai_save_state(out));
}

TEST_F(AiSave, NumbersThatWouldIndexOutsideATableAreReplaced)
{
    create_path_to_player(robot, 10, true);
    Bytes block = save();
    block[ROBOT_RECORD] = 100;      // the awareness type
    block[ROBOT_RECORD + 7] = 0x7f; // the goal segment
    // In little-endian order this is the second-lowest byte, so segment 3 turns into 0x7f03, or
    // 32515, in a mine of four. One bad point costs the robot its whole path.
    block[POINTS + 1] = 0x7f;       // the segment of its path's first point

    ASSERT_TRUE(restore(block));
    EXPECT_EQ(local.player_awareness_type, AWARE_NONE);
    EXPECT_EQ(local.goal_segment, -1);
    EXPECT_TRUE(robot_path(robot).empty());
}

} // namespace
