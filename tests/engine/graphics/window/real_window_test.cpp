// Draws through the real OpenGL library into a real window, and looks at the pixels.
#include "datagen/formats/model_code_writer.h"
#include "engine/graphics/blit.h"
#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/texture.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/graphics/interp.h"
#include "engine/graphics/plain_message.h"
#include "engine/graphics/text.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "support/test_screen.h"
#include "support/virtual_display.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <span>
#include <vector>

namespace {

constexpr int VIEW_LEFT = 100; // a square view, 200 pixels a side
constexpr int VIEW_TOP = 40;
constexpr int CYAN = 35;
constexpr int DARK_GREEN = 12; // 0, 25, 0

int pixel(int x, int y)
{
    return gr_gpixel(grd_curscreen->canvas.bitmap, x, y);
}

int view_pixel(int x, int y)
{
    return pixel(VIEW_LEFT + x, VIEW_TOP + y);
}

class RealWindow : public testing::Test {
protected:
    RealWindow()
    {
        GameArg.window = true;
        EXPECT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        gr_init(Game_screen_mode = screen_mode(640, 480));
        use_test_palette();
        load_test_fonts(2);
        gr_hooks.choose_fonts = [](int, int) { load_test_fonts(2); };

        std::fill_n(wall.data, 64, TEST_YELLOW);
        std::fill_n(hull.data, 4, TEST_GREEN);
        std::fill_n(overlay.data, 64, TRANSPARENT_COLOR);
        for (int y = 0; y < 4; ++y)
            std::ranges::fill(gr_bitmap_row(overlay, y).first(4), TEST_BLUE);
        gr_set_transparent(overlay, true);
    }

    ~RealWindow() override
    {
        gr_hooks = {};
        gr_close();
        SDL_Quit();
    }

    void draw_flat_things() const
    {
        gr_setcolor(TEST_RED);
        gr_rect(0, 0, 9, 9);
        gr_disk(50_fix, 100_fix, 10_fix);
        gr_setcolor(CYAN);
        gr_line(20_fix, 5_fix, 40_fix, 5_fix);
        gr_ucircle(50_fix, 150_fix, 20_fix);
        gr_bitmap(60, 0, overlay);
        gr_set_curfont(Gamefonts[GFONT_HUD]);
        gr_set_fontcolor(TEST_GREEN, -1);
        gr_string(10, 20, "A B");
    }

    // The wall fills the middle half of the view. The model is nearer, though drawn first, and hides one corner.
    void draw_view() const
    {
        gr_canvas view = gr_create_sub_canvas(grd_curscreen->canvas, VIEW_LEFT, VIEW_TOP, 200, 200);
        const CanvasScope scope(view);
        g3_start_frame();
        g3_set_view_matrix({}, vmd_identity_matrix, FIX_ONE);
        draw_model();

        const std::array<g3_point, 4> corners{
            {{-5_fix, 5_fix, 10_fix}, {5_fix, 5_fix, 10_fix}, {5_fix, -5_fix, 10_fix}, {-5_fix, -5_fix, 10_fix}}};
        const std::array<g3_uvl, 4> uvls{{{0, 0}, {FIX_ONE, 0}, {FIX_ONE, FIX_ONE}, {0, FIX_ONE}}};
        const std::array light{FULL_LIGHT, FULL_LIGHT, FULL_LIGHT, FULL_LIGHT};
        g3_draw_tmap_2(std::array{&corners[0], &corners[1], &corners[2], &corners[3]}, uvls, light, wall, overlay, 1);
        gr_setcolor(TEST_WHITE);
        g3_draw_poly(std::array{&corners[2], &corners[1], &corners[0]}); // seen from behind
        g3_end_frame();
    }

    void draw_model() const
    {
        const vms_vector middle{2_fix, -2_fix, 5_fix};
        const datagen::AssembledModel model =
            datagen::ModelCode()
                .points({{-1_fix, 1_fix, 0}, {1_fix, 1_fix, 0}, {1_fix, -1_fix, 0}, {-1_fix, -1_fix, 0}})
                .textured_polygon({{}, {0, 0, -FIX_ONE}}, 0, {{0}, {1}, {2}, {3}})
                .assemble();
        static std::array<g3_point, MAX_MODEL_POINTS> points;
        g3_set_interp_points(points);
        g3_start_instance_matrix(middle, nullptr);
        g3_draw_polygon_model({model.code}, std::array{&hull}, {}, {0.4_fix, 0.4_fix, 0.4_fix}, {});
        g3_done_instance();
    }

