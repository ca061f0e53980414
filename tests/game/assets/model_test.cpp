/*
 * Checks loading model files, drawing models with their textures, and the fatal errors for bad
 * files. ModelFile writes one model file at a time and loads it for a robot, which receives the
 * guns and joint positions. ModelDrawing instead puts finished models and bitmaps into a pig file,
 * loads that into the global tables and records the GL draws to see which bitmaps were used.
 */
#include "data_files.h"

#include "datagen/formats/model_code_writer.h"
#include "engine/graphics/g3.h"
#include "game/assets/gamedata.h"
#include "game/assets/model_file.h"
#include "game/assets/polyobj.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/printers.h"
#include "support/test_screen.h"

using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class ModelFile : public DataFiles {
protected:
    // Returns an empty string on success, otherwise the fatal message. The models, the joint count
    // and the robot are reset first, so repeated loads in one test do not add up and the joint
    // offsets start from 0.
    std::string load(const Bytes& file, const char* name = "m.qof")
    {
        files.write(name, file);
        init_polygon_models();
        N_robot_joints = 0;
        robot = {};
        return fatal_message([&] { load_polygon_model(name, 1, 0, &robot); });
    }

    robot_info robot;
};

TEST_F(ModelFile, EveryVersionGivesTheRobotItsGuns)
{
    for (const int version : {6, 7, 8}) {
        datagen::ModelFile file = two_part_model(1);
        file.version = version;
        file.guns.push_back({0, {1, 2, 3}, {}});
        ByteWriter out;
        out.bytes(write_model_file(file));
        // An unknown chunk must be passed over by its size. The text holds zero bytes, so its
        // length is given: 4 for the tag, 4 for the size of 2, "hi", and 3 bytes too few to begin
        // another chunk.
        out.bytes(bytes_of(std::string_view("NOTE\2\0\0\0hi...", 13)));
        ASSERT_EQ(load(out.to_bytes()), "") << version;
        EXPECT_EQ(robot.n_guns, 2);
        EXPECT_EQ(robot.gun_points[1], (vms_vector{1, 2, 3}));
        EXPECT_EQ(Robot_joints[robot.anim_states[0][AS_FIRE].offset], (jointpos{1, {100, 200, 300}}));
    }
}

TEST_F(ModelFile, TheNewestVersionSkipsWhatAChunkHasBeyondItsFields)
{
    Bytes file = write_model_file(two_part_model(1));
    // Byte 10 is the low byte of the first chunk's size, after 4 bytes of ID, 2 of version and 4
    // of tag. The chunk's data starts at 14 and its fields take 32 bytes, so the three extra bytes
    // go in behind them. Version 7, set through byte 4, does not skip them and reads on from the
    // wrong place.
    file[10] += 3;
    file.insert(file.begin() + 14 + 32, 3, 'x');
    EXPECT_EQ(load(file), "");
    file[4] = 7;
    EXPECT_THAT(load(file), HasSubstr("<m.qof>"));
}

TEST_F(ModelFile, FaultsAreFatalAndNameTheFile)
{
    const Bytes sound = write_model_file(two_part_model(1));
    EXPECT_EQ(load({'Q', 'S', 'P', 'X', 8, 0}), "Error: Bad ID in model file <m.qof>");
    EXPECT_EQ(load({'Q', 'S', 'P', 'O', 9, 0}), "Error: Bad version (9) in model file <m.qof>");
    EXPECT_THAT(load(sound, "too-long1.qof"), HasSubstr("name is too long"));
    // These bytes are zeros and hold no valid ID either, so the message shows that the size is
    // checked first.
    EXPECT_THAT(load(Bytes(32769)), HasSubstr("too large"));
    EXPECT_EQ(fatal_message([] { read_model_guns("none.qof"); }), "Error: Can't open file <none.qof>");

    datagen::ModelFile armed = two_part_model(1);
    load(write_model_file(armed));
    // The gun sits on a submodel that is fine for a robot, but read_model_guns() does not accept
    // it. The five default guns below likewise load for a robot and are refused only here.
    EXPECT_EQ(fatal_message([] { read_model_guns("m.qof"); }), "Error: Invalid gun submodel in file <m.qof>");
    armed.guns.assign(5, {});
    EXPECT_EQ(load(write_model_file(armed)), "");
    EXPECT_THAT(fatal_message([] { read_model_guns("m.qof"); }), HasSubstr("gun count 5"));

    for_each_damaged(sound, [&](const Bytes& damaged) { EXPECT_THAT(load(damaged), AnyOf("", HasSubstr("<m.qof>"))); });
}

// Models 0, 1 and 2 have radius 2, and bitmaps 1, 2 and 3.
class ModelDrawing : public DataFiles {
protected:
    ModelDrawing()
    {
        tables.N_polygon_models = 3;
        for (int i = 0; i < 3; ++i) {
            contents.bitmaps.push_back(plain_bitmap("skin", i + 1, 64, 64, i));
            tables.Polygon_models[i] = two_part_model(1).model;
            // Model i reaches its bitmap in steps: first texture i, pointer i, object bitmap i,
            // bitmap i + 1. Numbers start at 1 because bitmap 0 is the placeholder.
            tables.Polygon_models[i].first_texture = tables.ObjBitmapPtrs[i] = i;
            tables.ObjBitmaps[i] = i + 1;
        }
    }

