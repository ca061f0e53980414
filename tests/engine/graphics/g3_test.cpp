/*
 * Follows points through the 3D pipeline: a view is set from a canvas, an eye and an orientation,
 * points are rotated into it and given clipping codes, then projected to the screen. Further tests
 * nest instances inside the view and draw a rod, whose vertices are read from recorded GL calls.
 * View matrix, position and scale are global state, so each test begins by calling start.
 */
#include "engine/graphics/g3.h"

#include "engine/graphics/canvas.h"
#include "support/gl_recording.h"
#include "support/printers.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

namespace {

// Looks along +x.
constexpr vms_matrix TURNED_RIGHT{{0, 0, -1_fix}, {0, 1_fix, 0}, {1_fix, 0, 0}};

class Pipeline : public testing::Test {
protected:
    // The sub-canvas must be current while the view is set, because the scale comes from its
    // shape. It goes out of scope on return, and the tests work with the view that was set.
    static void start(int w, int h, fix zoom = FIX_ONE, vms_vector eye = {}, vms_matrix orient = vmd_identity_matrix)
    {
        gr_canvas canvas = gr_create_sub_canvas(grd_curscreen->canvas, 0, 0, w, h);
        const CanvasScope scope(canvas);
        g3_start_frame();
        g3_set_view_matrix(eye, orient, zoom);
    }

    static g3_point rotated(const vms_vector& position)
    {
        g3_point point;
        g3_rotate_point(point, position);
        return point;
    }

    TestScreen screen;
};

TEST_F(Pipeline, ScaleFollowsCanvasShapeAndZoom)
{
    // The longer side of the canvas is scaled down, as in 480 / 640 = 0.75. A zoom above 1 divides
    // x and y, and one below 1 multiplies z, so no scale exceeds 1.
    const struct {
        int w, h;
        fix zoom;
        vms_vector scale;
    } cases[] = {
        {640, 480, 1_fix, {0.75_fix, 1_fix, 1_fix}},
        {400, 400, 1_fix, {1_fix, 1_fix, 1_fix}},
        {200, 400, 0.5_fix, {1_fix, 0.5_fix, 0.5_fix}},
        {640, 480, 2_fix, {0.375_fix, 0.5_fix, 1_fix}},
    };
    for (const auto& c : cases) {
        start(c.w, c.h, c.zoom);
        EXPECT_EQ(Matrix_scale, c.scale);
        EXPECT_EQ(rotated({1_fix, 1_fix, 1_fix}).position(), c.scale);
    }
}

TEST_F(Pipeline, PointsGetCodesAndScreenPositions)
{
    start(400, 400);
    // The centre is (200, 200) and y grows downward: (4, 2, 4) lands at 200 + 200 * 4/4 = 400 and
    // 200 - 200 * 2/4 = 100. Being exactly on the right edge sets no code. A point behind the eye
    // is not projected at all, and so has neither flag.
    const struct {
        vms_vector position;
        int codes, flags;
        fix sx, sy;
    } cases[] = {
        {{4_fix, 2_fix, 4_fix}, 0, PNT_PROJECTED, 400_fix, 100_fix},
        {{-8_fix, -6_fix, 4_fix}, CC_LEFT | CC_BOTTOM, PNT_PROJECTED, -200_fix, 500_fix},
        {{0, 0, 0}, 0, PNT_OVERFLOW, 0, 0},
        {{200_fix, 2_fix, 1_fix}, CC_RIGHT | CC_TOP, PNT_OVERFLOW, 0, 0},
        {{0, 0, -1}, CC_BEHIND | CC_LEFT | CC_RIGHT | CC_BOTTOM | CC_TOP, 0, 0, 0},
        {{1, 0, 1}, 0, PNT_OVERFLOW, 0, 0}, // it would fit, but the low word raises the bound to 1
    };
    for (const auto& c : cases) {
        g3_point point = rotated(c.position);
        g3_project_point(point);
        EXPECT_THAT((std::array<int, 4>{point.codes, point.flags, point.sx, point.sy}),
                    testing::ElementsAre(c.codes, c.flags, c.sx, c.sy))
            << c.position;
    }
}

TEST_F(Pipeline, OffsetsAndDepthAgreeWithATurnedView)
{
    start(400, 400, 1_fix, {1_fix, 0, 0}, TURNED_RIGHT);
    g3_point point = rotated({11_fix, 0, 0});
    g3_project_point(point);
    // The turned view's right is -z, so moving 20 along +z gives x = -20 at depth 10, past the
    // left edge. The point is both source and destination, and its projected flag is cleared
    // because the old screen position no longer holds.
    EXPECT_EQ(g3_add_delta_vec(point, point, g3_rotate_delta_vec({0, 0, 20_fix})), CC_LEFT);
    EXPECT_EQ(point.position(), (vms_vector{-20_fix, 0, 10_fix}));
    EXPECT_EQ(point.flags, 0);
    EXPECT_EQ(g3_calc_point_depth({11_fix, 3_fix, 20_fix}), 10_fix);
}

TEST_F(Pipeline, InstancesComposeAndUnwind)
{
    start(640, 480);
    const vms_matrix view = View_matrix;
    g3_start_instance_matrix({0, 0, 10_fix}, &TURNED_RIGHT);
    g3_start_instance_angles({0, 1_fix, 3_fix}, nullptr);
    // The inner instance moves the point to (2, 1, 4), the outer turns that to (4, 1, -2) and
    // moves it to (4, 1, 8), and the 640 by 480 canvas scales x by 0.75.
    EXPECT_EQ(rotated({2_fix, 0, 1_fix}).position(), (vms_vector{3_fix, 1_fix, 8_fix}));
    // Seen from inside both instances the eye is at (10, -1, -3). It is in front of the first
    // face, but exactly in the plane of the second, which does not count as facing.
    EXPECT_TRUE(g3_check_normal_facing({}, {1_fix, 0, 0}));
    EXPECT_FALSE(g3_check_normal_facing({10_fix, 0, 0}, {1_fix, 0, 0}));
    g3_done_instance();
    g3_done_instance();
    EXPECT_EQ(View_matrix, view);
    EXPECT_EQ(View_position, vmd_zero_vector);
}

TEST_F(Pipeline, RodIsAQuadAcrossTheLineOfSight)
{
    start(400, 400);
    const gr_bm texture = gr_create_bitmap(4, 4);
    GlRecording gl;
    // At depth 8 the view reaches 8 to each side, so both ends at x = -20 are off the left and
    // nothing is drawn.
    EXPECT_FALSE(g3_draw_rod_tmap(texture, rotated({-20_fix, 0, 8_fix}), 1_fix, rotated({-20_fix, 1_fix, 8_fix}), 1_fix,
                                  FULL_LIGHT));
    EXPECT_TRUE(
        g3_draw_rod_tmap(texture, rotated({0, -4_fix, 8_fix}), 2_fix, rotated({0, 0, 8_fix}), 1_fix, FULL_LIGHT));

    ASSERT_EQ(gl.draws().size(), 1U);
    std::vector<std::array<float, 4>> corners;
    for (const GlVertex& vertex : gl.draws()[0].vertices)
        corners.push_back({vertex.position.x, vertex.position.y, vertex.u * 128, vertex.v * 128});
    // The rod runs up y and is seen along z, so its width goes along x: 1 each way at the top, 2
    // at the bottom. The texture is inset by 1/128 at its edges.
    const std::vector<std::array<float, 4>> expected{
        {-1, 0, 1, 1}, {1, 0, 127, 1}, {2, -4, 127, 127}, {-2, -4, 1, 127}};
    EXPECT_EQ(corners, expected);
}

} // namespace