    void draw_and_check() const
    {
        gr_flip();
        draw_flat_things();
        draw_view();
        const std::map<std::string, std::pair<int, int>> seen_and_expected{
            {"first pixel of the rectangle", {pixel(0, 0), TEST_RED}},
            {"last pixel of the rectangle", {pixel(9, 9), TEST_RED}},
            {"below the rectangle", {pixel(9, 10), TEST_BLACK}},
            {"start of the line", {pixel(21, 5), CYAN}},
            {"inside the disc", {pixel(55, 103), TEST_RED}},
            {"inside the circle", {pixel(50, 150), TEST_BLACK}},
            {"on the circle", {pixel(70, 150), CYAN}},
            {"bitmap", {pixel(63, 3), TEST_BLUE}},
            {"transparent part of the bitmap", {pixel(64, 3), TEST_BLACK}},
            {"first glyph", {pixel(15, 29), TEST_GREEN}},
            {"blank", {pixel(20, 25), TEST_BLACK}},
            {"last glyph", {pixel(26, 20), TEST_GREEN}},
            {"beside the wall", {view_pixel(45, 75), TEST_BLACK}},
            {"wall through the overlay", {view_pixel(75, 75), TEST_YELLOW}},
            {"top right of the wall", {view_pixel(135, 75), TEST_YELLOW}},
            {"overlay, turned a quarter", {view_pixel(75, 125), TEST_BLUE}},
            {"dimly lit model", {view_pixel(140, 140), DARK_GREEN}},
        };
        for (const auto& [what, colours] : seen_and_expected)
            EXPECT_EQ(colours.first, colours.second) << what;
        EXPECT_EQ(dglGetError(), GL_NO_ERROR);
    }

    VirtualDisplay display{1024, 768};
    gr_bm wall = gr_create_bitmap(8, 8);
    gr_bm overlay = gr_create_bitmap(8, 8);
    gr_bm hull = gr_create_bitmap(2, 2);
};

TEST_F(RealWindow, DrawsTheSameAfterEveryKindOfModeChange)
{
    draw_and_check();
    {
        SCOPED_TRACE("larger, with filtering");
        GameCfg.TexFilt = TEXFILT_TRILINEAR;
        gr_set_attributes();
        gr_set_mode(Game_screen_mode = screen_mode(1024, 768));
        draw_and_check();
    }
    for (const bool fullscreen : {true, false}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "back in a window");
        EXPECT_EQ(gr_toggle_fullscreen(), fullscreen);
        EXPECT_EQ(grd_curscreen->w, 1024);
        draw_and_check();
    }
    GameCfg = {};
}

TEST_F(RealWindow, ThumbnailsAndScreenshotsShowTheFrameRightSideUp)
{
    draw_and_check();
    gr_bm thumbnail = gr_create_bitmap(100, 50);
    ogl_read_screen_corner(thumbnail);
    EXPECT_EQ(gr_gpixel(thumbnail, 9, 9), TEST_RED);
    EXPECT_EQ(gr_gpixel(thumbnail, 9, 10), TEST_BLACK);

    const TempFileTree files;
    gr_palette_step_up(0, 0, 21);
    save_screen_shot(false);
    gr_flip();
    const Bytes file = files.read("screenshots/scrn0000.tga");
    ASSERT_EQ(file.size(), 18U + 640 * 480 * 3);
    EXPECT_THAT(std::span(file).last(640 * 3).first(3), testing::ElementsAre(85, 0, 255)) << "red under a blue flash";
}

fix random_between(std::mt19937& random, fix low, fix high)
{
    return std::uniform_int_distribution<fix>(low, high)(random);
}

struct Polygon {
    std::vector<g3_point> corners;
    std::vector<g3_uvl> uvls;
    std::vector<g3_lrgb> light;
    int picture = 0;
    int overlay = -1; // a picture over it, if any
    int overlay_turns = 0;
};

