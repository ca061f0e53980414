/*
 * Draws bitmaps, polygons, billboards, circles, the reticle and the statistics on a test screen,
 * and checks the recorded GL calls. The recording lists each polygon or picture as a draw of its
 * own, while its call counts tell how many were really sent together, so order and batching are
 * checked separately. Blending, alpha threshold, special rendering and configuration are global,
 * so tests that change them for one step often put them back. Where calls are counted, textures
 * are usually uploaded first and the recording cleared.
 */
#include "engine/graphics/blit.h"
#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::FloatNear;

// The three points are the same corner, so the triangle has no area; it is enough for recording
// vertices and state. Just the first entry of uvls and of light is filled in and the rest are
// zero, which is why tests look at vertex 0.
class Drawing : public testing::Test {
protected:
    // Needs at least one recorded draw.
    const GlVertex& last_vertex(int index = 0) const { return gl.draws().back().vertices.at(index); }

    TestScreen screen;
    GlRecording gl;
    gr_bm texture = gr_create_bitmap(6, 4);
    const g3_point corner{1_fix, 2_fix, 3_fix};
    const std::array<const g3_point*, 3> points{&corner, &corner, &corner};
    const std::array<g3_uvl, 3> uvls{{{0.25_fix, 0.125_fix}}};
    const std::array<g3_lrgb, 3> light{{{0.5_fix, 0.25_fix, 0}}};
};

TEST_F(Drawing, BitmapsTakeTheirSizeFromThemselvesTheCanvasOrTheCaller)
{
    gr_canvas window = gr_create_sub_canvas(grd_curscreen->canvas, 100, 50, 40, 30);
    const CanvasScope scope(window);
    gr_settransblend(20, CANVAS_BLEND_NORMAL);
    gr_bitmap(2, 4, texture);
    gr_bitmap(-6, 0, texture);
    show_fullscr(texture);
    gr_bm_bitblt(3, 9, 10, 10, 1, 1, texture, window.bitmap);
    ogl_ubitmapm_cs(0, 0, 20, 10, texture, TEST_RED, 2_fix);

    std::vector<ScreenRect> areas;
    for (const RecordedDraw& draw : gl.draws())
        areas.push_back(draw.bounds());
    // Four areas come from five calls, as the picture at x = -6 ends where the window begins. The
    // copy is cut to the 3 rows that a 4-row texture has below row 1. The last call divides
    // everything by its scale of 2, the window's corner included: 100 becomes 50 and a width of 20
    // becomes 10.
    EXPECT_EQ(areas,
              (std::vector<ScreenRect>{{102, 54, 108, 58}, {100, 50, 140, 80}, {110, 60, 113, 63}, {50, 25, 60, 30}}));
    EXPECT_THAT(last_vertex().color, FieldsAre(1, 0, 0, 1));
    EXPECT_EQ(gl.calls()["glDeleteTextures"], 1) << "the copy keeps no texture";

    show_fullscr(gr_create_bitmap(2000, 2000));
    EXPECT_EQ(gl.uploads.back().w, 64) << "a picture larger than the screen is shrunk first";
}

TEST_F(Drawing, APictureWithAWindowIsDrawnInFourBoxesAroundIt)
{
    // The hole spans columns 20 to 49 and rows 10 to 29, leaving a border on every side and thus
    // four boxes.
    gr_bm picture = gr_create_bitmap(64, 40);
    std::fill_n(picture.data, 64 * 40, TEST_RED);
    for (int y = 10; y < 30; ++y)
        std::fill_n(picture.data + y * 64 + 20, 30, TRANSPARENT_COLOR);
    gr_set_transparent(picture, true);
    ogl_ubitmapm_cs_screen_around_hole(picture, BITMAP_NO_TINT);
    EXPECT_EQ(gl.calls()["glScissor"], 4);
    ASSERT_EQ(gl.draws().size(), 4U);
    EXPECT_EQ(gl.draws().back().bounds(), (ScreenRect{0, 0, 640, 480})) << "the same quad each time";

    gl.clear();
    // The hole must be looked for again on each call: the bitmap is the same object, but its
    // pixels have changed.
    std::fill_n(picture.data, 64 * 40, TEST_RED);
    ogl_ubitmapm_cs_screen_around_hole(picture, BITMAP_NO_TINT);
    EXPECT_EQ(gl.draws().size(), 1U) << "the same bitmap, its window painted over";
}

