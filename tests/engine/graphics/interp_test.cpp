/*
 * Builds polygon-model code with ModelCode, runs it through the interpreter and checks the
 * recorded draws. The fixture sets up the view and lends the interpreter its point table, which
 * the model's instructions fill by slot number and its polygons then read. Its draw helper passes
 * the code through g3_model_fault first, because the drawing functions are meant for code which
 * that check accepts. The ModelCheck tests try the check alone, and the last test damages code
 * byte by byte to see that whatever the check lets through can be walked.
 */
#include "engine/graphics/interp.h"

#include "datagen/formats/model_code_writer.h"
#include "engine/graphics/canvas.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

using datagen::ModelCode;
using testing::ElementsAre;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;

// Both the size of the bitmap list and the limit given to g3_model_fault, so valid texture numbers
// are 0 and 1.
constexpr int TEXTURES = 2;
constexpr g3_plane TOWARDS_EYE{{}, {0, 0, -1_fix}};
constexpr g3_plane AWAY{{}, {0, 0, 1_fix}};
const std::vector<vms_vector> TRIANGLE{{0, 1_fix, 0}, {1_fix, 0, 0}, {-1_fix, 0, 0}}; // clockwise, so facing the eye
const std::vector<datagen::TexturedCorner> CORNERS{{0}, {1}, {2}};

// Loads no points, so the polygon uses whatever stands in slots 0 to 2. That is enough for tests
// that look at colours alone.
ModelCode flat(int color, const g3_plane& plane = TOWARDS_EYE)
{
    return ModelCode().flat_polygon(plane, color, {0, 1, 2});
}

// Uses every instruction.
Bytes sampler()
{
    // The arm loads slots 3 to 5, but its polygon reads slots 0 to 2, which the parent filled.
    // Glow 1 lies past the single glow that the damage test supplies, so that case is walked too.
    const ModelCode arm = ModelCode().points_at(3, TRIANGLE).glow(1).textured_polygon(TOWARDS_EYE, 1, CORNERS);
    return ModelCode()
        .points(TRIANGLE)
        .sort(TOWARDS_EYE, flat(TEST_RED), ModelCode().rod(0, {}, 100, {0, 1_fix, 0}, 100))
        .submodel(1, {1_fix, 0, 0}, arm)
        .assemble()
        .code;
}

// The model stands 10 units ahead of the eye, on a square canvas.
class Interpreter : public testing::Test {
protected:
    // The members are built before this body runs, so the square canvas is already current when
    // the frame starts.
    Interpreter()
    {
        g3_start_frame();
        g3_set_view_matrix({0, 0, -10_fix}, vmd_identity_matrix, 1_fix);
        g3_set_interp_points(points);
    }

    // The light has half red and full green and blue, so the red channel tells lit polygons from
    // unlit ones: a flat TEST_RED polygon still comes out as 1. Clearing the recording first
    // leaves just this model's draws.
    void draw(const ModelCode& model, std::vector<vms_angvec> angles = {}, std::vector<fix> glows = {})
    {
        const Bytes code = model.assemble().code;
        ASSERT_EQ(g3_model_fault({code}, TEXTURES), "");
        gl.clear();
        g3_draw_polygon_model({code}, bitmaps, angles, {0.5_fix, 1_fix, 1_fix}, glows);
    }

    // Of each polygon's first corner.
    std::vector<float> reds() const
    {
        std::vector<float> values;
        for (const RecordedDraw& drawn : gl.draws())
            values.push_back(drawn.vertices[0].color.r);
        return values;
    }

    TestScreen screen;
    GlRecording gl;
    gr_canvas square = gr_create_sub_canvas(grd_curscreen->canvas, 0, 0, 400, 400);
    // Declared after the canvas it refers to, so it is destroyed first.
    CanvasScope scope{square};
    std::array<g3_point, MAX_MODEL_POINTS> points;
    std::array<gr_bm, TEXTURES> textures{gr_create_bitmap(4, 4), gr_create_bitmap(4, 4)};
    std::array<const gr_bm*, TEXTURES> bitmaps{&textures[0], &textures[1]};
};