    // Draws the model straight ahead at the given depth and returns the bitmap used by each
    // textured draw, in drawing order. Load the pig first.
    std::vector<int> bitmaps_drawn(fix depth, int flags = 0, std::span<const bitmap_index> replacements = {})
    {
        const GlRecording recording;
        g3_start_frame();
        g3_set_view_matrix({}, vmd_identity_matrix, 1_fix);
        draw_polygon_model({0, 0, depth}, vmd_identity_matrix, {}, 0, flags, FULL_LIGHT, {}, replacements);
        g3_end_frame();
        std::vector<int> drawn;
        for (const RecordedDraw& draw : recording.draws())
            for (int i = 1; i <= 3; ++i)
                if (draw.uses(GameBitmaps[i]))
                    drawn.push_back(i);
        return drawn;
    }

    TestScreen screen{480, 480};
    GameTables tables;
    datagen::PigContents contents;
};

TEST_F(ModelDrawing, SimplerModelsTakeOverWithDistanceButNotForDebris)
{
    // simpler_model is one more than the model's number, so that 0 can mean none. Here model 0
    // leads to 1, and 1 to 2.
    tables.Polygon_models[0].simpler_model = 2;
    tables.Polygon_models[1].simpler_model = 3;
    load_pig(contents, tables);
    EXPECT_THAT(bitmaps_drawn(70_fix), ElementsAre(1));
    EXPECT_THAT(bitmaps_drawn(150_fix), ElementsAre(2));
    EXPECT_THAT(bitmaps_drawn(290_fix), ElementsAre(3));
    // Flags pick single submodels, and then the detailed model stays at any of these depths. The
    // second submodel alone uses none of the bitmaps.
    EXPECT_THAT(bitmaps_drawn(290_fix, 0b01), ElementsAre(1));
    EXPECT_THAT(bitmaps_drawn(290_fix, 0b10), ElementsAre());
    EXPECT_THAT(bitmaps_drawn(70_fix, 0, std::array<bitmap_index, 1>{3}), ElementsAre(3));

    // The model now names itself as its simpler one, and its radius of 0 gives no distance to stop
    // at. Drawing must still come to an end.
    Polygon_models[0].rad = 0;
    Polygon_models[0].simpler_model = 1;
    EXPECT_THAT(bitmaps_drawn(70_fix), ElementsAre(1));
}

TEST_F(ModelDrawing, APictureStandsOffByTheModelsRadius)
{
    load_pig(contents, tables);
    const auto depth_at_radius = [](fix radius) {
        Polygon_models[0].rad = radius;
        const GlRecording recording;
        // GL looks along negative z, so the sign is turned to get a distance.
        draw_model_picture(0, {});
        return -recording.draws().back().vertices.front().position.z;
    };
    // Distances of 12 and 6, shortened by the zoom of 9/16.
    EXPECT_NEAR(depth_at_radius(5_fix) - depth_at_radius(0), 3.375, 0.001);
    // Radius 5 gives 12, or 2.4 for each unit, so 2.5 gives 6. Radius 0 gets the same 6, where the
    // proportion would give 0.
    EXPECT_FLOAT_EQ(depth_at_radius(2.5_fix), depth_at_radius(0));
}

TEST_F(ModelDrawing, TexturesLostToAFullCacheArePagedInAgain)
{
    // A sound that overlaps the bitmaps leaves the cache room for two of them.
    contents.sounds.push_back({"filler", Bytes(4096)});
    tables.Polygon_models[0] = two_part_model(2).model;
    Bytes pig = datagen::write_pig(tables, contents);
    pig.resize(pig.size() - 4096);
    // The cut removes the sound's own bytes. The last 4 bytes before the three bitmaps are the
    // sound's offset, and 0 puts it on top of the first bitmap. The cache gets 3 * 4096 bytes less
    // the sound's 4096.
    std::fill_n(pig.end() - 3 * 4096 - 4, 4, 0);
    write_pig(pig);
    gamedata_init();
    piggy_bitmap_page_in(3);

    // Bitmap 3 already fills half of the cache. Bitmap 1 takes the rest, and bitmap 2 forces a
    // flush that loses bitmap 1 again, so the preparation has to go back for it before it hands
    // out pointers.
    const std::span<const gr_bm* const> textures = prepare_model_drawing(Polygon_models[0]);
    ASSERT_EQ(GameBitmaps[3].flags, BMF_PAGED_OUT);
    EXPECT_EQ(textures[0]->flags | textures[1]->flags, 0);
    EXPECT_EQ(textures[0]->data[0], 1);
    EXPECT_EQ(textures[1]->data[0], 2);
}

} // namespace
