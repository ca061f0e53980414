/*
 * Puts replacement bitmaps, sounds and robot data beside a level and checks what the loader takes
 * from them. The tests start from a small pig and known tables, write files that share the level's
 * base name, and load the custom data of that level. Loading for a level without such files brings
 * the original bitmaps and sounds back, while robot data stays changed. Damaged files must end in
 * an error that names them or leave consistent tables.
 */
#include "data_files.h"

#include "datagen/formats/rle_writer.h"
#include "game/assets/custom.h"
#include "game/assets/table_checks.h"
#include "game/assets/table_layout.h"
#include "support/fatal_error.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class CustomData : public DataFiles {
protected:
    CustomData()
    {
        // These counts set the limits that the tests probe: weapon 3 exists and weapon 4 does not,
        // and model 0 is the only model.
        original.N_polygon_models = original.N_robot_types = 1;
        original.N_weapon_types = 4;
        original.Polygon_models[0] = two_part_model(0).model;
        original.Robot_info[0].model_num = 0;
        load_pig({{plain_bitmap("rock", 1), plain_bitmap("fire", 2, 64, 64, 3)}, {{"beep", {1, 2}}}, {}}, original);
    }

    void load(std::string_view name, const Bytes& file)
    {
        files.write(name, file);
        load_custom_data("level07.rkl");
    }

    GameTables original;
};

TEST_F(CustomData, BitmapsOfEveryLayoutGoInAndComeBackOut)
{
    const Bytes large(320 * 576, 9);
    const Bytes coded = datagen::write_rle(Bytes(64, 8), 32).bytes;
    // Paged in first, so that the replacement meets a bitmap that is already in memory.
    pixels_of(1);
    // There are no bitmaps -1 and 1800, so both are passed over, and the entry after them still
    // goes in.
    load("level07.pg1", pog_file("KPOG", {{-1, "", 1, 1, {0}}, {1800, "", 1, 1, {0}}, {1, "", 320, 576, large}}));
    piggy_bitmap_page_out_all();
    EXPECT_EQ(pixels_of(1), large);
    EXPECT_EQ(GameBitmaps[1].w, 320);

    load("level07.qtx", pog_file("QPIG", {{0, "unknown", 1, 1, {0}}, {0, "ROCK", 32, 2, coded, BMF_RLE}}));
    EXPECT_EQ(pixels_of(1), Bytes(64, 8));
    // The unknown name must not fall back to bitmap 0.
    EXPECT_EQ(GameBitmaps[0].w, 64);

    const datagen::PigContents replacements{{plain_bitmap("fire", 7, 2, 2, 3)}, {{"none", {5}}, {"beep", {6}}}, {}};
    for (const Bytes& file : {datagen::write_pig_directory(replacements), datagen::write_pig({}, replacements)}) {
        load("level07.qtx", file);
        // The new file has no rock, so level07.pg1, still on disk from the first load, supplies
        // bitmap 1 again.
        EXPECT_EQ(pixels_of(1), large);
        EXPECT_EQ(pixels_of(2), Bytes(4, 7));
        EXPECT_THAT(samples_of(0), ElementsAre(6));
    }

    load_custom_data("level08.rkl");
    EXPECT_EQ(pixels_of(2), Bytes(4096, 2));
    EXPECT_EQ(pixels_of(1), Bytes(4096, 1));
    EXPECT_THAT(samples_of(0), ElementsAre(1, 2));
}

TEST_F(CustomData, ADamagedEntryEndsTheFileAndReplacesNothing)
{
    for (const PogEntry& damaged : {PogEntry{2, "", 64, 64, Bytes(10)}, PogEntry{2, "", 1, 1, {3, 0, 0, 0}, BMF_RLE}}) {
        // The entry before the damaged one stays in force, while bitmap 2 keeps its 64 * 64
        // original pixels.
        load("level07.pg1", pog_file("KPOG", {{1, "", 1, 1, {9}}, damaged}));
        EXPECT_THAT(pixels_of(1), ElementsAre(9));
        EXPECT_EQ(pixels_of(2), Bytes(4096, 2));
    }
}