// Polygons of 3 to 8 corners, each within 8 units of a centre anywhere in a cone ahead of the eye, with one of the
// pictures repeated across them and light at random.
std::vector<Polygon> random_polygons(std::mt19937& random, int count, int pictures)
{
    const auto between = [&](fix low, fix high) { return random_between(random, low, high); };
    std::vector<Polygon> polygons(count);
    for (Polygon& polygon : polygons) {
        polygon.picture = between(0, pictures - 1);
        const auto corner_count = static_cast<std::size_t>(between(3, 8));
        const fix depth = between(0, 200_fix);
        const vms_vector centre{between(-depth, depth), between(-depth, depth), depth};
        for (std::size_t i = 0; i < corner_count; ++i) {
            polygon.corners.push_back({centre.x + between(-8_fix, 8_fix), centre.y + between(-8_fix, 8_fix),
                                       centre.z + between(-8_fix, 8_fix)});
            polygon.uvls.push_back({between(-20_fix, 20_fix), between(-20_fix, 20_fix)});
            polygon.light.push_back({between(0, FIX_ONE), between(0, FIX_ONE), between(0, FIX_ONE)});
        }
    }
    return polygons;
}

// Of noise, repeated many times, so that a texel more or less shows. The first has holes.
std::vector<gr_bm> noise_pictures(std::mt19937& random, int count)
{
    std::vector<gr_bm> pictures;
    for (int i = 0; i < count; ++i) {
        gr_bm& picture = pictures.emplace_back(gr_create_bitmap(64, 64));
        std::generate_n(picture.data, 64 * 64,
                        [&] { return static_cast<std::uint8_t>(random_between(random, 0, 255)); });
        gr_set_transparent(picture, i == 0);
    }
    return pictures;
}

// How often a polygon has another picture than the one before it.
int picture_changes(std::span<const Polygon> polygons)
{
    int changes = 0;
    for (std::size_t i = 1; i < polygons.size(); ++i)
        changes += polygons[i].picture != polygons[i - 1].picture ? 1 : 0;
    return changes;
}