TEST_F(Drawing, OverlaysTurnInQuartersAndUnlitBitmapsIgnoreTheLight)
{
    gr_bm overlay = gr_create_bitmap(2, 2);
    gr_set_bitmap_flags(overlay, BMF_NO_LIGHTING);
    // Each step turns (u, v) into (1 - v, u): 0.25, 0.125 becomes 0.875, 0.25, then 0.75, 0.875,
    // and so on.
    const std::array<std::pair<float, float>, 4> expected{{{0.25, 0.125}, {0.875, 0.25}, {0.75, 0.875}, {0.125, 0.75}}};
    for (int orientation = 0; orientation < 4; ++orientation) {
        g3_draw_tmap_2(points, uvls, light, texture, overlay, orientation);
        EXPECT_EQ(std::pair(last_vertex().u, last_vertex().v), expected[orientation]);
    }
    EXPECT_THAT(last_vertex().color, FieldsAre(1, 1, 1, 1));
    // Each call records the base and then the overlay, so after four calls 6 is the last base and
    // 7 its overlay. The base keeps its light while the overlay is white. Depth changes sign on
    // its way to GL.
    EXPECT_TRUE(gl.draws()[7].uses(overlay));
    EXPECT_TRUE(gl.draws()[6].uses(texture));
    EXPECT_THAT(gl.draws()[6].vertices[0], FieldsAre(FieldsAre(1, 2, -3), FieldsAre(0.5, 0.25, 0, 1), 0.25, 0.125));
}

TEST_F(Drawing, FadeAppliesToPolygonsButNotLinesAndCloakingIsBlack)
{
    gr_settransblend(11, CANVAS_BLEND_ADD_ALPHA);
    g3_draw_poly(points);
    EXPECT_FLOAT_EQ(last_vertex().color.a, 2.0F / 3);
    EXPECT_EQ(gl.draws().back().blend_destination, GL_ONE);
    g3_draw_line(corner, corner);
    EXPECT_EQ(last_vertex().color.a, 1);

    gr_settransblend(16, CANVAS_BLEND_NORMAL);
    // The flat renderer ignores the texture and the light, leaving black at the alpha of the fade.
    // It stays in force until replaced, so the normal one is put back at once.
    g3_set_special_render(draw_tmap_flat);
    g3_draw_tmap(points, uvls, light, texture);
    g3_set_special_render(draw_tmap);
    EXPECT_THAT(last_vertex().color, FieldsAre(0, 0, 0, 0.5));
    EXPECT_EQ(gl.draws().back().texture, 0U);
}

TEST_F(Drawing, PolygonsUnderTheSameStateAreSentInOneDraw)
{
    // Uploads the texture, so that the call list checked below holds nothing but the draw.
    g3_draw_tmap(points, uvls, light, texture);
    gl.clear();
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
    // The fifth corner is left at zero; the number of vertices is what matters.
    const std::array<g3_point, 5> corners{{{0, 0, 1_fix}, {1_fix, 0, 1_fix}, {2_fix, 0, 1_fix}, {3_fix, 0, 1_fix}}};
    const std::array<g3_uvl, 5> five_uvls{};
    const std::array<g3_lrgb, 5> five_lights{};
    g3_draw_tmap(std::array{&corners[0], &corners[1], &corners[2], &corners[3], &corners[4]}, five_uvls, five_lights,
                 texture);
    g3_draw_tmap(points, uvls, light, texture);
    // A polygon of five corners and one of three share a single call, yet remain two entries in
    // the recording.
    EXPECT_THAT(gl.calls(), ElementsAre(FieldsAre("glDrawElements", 1)));
    ASSERT_EQ(gl.draws().size(), 2U);
    EXPECT_EQ(gl.draws()[0].vertices.size(), 5U);
    EXPECT_EQ(gl.draws()[0].vertices[3].position.x, 3);
    EXPECT_EQ(gl.draws()[1].vertices.size(), 3U);

    gl.clear();
    g3_draw_tmap(points, uvls, light, texture);
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD);
    g3_draw_tmap(points, uvls, light, texture);
    ASSERT_EQ(gl.draws().size(), 2U);
    EXPECT_EQ(gl.draws()[0].blend_destination, GL_ONE_MINUS_SRC_ALPHA) << "the first is drawn before the change";
    EXPECT_EQ(gl.draws()[1].blend_destination, GL_ONE);
}

