/*
 * Draws a robot while it morphs in and records which of its three pieces reach the screen, and in
 * what order. The pieces share one triangle and differ in their offsets, so pieces_drawn can name
 * each recorded draw by its x position. A morph has to be started and then advanced frame by frame
 * before the limbs show.
 */
#include "game/render/morph_object.h"

#include "datagen/formats/model_code_writer.h"
#include "game/world/robots/morph.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"
#include "support/test_world.h"

using datagen::ModelCode;

namespace {

constexpr g3_plane TOWARDS_EYE{{}, {0, 0, -1_fix}};

// A robot straight ahead, whose body and two limbs are the same triangle, to the left and right of each other.
class MorphDrawing : public WorldTest {
protected:
    MorphDrawing()
    {
        model.model_data = ModelCode()
                               .points({{0, 1_fix, 0}, {1_fix, 0, 0}, {-1_fix, 0, 0}})
                               .flat_polygon(TOWARDS_EYE, TEST_RED, {0, 1, 2})
                               .assemble()
                               .code;
        model.submodel_offsets = {{{}, {-5_fix, 0, 0}, {5_fix, 0, 0}}};
        // The left limb's plane faces away from the eye and the right one's faces it. That alone
        // decides the order, since both limbs are equally far away.
        model.submodel_norms = {{{}, {0, 0, 1_fix}, {0, 0, -1_fix}}};

        MineBuilder mine = MineBuilder::corridor(2);
        mine.add_robot(TEST_ROBOT_GUNNER, 1);
        start_test_level(mine.level);
        robot.orient = vmd_identity_matrix;
        g3_start_frame();
        g3_set_view_matrix({}, vmd_identity_matrix, 1_fix);
    }

    // L, B or R for each piece.
    std::string pieces_drawn()
    {
        gl.clear();
        draw_morph_object(robot, {1_fix, 1_fix, 1_fix});
        std::string pieces;
        for (const RecordedDraw& draw : gl.draws()) {
            const float x = draw.vertices[0].position.x;
            // The first vertex has x = 0 in the model, so it shows the piece's offset, which is
            // clearly beyond 1 on either side for the limbs.
            pieces += x < -1 ? 'L' : x > 1 ? 'R' : 'B';
        }
        return pieces;
    }

    TestScreen screen;
    GlRecording gl;
    polymodel& model = Polygon_models[TEST_MODEL_ROBOT];
    object& robot = Objects[1];
};

TEST_F(MorphDrawing, LimbsAppearWhenTheyBeginToGrowOrderedByTheirPlanes)
{
    EXPECT_EQ(pieces_drawn(), "") << "it has no slot";

    morph_start(robot);
    EXPECT_EQ(pieces_drawn(), "B");

    for (int frame = 0; frame < 16; ++frame)
        do_morph_frame(robot);
    // The right limb comes before the body and the left one after it.
    EXPECT_EQ(pieces_drawn(), "RBL");
}

} // namespace