// One frame of the polygons, each drawn alone or as the library gathers them, as the window shows it.
std::vector<std::uint32_t> frame_of(std::span<const Polygon> polygons, std::span<const gr_bm> pictures, bool one_by_one,
                                    const auto& set_up)
{
    gr_flip();
    g3_start_frame();
    g3_set_view_matrix({}, vmd_identity_matrix, FIX_ONE);
    set_up();
    for (const Polygon& polygon : polygons) {
        std::vector<const g3_point*> corners;
        for (const g3_point& corner : polygon.corners)
            corners.push_back(&corner);
        const gr_bm& picture = pictures[polygon.picture];
        if (polygon.overlay < 0)
            g3_draw_tmap(corners, polygon.uvls, polygon.light, picture);
        else
            g3_draw_tmap_2(corners, polygon.uvls, polygon.light, picture, pictures[polygon.overlay],
                           polygon.overlay_turns);
        if (one_by_one)
            ogl_flush_drawing();
    }
    g3_end_frame();
    ogl_flush_drawing();
    std::vector<std::uint32_t> pixels(640 * 480);
    dglReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void expect_same_picture(std::span<const std::uint32_t> alone, std::span<const std::uint32_t> together)
{
    EXPECT_GT(std::ranges::count_if(alone, [](std::uint32_t pixel) { return (pixel & 0xffffff) != 0; }), 640 * 480 / 2);
    EXPECT_EQ(std::ranges::mismatch(alone, together).in1 - alone.begin(), std::ssize(alone))
        << "the first that differs";
}

// The library gathers polygons into one draw, and those under one texture that cannot meet the ones in between into
// one draw too; every pixel must come out as if each had been drawn alone. Some of these reach behind the eye and are
// cut, some face away, many overlap. They are see-through, and the pictures' holes let what lies behind show too.
TEST_F(RealWindow, PolygonsDrawnTogetherLookAsIfDrawnOneByOne)
{
    constexpr int POLYGONS = 2000;
    constexpr int PICTURES = 4;
    gr_settransblend(FADE_LEVEL_OPAQUE / 2, CANVAS_BLEND_NORMAL);
    std::mt19937 random(5);
    const std::vector<gr_bm> pictures = noise_pictures(random, PICTURES);
    const std::vector<Polygon> polygons = random_polygons(random, POLYGONS, PICTURES);

    // Drawn alone, a polygon is one fan, as OpenGL is given it without the library's help.
    static decltype(dglDrawElements) gathered_draw = nullptr;
    static int gathered_draws = 0;
    gathered_draw = dglDrawElements;
    const auto draw = [&](bool one_by_one) {
        dglDrawElements = one_by_one ? [](GLenum, GLsizei count, GLenum, const void* indices) {
            const std::span corners(static_cast<const GLuint*>(indices), count);
            const GLuint first = corners.front();
            dglDrawArrays(GL_TRIANGLE_FAN, static_cast<GLint>(first),
                          static_cast<GLsizei>(std::ranges::max(corners) + 1 - first));
        } : [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
            ++gathered_draws;
            gathered_draw(mode, count, type, indices);
        };
        // Without the depth test the order of any two that meet shows.
        return frame_of(polygons, pictures, one_by_one, [] { ogl_toggle_depth_test(false); });
    };
    const std::vector<std::uint32_t> alone = draw(true);
    const std::vector<std::uint32_t> together = draw(false);
    dglDrawElements = gathered_draw;
    EXPECT_LT(gathered_draws, picture_changes(polygons) * 3 / 4)
        << "polygons apart went with others under their texture";
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
    expect_same_picture(alone, together);
}

// Flat polygons of 3 to 8 corners at random places ahead of the eye, each tilted a little within a slab of depth of
// its own, so that none meets another as walls meet: where two overlap, one lies wholly in front. The slabs come in
// a random order. A third of them have the picture with holes over them, turned any way, and the first one has.
std::vector<Polygon> layered_polygons(std::mt19937& random, int count, int pictures)
{
    const auto between = [&](fix low, fix high) { return random_between(random, low, high); };
    std::vector<fix> depths(count);
    for (int i = 0; i < count; ++i)
        depths[i] = 10_fix + i * 3_fix / 100; // a slab is at most 1/100 deep, with room between
    std::ranges::shuffle(depths, random);
    std::vector<Polygon> polygons(count);
    for (int i = 0; i < count; ++i) {
        Polygon& polygon = polygons[i];
        // The first one's two pictures are the first two runs, so that later walls of the others come after the
        // run of the pictures over them.
        polygon.picture = between(i == 0 ? 1 : 0, pictures - 1);
        if (i == 0 || between(0, 2) == 0) {
            polygon.overlay = 0;
            polygon.overlay_turns = between(0, 3);
        }
        const int corners = between(3, 8);
        const fix depth = depths[i];
        const fix x = between(-depth, depth);
        const fix y = between(-depth, depth);
        const fix radius = between(depth / 40, depth / 10); // from 8 to 32 pixels, so that many show
        constexpr fix TILT = FIX_ONE / 16000;
        const fix tilt_x = between(-TILT, TILT);
        const fix tilt_y = between(-TILT, TILT);
        for (int k = 0; k < corners; ++k) {
            const double angle = -2 * std::numbers::pi * k / corners; // clockwise, as the mine's walls face the eye
            const fix dx = fixmul(radius, float_to_fix(std::cos(angle)));
            const fix dy = fixmul(radius, float_to_fix(std::sin(angle)));
            polygon.corners.push_back({x + dx, y + dy, depth + fixmul(tilt_x, dx) + fixmul(tilt_y, dy)});
            polygon.uvls.push_back({between(-20_fix, 20_fix), between(-20_fix, 20_fix)});
            polygon.light.push_back({between(0, FIX_ONE), between(0, FIX_ONE), between(0, FIX_ONE)});
        }
    }
    return polygons;
}

// Walls go by texture whatever their order, since the depth buffer alone decides where each shows, and so do the
// pictures over them, each after its own wall. Every pixel must come out as if each had been drawn alone, through the
// pictures' holes too.
TEST_F(RealWindow, PolygonsThatOnlyTheDepthBufferSortsLookTheSameInAnyOrder)
{
    constexpr int POLYGONS = 2000;
    constexpr int PICTURES = 4;
    std::mt19937 random(11);
    const std::vector<gr_bm> pictures = noise_pictures(random, PICTURES);
    const std::vector<Polygon> polygons = layered_polygons(random, POLYGONS, PICTURES);

    static int draws = 0;
    static decltype(dglDrawElements) counted_draw = nullptr;
    counted_draw = dglDrawElements;
    dglDrawElements = [](GLenum mode, GLsizei count, GLenum type, const void* indices) {
        ++draws;
        counted_draw(mode, count, type, indices);
    };
    const auto draw = [&](bool one_by_one) {
        draws = 0;
        std::vector<std::uint32_t> pixels =
            frame_of(polygons, pictures, one_by_one, [] { g3_set_sole_in_plane(true); });
        g3_set_sole_in_plane(false);
        return pixels;
    };
    const std::vector<std::uint32_t> alone = draw(true);
    const std::vector<std::uint32_t> together = draw(false);
    dglDrawElements = counted_draw;
    EXPECT_LT(draws, picture_changes(polygons) / 4) << "the walls went by texture";
    expect_same_picture(alone, together);
}

// A picture with a window in it, as a cockpit has, over a background of many colours. Leaving out the hole must not
// change a pixel, also where the screen's pixels sample texels right on their borders.
TEST_F(RealWindow, APictureDrawnAroundItsHoleLooksAsIfDrawnWhole)
{
    std::mt19937 random(7);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    gr_bm picture = gr_create_bitmap(320, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool in_window = std::hypot((x - 160) / 140.0, (y - 80) / 70.0) < 1;
            picture.data[y * 320 + x] =
                in_window || between(0, 9) == 0 ? TRANSPARENT_COLOR : static_cast<std::uint8_t>(between(0, 254));
        }
    }
    gr_set_transparent(picture, true);

    const auto draw = [&](bool around_hole) {
        gr_flip();
        std::mt19937 colours(3);
        for (int y = 0; y < grd_curscreen->h; y += 7) {
            for (int x = 0; x < grd_curscreen->w; x += 11) {
                gr_setcolor(static_cast<int>(colours() % 255));
                gr_rect(x, y, x + 10, y + 6);
            }
        }
        if (around_hole)
            ogl_ubitmapm_cs_screen_around_hole(picture, TEST_WHITE);
        else
            ogl_ubitmapm_cs(0, 0, BITMAP_CANVAS_SIZE, BITMAP_CANVAS_SIZE, picture, TEST_WHITE);
        ogl_flush_drawing();
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(grd_curscreen->w) * grd_curscreen->h);
        dglReadPixels(0, 0, grd_curscreen->w, grd_curscreen->h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    struct Screen {
        int w;
        int h;
        int filter;
    };
    // 3.125 and 3.5 pixels a texel; then smaller than the picture, where a filter reads a smaller copy of it
    for (const auto& [w, h, filter] :
         {Screen{640, 480, TEXFILT_NEAREST}, Screen{1000, 700, TEXFILT_NEAREST}, Screen{640, 480, TEXFILT_TRILINEAR},
          Screen{300, 240, TEXFILT_TRILINEAR}, Screen{200, 240, TEXFILT_BILINEAR}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << ", filter " << filter);
        GameCfg.TexFilt = filter;
        gr_set_mode(Game_screen_mode = screen_mode(w, h));
        const std::vector<std::uint32_t> whole = draw(false);
        const std::vector<std::uint32_t> around = draw(true);
        EXPECT_EQ(std::ranges::mismatch(whole, around).in1 - whole.begin(), std::ssize(whole))
            << "the first that differs";
    }
    GameCfg = {};
}

// An error can come while the cockpit is drawn box by box; its message must still reach every pixel.
TEST_F(RealWindow, AMessageFillsTheScreenWhateverWasBeingDrawn)
{
    gr_setcolor(TEST_RED);
    gr_rect(0, 0, 639, 479);
    ogl_flush_drawing();
    dglEnable(GL_SCISSOR_TEST);
    dglScissor(0, 0, 10, 10);
    static std::array<std::uint8_t, 4> corner{}; // as it is shown
    const auto swap = gr_window_system.swap_buffers;
    gr_window_system.swap_buffers = [] { dglReadPixels(600, 470, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner.data()); };
    gr_show_plain_message("Error", "Something went wrong");
    gr_window_system.swap_buffers = swap;
    EXPECT_THAT(corner, testing::ElementsAre(0, 0, 0, 255)) << "cleared to black";
}

} // namespace

// Xlib and the OpenGL driver leak a little, and the driver is unloaded before its leaks could be told from ours.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