// Pictures side by side cannot meet, so those under one texture go together; one that may touch another keeps its
// place. The pictures are 6 pixels wide.
TEST_F(Drawing, PolygonsThatCannotMeetAreDrawnByTextureAndTheRestInOrder)
{
    const gr_bm other = gr_create_bitmap(6, 4);
    // Draws the pictures from left to right as listed, and returns the order in which they were
    // sent: the left edge of each, then a for the fixture's texture or b for the other.
    const auto order = [&](std::initializer_list<std::pair<int, const gr_bm*>> pictures) {
        gl.clear();
        for (const auto& [x, bm] : pictures)
            gr_bitmap(x, 0, *bm);
        std::string drawn;
        for (const RecordedDraw& draw : gl.draws())
            drawn += std::to_string(draw.bounds().left) + (draw.uses(texture) ? "a " : "b ");
        return drawn;
    };
    order({{0, &texture}, {20, &other}}); // uploads both
    // None of the four meet, so the two textures alternate in the request but take one call each.
    EXPECT_EQ(order({{0, &texture}, {20, &other}, {40, &texture}, {60, &other}}), "0a 40a 20b 60b ");
    EXPECT_EQ(gl.calls()["glDrawElements"], 2);
    // The picture at 20 ends at 26. One at 22 overlaps it and must come after; one at 28 is still
    // too near. At 31 the gap is 5 pixels, so it may move ahead and join the picture at 0.
    EXPECT_EQ(order({{0, &texture}, {20, &other}, {22, &texture}}), "0a 20b 22a ");
    EXPECT_EQ(order({{0, &texture}, {20, &other}, {28, &texture}}), "0a 20b 28a ") << "two pixels apart may still meet";
    EXPECT_EQ(order({{0, &texture}, {20, &other}, {31, &texture}}), "0a 31a 20b ");

    ogl_set_alpha_threshold(DEFAULT_ALPHA_THRESHOLD);
    gl.clear();
    g3_draw_tmap(points, uvls, light, texture);
    // State is compared when polygons are batched, not when it is set, so a round trip between two
    // polygons does not split them.
    ogl_set_alpha_threshold(0.5F);
    ogl_set_alpha_threshold(DEFAULT_ALPHA_THRESHOLD);
    g3_draw_tmap(points, uvls, light, texture);
    EXPECT_EQ(gl.calls()["glDrawElements"], 1) << "a change taken back costs nothing";
    EXPECT_EQ(gl.calls()["glAlphaFunc"], 0);

    gl.clear();
    g3_draw_tmap(points, uvls, light, texture);
    // This time the change lasts, and each polygon must be drawn with the threshold in force when
    // it was asked for.
    ogl_set_alpha_threshold(0.5F);
    g3_draw_tmap(points, uvls, light, texture);
    ASSERT_EQ(gl.draws().size(), 2U);
    EXPECT_EQ(gl.draws()[0].alpha_threshold, DEFAULT_ALPHA_THRESHOLD);
    EXPECT_EQ(gl.draws()[1].alpha_threshold, 0.5F);
}