TEST_F(Interpreter, FormatIsPinnedByHand)
{
    // A fix is written low half first: the pair 0, ONE is 1 and the pair 0x4000, 0 is 0.25. The
    // sort's offsets count bytes from its own start: 32 for the instruction and 4 for the end
    // after it make 36, and the rod's 36 with its end make 76. A polygon with an even number of
    // corners gets one word of padding.
    constexpr int ONE = 1; // in the high half of a fix
    // clang-format off
    const std::vector<int> words{
        1, 3, 0, 0, 0, ONE, 0, 0, 0, ONE, 0, 0, 0, 0, 0, -ONE, 0, 0, 0, 0,          // three points
        4, 0, 0, 0, 0, 0, 0, -ONE, 0, 0, 0, 0, 0, 0, 36, 76,                        // sort: normal, point, front, back
        0, 0,                                                                       // end
        5, 1, 0, 0, 0, ONE, 0, 0, 0x4000, 0, 0, 0, 0, 0, 0, 0, 0x2000, 0,           // front: a rod
        0, 0,                                                                       // end
        8, 0,                                                                       // back: glow 0
        3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -ONE, 0, 0, 1, 2, 2, 0,              // a quad with texture 0, padded
        0, 0, 0, 0, 0, 0, 0, ONE, 0x8000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // its texture coordinates
        0, 0,                                                                       // end
    };
    // clang-format on
    ByteWriter by_hand;
    for (const int word : words)
        by_hand.i16(word);
    // The rod's words hold the point (0, 1, 0) followed by 0.25, which is the width of the other
    // end. The vertex checks below confirm it: at y = 1 the rod reaches x = 0.125.
    const ModelCode model = ModelCode().points(TRIANGLE).sort(
        TOWARDS_EYE, ModelCode().rod(1, {}, 0.25_fix, {0, 1_fix, 0}, 0.125_fix),
        ModelCode().glow(0).textured_polygon(TOWARDS_EYE, 0, {{0}, {1, 1_fix, 0.5_fix}, {2}, {2}}));
    EXPECT_EQ(model.assemble().code, by_hand.to_bytes());

    draw(model);
    ASSERT_EQ(gl.draws().size(), 2U);
    const RecordedDraw& quad = gl.draws()[0];
    EXPECT_TRUE(quad.uses(textures[0]));
    const GlVertex corner = quad.vertices.at(1);
    // GL looks along negative z, so a point 10 units ahead of the eye has z = -10.
    EXPECT_THAT((std::array{corner.position.x, corner.position.z, corner.u, corner.v}), ElementsAre(1, -10, 1, 0.5));
    const RecordedDraw& rod = gl.draws()[1];
    EXPECT_TRUE(rod.uses(textures[1]));
    EXPECT_EQ(rod.vertices[1].position.y, 1);
    EXPECT_NEAR(rod.vertices[1].position.x, 0.125, 0.001);
    EXPECT_NEAR(rod.vertices[2].position.x, 0.25, 0.001);
    EXPECT_EQ(rod.vertices[0].color.r, 1);
}

TEST_F(Interpreter, NearSideIsDrawnLastAndAvertedPolygonsNotAtAll)
{
    // With the plane facing the eye the first branch is the near one and is drawn last; with the
    // plane averted the order swaps. The averted polygon at the front of the model leaves no draw.
    draw(flat(TEST_RED, AWAY).sort(TOWARDS_EYE, flat(TEST_RED), flat(TEST_BLUE)));
    EXPECT_THAT(reds(), ElementsAre(0, 1));
    draw(ModelCode().sort(AWAY, flat(TEST_RED), flat(TEST_BLUE)));
    EXPECT_THAT(reds(), ElementsAre(1, 0));
}