TEST_F(CustomData, RobotFilesStayInForce)
{
    const polymodel model = two_part_model(1).model;
    // Robot 30 and model 85 are out of range. Robot 0 names model 50, which this same file brings.
    // Robot 1 names weapon 4, which does not exist and becomes 0.
    load("level07.hx1",
         RobotFile{{{30, robot_record(0, 0, 0)}, {0, robot_record(50, 3, 2)}, {1, robot_record(0, 4, 0)}},
                   {{599, {3, {1, 2, 3}}}},
                   {{85, model}, {50, model}},
                   {{209, 2}}}
             .bytes());
    load_custom_data("level08.rkl");

    const robot_info& robot = Robot_info[0];
    EXPECT_EQ(std::tuple(robot.model_num, robot.weapon_type, robot.n_guns), std::tuple(50, 3, 2));
    EXPECT_EQ(std::tuple(robot.score_value, robot.turn_time[0], robot.boss_flag), std::tuple(77, 5, 1));
    EXPECT_EQ(Robot_info[1].score_value, 77);
    EXPECT_EQ(Robot_info[1].weapon_type, 0);
    EXPECT_EQ(Robot_joints[599], (jointpos{3, {1, 2, 3}}));
    EXPECT_TRUE(Polygon_models[50] == model);
    EXPECT_EQ(Dying_modelnums[50], 0);
    EXPECT_EQ(Dead_modelnums[50], -1) << "there is no model 84";
    EXPECT_EQ(ObjBitmaps[209], 2);
}

TEST_F(CustomData, UnusableRobotEntriesAreSkipped)
{
    polymodel overrun = two_part_model(1).model;
    overrun.n_textures = 51;
    // Model 7 is in neither the tables nor the file, and bitmap 3 is beyond the two in the pig.
    load("level07.hx1", RobotFile{{{-1, robot_record(0, 0, 0)}, {0, robot_record(7, 0, 0)}, {0, robot_record(0, 0, 9)}},
                                  {{-1, {}}, {0, {10, {}}}},
                                  {{-1, two_part_model(1).model}, {0, overrun}},
                                  {{-1, 1}, {0, 3}}}
                            .bytes());
    EXPECT_TRUE(current_tables() == original);

    Bytes cut = RobotFile{.models = {{0, two_part_model(1).model}}}.bytes();
    // A file that lacks only its last 20 bytes must not leave half a model behind.
    cut.resize(cut.size() - 20);
    load("level07.hx1", cut);
    EXPECT_TRUE(current_tables() == original);
}

TEST_F(CustomData, NoDamageToAFileLeavesTheDataUnsound)
{
    const std::pair<const char*, Bytes> samples[] = {
        {"level07.pg1", pog_file("KPOG", {{1, "", 8, 2, datagen::write_rle(Bytes(16, 8), 8).bytes, BMF_RLE}})},
        {"level07.qtx", datagen::write_pig_directory({{plain_bitmap("rock", 7, 2, 2)}, {{"beep", {6}}}, {}})},
        {"level07.hx1",
         RobotFile{{{0, robot_record(0, 0, 1)}}, {{0, {}}}, {{0, two_part_model(1).model}}, {{0, 1}}}.bytes()}};
    for (const auto& sample : samples) {
        for_each_damaged(sample.second, [&](const Bytes& damaged) {
            const std::string error = fatal_message([&] { load(sample.first, damaged); });
            if (error.empty())
                EXPECT_EQ(tables_fault(), "");
            else
                EXPECT_THAT(error, HasSubstr(sample.first));
            // Reads the bitmap back, decoding it if it is coded, since a file may load and still
            // hold bad pixels.
            pixels_of(1);
            // Robot data outlasts the level, so the next damaged file would otherwise start from
            // changed tables.
            install_tables(original);
        });
        // The samples share the level's base name, so one left behind would be loaded along with
        // the next.
        std::filesystem::remove(files.path() / sample.first);
    }
}

} // namespace