// Walls meet only at their edges, so where two overlap the depth buffer alone decides, and they go by texture, and
// so do the overlays on them, each after its own base. What shows through or adds to what lies behind keeps its place.
TEST_F(Drawing, PolygonsThatOnlyTheDepthBufferSortsGoByTexture)
{
    const gr_bm other = gr_create_bitmap(6, 4);
    // Every wall uses the same points, so walls always overlap and the rule for pictures that
    // cannot meet never lets them move.
    const auto wall = [&](const gr_bm& bm) { g3_draw_tmap(points, uvls, light, bm); };
    // A pair of walls drawn twice in one frame, and the texture that each polygon went with: a or b.
    const auto order = [&](const auto& set_up, const auto& draw_pair) {
        g3_start_frame();
        gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
        // Runs after the blending is reset and before the recording is cleared, so its change
        // holds for both pairs and its own calls are not counted.
        set_up();
        gl.clear();
        g3_set_sole_in_plane(true);
        // Twice, because a single pair reads ab whether or not it was sorted; two read aabb or
        // abab.
        draw_pair();
        draw_pair();
        g3_set_sole_in_plane(false);
        g3_end_frame();
        std::string drawn;
        for (const RecordedDraw& draw : gl.draws())
            drawn += draw.uses(texture) ? 'a' : 'b';
        return drawn;
    };
    const auto nothing = [] {};
    const auto two_walls = [&] {
        wall(texture);
        wall(other);
    };
    order(nothing, two_walls); // uploads both
    EXPECT_EQ(order(nothing, two_walls), "aabb");
    EXPECT_EQ(gl.calls()["glDrawElements"], 2);
    EXPECT_EQ(order([] { gr_settransblend(20, CANVAS_BLEND_NORMAL); }, two_walls), "abab") << "see-through";
    EXPECT_EQ(order([] { gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD); }, two_walls), "abab") << "added";
    EXPECT_EQ(order([] { ogl_toggle_depth_test(false); }, two_walls), "abab") << "no depth test";
    EXPECT_EQ(order([] { ogl_set_alpha_threshold(0); }, two_walls), "abab") << "clear texels drawn";
    const auto overlaid = [&] { g3_draw_tmap_2(points, uvls, light, texture, other, 0); };
    EXPECT_EQ(order(nothing, overlaid), "aabb") << "overlays after their bases";
    // Asked for as b, a, b, b, a, b. The first overlay cannot join the leading b, which goes
    // before its base, so it opens a second run of b after the bases. The second wall and overlay
    // join that run.
    const auto overlaid_after_its_texture = [&] {
        wall(other);
        overlaid();
    };
    EXPECT_EQ(order(nothing, overlaid_after_its_texture), "baabbb") << "an overlay never goes before its own base";
    EXPECT_EQ(order([] { gr_settransblend(20, CANVAS_BLEND_NORMAL); }, overlaid), "abab")
        << "over a base that keeps its place";

    gr_bm filtered = gr_create_bitmap(6, 4);
    // The filter is taken from the configuration while the texture loads, so it is set before the
    // load and reset right after it.
    GameCfg.TexFilt = TEXFILT_TRILINEAR;
    gr_set_transparent(filtered, true);
    ogl_loadbmtexture(filtered);
    GameCfg = {};
    // Counts calls instead of letters, as neither the filtered texture nor the other one would
    // print as a. Two pairs in four calls means nothing was joined.
    order(nothing, [&] {
        wall(filtered);
        wall(texture);
    });
    EXPECT_EQ(gl.calls()["glDrawElements"], 4) << "filtered holes have soft edges";
    // Three polygons, twice, in six calls: the soft overlay also keeps the second pair's walls
    // from joining the first pair's.
    order(nothing, [&] {
        wall(other);
        g3_draw_tmap_2(points, uvls, light, texture, filtered, 0);
    });
    EXPECT_EQ(gl.calls()["glDrawElements"], 6) << "an overlay with soft edges keeps its place, and holds back the rest";
}