TEST_F(Interpreter, LightFollowsTheAngleAndAGlowLightsTheNextPolygonDrawn)
{
    // The plane's point is moved one unit sideways so that the eye lies just in front of it.
    // Through the origin the polygon would be exactly edge-on.
    const g3_plane edge_on{{1_fix, 0, 0}, {-1_fix, 0, 0}};
    const ModelCode model = ModelCode()
                                .glow(0)
                                .textured_polygon(AWAY, 0, CORNERS)
                                .textured_polygon(TOWARDS_EYE, 0, CORNERS)
                                .textured_polygon(edge_on, 0, CORNERS)
                                .glow(0)
                                .submodel(0, {}, ModelCode().textured_polygon(TOWARDS_EYE, 0, CORNERS));
    draw(model, {}, {0.75_fix});
    // The averted polygon does not use up the glow, so the next one gets 0.75. The glow is then
    // spent, and the edge-on polygon gets a quarter of the red light: 0.5 / 4 = 0.125. The second
    // glow does not carry into the submodel, which is lit by its angle.
    EXPECT_THAT(reds(), ElementsAre(0.75, 0.125, 0.5));
    draw(model);
    // With no glow values given, the polygon falls back to light by angle.
    EXPECT_THAT(reds(), ElementsAre(0.5, 0.125, 0.5));
}

TEST_F(Interpreter, SubmodelTurnsAboutItsOrigin)
{
    const ModelCode arm = ModelCode().points_at(5, TRIANGLE).flat_polygon(TOWARDS_EYE, 0, {5, 6, 7});
    const ModelCode model = ModelCode().submodel(1, {3_fix, 0, 0}, arm);
    const auto tip = [&] {
        const GlPosition position = gl.draws().at(0).vertices[0].position;
        return std::array{position.x, position.y};
    };
    draw(model);
    EXPECT_THAT(tip(), ElementsAre(3, 1));
    // Entry 1 belongs to the submodel. Half a turn takes the tip from 1 above the origin at x = 3
    // to 1 below it.
    draw(model, {{}, {.b = HALF_TURN}});
    EXPECT_THAT(tip(), Pointwise(FloatNear(0.001F), {3, -1}));
}

TEST_F(Interpreter, MaterialisingModelIsDrawnInTrianglesFromTheCallersPoints)
{
    // The fan's middle triangle is folded over.
    const std::vector<vms_vector> moving{{}, {0, 2_fix, 0}, {2_fix, 0, 0}, {2_fix, 2_fix, 0}, {2_fix, -2_fix, 0}};
    const Bytes code = ModelCode()
                           .points_at(3, std::vector<vms_vector>(5))
                           .flat_polygon(AWAY, TEST_RED, {3, 4, 5})
                           .textured_polygon(AWAY, 1, {{3}, {4}, {5}, {6, 0.25_fix}, {7, 1_fix}})
                           .submodel(0, {}, ModelCode().points(TRIANGLE).flat_polygon(TOWARDS_EYE, TEST_RED, {0, 1, 2}))
                           .assemble()
                           .code;
    g3_draw_morphing_model({code}, bitmaps, {}, FULL_LIGHT, moving);

    ASSERT_EQ(gl.draws().size(), 4U);
    // The main body's flat polygon is drawn in palette entry 55 instead of its own colour. The
    // submodel keeps its own points and its red.
    EXPECT_EQ(gl.draws()[0].vertices[0].color.r, ogl_color(gr_palette, 55).r);
    EXPECT_EQ(gl.draws()[0].vertices[1].position.y, 2);
    EXPECT_EQ(gl.draws()[2].vertices[1].u, 0.25);
    EXPECT_EQ(gl.draws()[2].vertices[2].position.y, -2);
    EXPECT_EQ(gl.draws()[3].vertices[0].position.y, 1);
    EXPECT_EQ(gl.draws()[3].vertices[0].color.r, 1);
}

TEST_F(Interpreter, ColorIsThatOfTheLastVisibleBranch)
{
    const auto color_of = [](const ModelCode& model) { return g3_poly_get_color({model.assemble().code}); };
    EXPECT_EQ(color_of(flat(7).flat_polygon(AWAY, 8, {0, 1, 2})), 7);
    EXPECT_EQ(color_of(flat(7).sort(AWAY, flat(8), flat(9))), 9);
    // The branch walked last decides even when nothing in it is visible: the result is 0, neither
    // the 9 of the other branch nor the earlier 7.
    EXPECT_EQ(color_of(flat(7).sort(TOWARDS_EYE, flat(8, AWAY), flat(9))), 0);
    EXPECT_EQ(color_of(flat(7).submodel(0, {}, flat(8))), 8);
}

