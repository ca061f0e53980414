/*
 * Checks that the mine's records keep their stored form and that bad ones are caught. A shared
 * helper writes and reads back the different kinds in both byte orders, fixed byte lists pin down
 * where the fields lie, and the validators then run against a loaded level, because what counts as
 * a valid number depends on how many walls and segments it has.
 */
#include "game/world/mine/mine_records.h"

#include "support/test_world.h"

namespace {

using MineRecords = WorldTest;

template <typename Record>
void expect_round_trip(const Record& record, std::size_t size, void (*write)(const Record&, ByteWriter&),
                       void (*read)(std::span<Record>, ByteReader&))
{
    for (const std::endian order : {std::endian::little, std::endian::big}) {
        ByteWriter out(order);
        write(record, out);
        // The second copy is the one compared at the end: if the first read took too few or too
        // many bytes, records[1] would start in the wrong place.
        write(record, out);
        EXPECT_EQ(out.size(), 2 * size);

        std::array<Record, 2> records;
        ByteReader in(out.view(), order);
        read(records, in);
        EXPECT_TRUE(in.ok() && in.at_end());
        EXPECT_EQ(records[1], record);
    }
}

} // namespace

TEST_F(MineRecords, HaveTheirStoredSizesAndSurviveEitherByteOrder)
{
    expect_round_trip<wall>({300, 4, 50_fix, -1, WALL_DOOR, 0x12, WALL_DOOR_CLOSING, -1, 7, WALL_KEY_RED}, 24,
                            wall_write, wall_read_n_swap);
    expect_round_trip<active_door>({2, {1, 2}, {3, -1}, 1.5_fix}, 16, active_door_write, active_door_read_n_swap);
    expect_round_trip<trigger>({1, 0x208, 5_fix, -3, -1, 2, {600, 7}, {4, 5}}, 54, trigger_write, trigger_read_n_swap);
    expect_round_trip<control_center_triggers>({2, {600, 7}, {4, 5}}, 42, control_center_triggers_write,
                                               control_center_triggers_read_n_swap);
    expect_round_trip<fuelcen>({4, 300, 1, 2, 3, 5_fix, 6_fix, -1, 7_fix, {8, 9, -10}}, 40, fuelcen_write,
                               fuelcen_read_n_swap);
    expect_round_trip<matcen_info>({0x80000101, 500_fix, 5_fix, 300, 2}, 16, matcen_info_write,
                                   matcen_info_read_n_swap);
}

TEST_F(MineRecords, AreReadFromTheirPlacesInALevel)
{
    const Bytes stored_wall{1, 1, 0, 0, 4, 0, 0, 0, 0, 0, 100, 0, 9, 0, 0, 0, 2, 0x10, 3, 0xFF, 6, 8, 0xAA, 0xAA};
    ByteReader in(stored_wall);
    EXPECT_EQ(wall_read(in), (wall{257, 4, 100_fix, 9, WALL_DOOR, WALL_DOOR_AUTO, WALL_DOOR_CLOSING, -1, 6, 8}));

    // Four extra bytes, the 0xAA ones, follow the first field here and must be skipped for the
    // next field to read 1.
    const Bytes later_maker{5, 0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 4, 0};
    in = ByteReader(later_maker);
    EXPECT_EQ(matcen_info_read(in, 26), (matcen_info{5, 1, 2, 3, 4}));

    // The count of 99 is cut to MAX_WALLS_PER_LINK, the room there is for links.
    Bytes stored_trigger{1, 8, 1, 2, 0, 0, 0, 3, 0, 0, 0, 4, 99, 0, 7};
    stored_trigger.resize(54);
    // Ten segments of two bytes each start at offset 14, so the first side is at 14 + 20 = 34.
    stored_trigger[34] = 5;
    in = ByteReader(stored_trigger);
    EXPECT_EQ(trigger_read(in), (trigger{1, 0x108, 2, 3, 4, MAX_WALLS_PER_LINK, {7}, {5}}));
}

TEST_F(MineRecords, ThatPointOutsideTheLevelAreRepairedOrRefused)
{
    MineBuilder mine = MineBuilder::corridor(2);
    mine.add_trigger(0, SIDE_AHEAD, 0);
    load_test_level(mine.level);

    wall astray{.linked_wall = 2, .trigger = -2, .clip_num = 30};
    EXPECT_TRUE(validate_wall(astray));
    EXPECT_EQ(astray, wall{});
    // A wall without a real segment and side cannot be repaired: the segments here are 0 and 1,
    // and sides run from 0 to 5.
    for (wall nowhere : {wall{.segnum = 2}, wall{.segnum = -1}, wall{.sidenum = 6}})
        EXPECT_FALSE(validate_wall(nowhere));

    // With a part count of 1 the 99s are not looked at, and -1 is allowed as a back wall.
    EXPECT_TRUE(validate_active_door({1, {1, 99}, {-1, 99}, 0}, Num_walls));
    // In turn: no parts, too many parts, a second front wall that does not exist, no front wall, a
    // bad back wall and a negative time.
    for (const active_door& door : {active_door{0}, {3}, {2, {0, 2}}, {1, {-1}}, {1, {0}, {-2}}, {1, {0}, {1}, -1}})
        EXPECT_FALSE(validate_active_door(door, Num_walls));
}