TEST_F(Drawing, AViewHasItsOwnViewportInWhichBillboardsAndDiscsStayRound)
{
    gr_canvas view = gr_create_sub_canvas(grd_curscreen->canvas, 10, 20, 200, 100);
    const CanvasScope scope(view);
    g3_start_frame();
    g3_set_view_matrix({0, 0, -4_fix}, vmd_identity_matrix, FIX_ONE);
    g3_draw_bitmap({2_fix, 0, 0}, 1_fix, 1_fix, texture);
    // The canvas is twice as wide as high, so x is halved: the centre at 2 becomes 1 and the half
    // width of 1 becomes 0.5, giving 1.5. Six texels in a texture 8 wide end at u = 0.75.
    EXPECT_THAT(last_vertex(2), FieldsAre(FieldsAre(1.5, -1, -4), testing::_, 0.75, 1));
    g3_draw_sphere(corner, 1_fix);
    // The disc's radius of 1 is likewise 0.5 along x and 1 along y. Vertex 5 is a quarter of the
    // way round.
    EXPECT_THAT(last_vertex(0).position, FieldsAre(1.5, 2, -3));
    EXPECT_THAT(last_vertex(5).position, FieldsAre(FloatNear(1, 1e-5), 3, -3));
    g3_end_frame();
    // The view's own viewport comes first, then the whole screen again once the frame ends.
    EXPECT_EQ(gl.viewports, (std::vector<ScreenRect>{{10, 20, 210, 120}, {0, 0, 640, 480}}));
}

TEST_F(Drawing, LargerCirclesHaveMorePoints)
{
    for (const auto& [radius, count] : std::map<int, std::size_t>{{5, 10}, {12, 12}, {20, 16}, {1000, 340}}) {
        gr_ucircle(100_fix, 100_fix, int_to_fix(radius));
        EXPECT_EQ(gl.draws().back().vertices.size(), count);
        // Positions are shares of the screen's 640 pixels, and the centre lies in the middle of
        // pixel 100, hence the half.
        EXPECT_NEAR(last_vertex().position.x * 640, 100.5 + radius, 0.01);
    }
}

TEST_F(Drawing, TheReticleLightsTheMarksOfWhatCanFire)
{
    // A letter for each vertex, or for each circle: B for bright and d for dim.
    const auto lights = [&](bool cross, int primary, int secondary) {
        gl.clear();
        ogl_draw_vertex_reticle(cross, primary, secondary, TEST_GREEN, 0, 0);
        std::string pattern;
        for (const RecordedDraw& draw : gl.draws()) {
            // A circle has one colour throughout, so one letter stands for it; other marks give
            // their first four vertices.
            for (const GlVertex& vertex : std::span(draw.vertices).first(draw.primitive == GL_LINE_LOOP ? 1 : 4))
                pattern += vertex.color.g == 1 ? 'B' : 'd';
            pattern += ' ';
        }
        return pattern;
    };
    // The last marks are circles. A secondary of 1 gives a pair with the first lit; 3 and 4 give a
    // single one, dim and bright.
    EXPECT_EQ(lights(false, 0, 1), "dddd dddd dddd dddd dddd B d ");
    EXPECT_EQ(lights(true, 1, 3), "dBdB BBdd dddd BBdd dddd d ");
    EXPECT_EQ(lights(true, 2, 4), "dBdB BBdd ddBB BBdd ddBB B ");
    EXPECT_EQ(gl.draws().back().bounds(), (ScreenRect{316, 252, 324, 260}));
}

TEST_F(Drawing, FlippingAddsTheFlashAndTheStatistics)
{
    // With no flash and no statistics a flip adds nothing to the picture.
    gr_flip();
    EXPECT_TRUE(gl.draws().empty());

    // 63 is full strength, so red reaches 1.0, and the source factor of GL_ONE adds it undimmed.
    gr_palette_step_up(63, 0, 0);
    gr_flip();
    EXPECT_THAT(last_vertex().color, FieldsAre(1, 0, 0, 1));
    EXPECT_EQ(gl.draws().back().blend_source, GL_ONE);

    // Cleared so that the text counts just the next call, whose base and overlay make the 2 tex.
    // That call also shows that the flash's blending did not carry over.
    ogl_render_counts = {};
    g3_draw_tmap_2(points, uvls, light, texture, texture, 0);
    EXPECT_EQ(gl.draws().back().blend_source, GL_SRC_ALPHA);
    GameArg.renderstats = true;
    gr_flip();
    GameArg = {};
    EXPECT_THAT(gl.all_text(), testing::StartsWith("0 flat 2 tex 0 bitmaps\n6(0,1,0,5) "));
    EXPECT_EQ(gl.texts().at(3).y, 19);
}

} // namespace