TEST_F(Interpreter, PreparationFindsPaletteColorsAndTheHighestTexture)
{
    const auto model = [](int red, int blue) {
        const ModelCode skin = ModelCode().textured_polygon(AWAY, 3, CORNERS).textured_polygon(AWAY, 1, CORNERS);
        return ModelCode().sort(AWAY, flat(red), skin).submodel(0, {}, flat(blue)).assemble().code;
    };
    // Colours start as 15-bit values, five bits each for red, green and blue, and are replaced in
    // the code itself by palette indexes.
    Bytes code = model(0x7C00, 0x001F);
    EXPECT_EQ(g3_init_polygon_model(code), 3);
    EXPECT_EQ(code, model(TEST_RED, TEST_BLUE));
    code = flat(0).assemble().code;
    EXPECT_EQ(g3_init_polygon_model(code), -1);
}

TEST(ModelCheck, NamesWhatIsWrong)
{
    ModelCode nested;
    // Builds the deepest nesting that is allowed; the first case below wraps it once more.
    for (int depth = 0; depth < MAX_SUBMODEL_NESTING; ++depth)
        nested = ModelCode().submodel(depth, {}, nested);
    EXPECT_EQ(g3_model_fault({nested.assemble().code}, 0), "");

    const std::pair<ModelCode, const char*> cases[] = {
        {ModelCode().submodel(0, {}, nested), "nested"},
        {ModelCode().submodel(10, {}, {}), "angle"},
        {ModelCode().points_at(998, TRIANGLE), "slot"},
        {ModelCode().flat_polygon(AWAY, 0, {0, 1}), "corners"},
        {ModelCode().flat_polygon(AWAY, 0, std::vector<int>(26)), "corners"},
        {ModelCode().flat_polygon(AWAY, 0, {0, 1, 1000}), "point number"},
        {ModelCode().textured_polygon(AWAY, TEXTURES, CORNERS), "texture"},
        {ModelCode().rod(-1, {}, 0, {}, 0), "texture"},
        {ModelCode().glow(MAX_MODEL_GLOWS), "glow"},
    };
    for (const auto& [model, fault] : cases)
        EXPECT_THAT(g3_model_fault({model.assemble().code}, TEXTURES), HasSubstr(fault));
}

TEST(ModelCheck, RefusesWalksThatWouldNotEnd)
{
    const auto sort_nodes = [](int count, int offset) {
        ByteWriter out;
        for (int i = 0; i < count; ++i) {
            // A node is 2 + 26 + 2 + 2 = 32 bytes. Offset 0 makes both branches lead back to the
            // node itself. With offset 32 both lead to the next node, so the walk at least doubles
            // at every step: 60 nodes give over 2^60 visits, although no loop exists.
            out.u16(PMOP_SORTNORM);
            out.fill(26);
            out.i16(offset);
            out.i16(offset);
        }
        out.u32(PMOP_END);
        return out.to_bytes();
    };
    EXPECT_NE(g3_model_fault({sort_nodes(1, 0)}, 0), "");
    EXPECT_NE(g3_model_fault({sort_nodes(60, 32)}, 0), "");
}

// The sanitizers have the last word here.
TEST_F(Interpreter, DamagedCodeIsRefusedOrSafeToWalk)
{
    const Bytes good = sampler();
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The last two bytes are padding after an end opcode, so code cut short by one or two
        // bytes is still complete and is left out.
        if (at + 2 < good.size()) {
            EXPECT_NE(g3_model_fault({Bytes(good.data(), good.data() + at)}, TEXTURES), "") << at;
        }
        for (const std::uint8_t value : {0, 1, 3, 7, 9, 0x7F, 0xFF}) {
            Bytes code = good;
            code[at] = value;
            if (!g3_model_fault({code}, TEXTURES).empty())
                continue;
            g3_draw_polygon_model({code}, bitmaps, {}, FULL_LIGHT, std::array{1_fix});
            g3_draw_morphing_model({code}, bitmaps, {}, FULL_LIGHT, TRIANGLE);
            g3_poly_get_color({code});
            // Comes last because it changes the code it is given.
            g3_init_polygon_model(code);
        }
    }
}

} // namespace
