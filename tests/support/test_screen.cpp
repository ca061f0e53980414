#include "support/test_screen.h"

#include "datagen/formats/palette_writer.h"
#include "engine/graphics/font.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/graphics/video.h"
#include "engine/platform/window.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int CUBE_SIDE = 6;
constexpr int CUBE_COLORS = CUBE_SIDE * CUBE_SIDE * CUBE_SIDE;
constexpr int LAST_CHARACTER = 0x86;
// The game lays out its screens in sevenths of a font's width, so this makes the unit one pixel.
constexpr int NOMINAL_WIDTH = 7;
constexpr int BASELINE = 3;
constexpr GLint WINDOW_DEPTH_BITS = 24; // what the software driver gives for the 16 bits asked

template <typename Result, typename... Arguments>
void do_nothing(Result (*&entry_point)(Arguments...))
{
    // The signature is deduced from the pointer, so one template fits every entry point. Result()
    // is zero or null, and also valid for void.
    entry_point = [](Arguments...) { return Result(); };
}

std::uint8_t cube_level(int step)
{
    // Only the lowest base-6 digit counts, so callers divide by 36 for red and by 6 for green.
    // Entry 180 has the digits 5, 0, 0: full red. Multiplying before dividing keeps the steps in
    // between from rounding to zero.
    return static_cast<std::uint8_t>(step % CUBE_SIDE * PALETTE_MAX_VALUE / (CUBE_SIDE - 1));
}

// Level 0 is black and the last level changes nothing.
datagen::FadeTable test_fade_table()
{
    datagen::FadeTable table;
    for (int level = 0; level < FADE_LEVELS; ++level) {
        // Scales one digit and rounds down, so the result is again a colour of the cube.
        const auto fade = [&](int step) { return step % CUBE_SIDE * level / (FADE_LEVELS - 1); };
        for (int i = 0; i < PALETTE_COLORS; ++i) {
            const int faded = (fade(i / CUBE_SIDE / CUBE_SIDE) * CUBE_SIDE + fade(i / CUBE_SIDE)) * CUBE_SIDE + fade(i);
            // The greys beyond the cube map to themselves at every level.
            table[level][i] = static_cast<std::uint8_t>(i < CUBE_COLORS ? faded : i);
        }
    }
    return table;
}

// SDL's, as the program starts with them.
const WindowSystem& real_window_system()
{
    // Copied on the first call, which must therefore come before gr_window_system is overwritten;
    // install_null_gl calls this just for that.
    static const WindowSystem real = gr_window_system;
    return real;
}

} // namespace

void install_null_gl()
{
    real_window_system();
#define GL_ENTRY_POINT(name) do_nothing(d##name);
#include "engine/graphics/gl/entry_points.inc"
#undef GL_ENTRY_POINT
    // The depth buffer that the game's window gets, on which the mine's walls may go by texture.
    dglGetIntegerv = [](GLenum name, GLint* value) { *value = name == GL_DEPTH_BITS ? WINDOW_DEPTH_BITS : 0; };
    dglGenTextures = [](GLsizei count, GLuint* names) {
        // The counter runs on across screens, so names do not repeat, and starts at 1 because 0
        // means no texture in OpenGL.
        static GLuint last_name = 0;
        std::generate_n(names, count, [] { return ++last_name; });
    };
    ogl_rt_loaded = true;

    gr_window_system = {
        .set_attributes = [](bool, bool) {},
        .accepts = [](const WindowMode&) { return true; },
        .fullscreen_modes =
            [] {
                return std::vector{screen_mode(1024, 768), screen_mode(640, 480)};
            },
        .open = [](const WindowMode&) {},
        .swap_buffers = [] {},
    };
}

Palette test_palette()
{
    Palette palette;
    for (int i = 0; i < CUBE_COLORS; ++i)
        palette[i] = {cube_level(i / CUBE_SIDE / CUBE_SIDE), cube_level(i / CUBE_SIDE), cube_level(i)};
    for (int i = CUBE_COLORS; i < PALETTE_COLORS; ++i) {
        // The 1 added lets the last entry reach PALETTE_MAX_VALUE, which makes 255 white.
        const auto grey =
            static_cast<std::uint8_t>((i - CUBE_COLORS + 1) * PALETTE_MAX_VALUE / (PALETTE_COLORS - CUBE_COLORS));
        palette[i] = {grey, grey, grey};
    }
    return palette;
}

Bytes test_palette_file()
{
    return datagen::write_palette_file(test_palette(), test_fade_table());
}

void use_test_palette()
{
    gr_palette = test_palette();
    gr_fade_table = test_fade_table();
    gr_palette_load(gr_palette);
}

datagen::FontFile test_font(int scale, bool colored)
{
    datagen::FontFile font{
        .width = NOMINAL_WIDTH * scale, .height = TEST_FONT_HEIGHT * scale, .baseline = BASELINE * scale};
    if (colored)
        font.palette = test_palette();
    const int width = TEST_GLYPH_WIDTH * scale;
    const std::uint8_t paper = colored ? TRANSPARENT_COLOR : 0;
    for (int character = font.first_char; character <= LAST_CHARACTER; ++character) {
        Bytes pixels(static_cast<std::size_t>(width) * font.height, paper);
        // At scale 2 a glyph is 8 wide: 6 filled columns, then 2 of paper. The blank keeps its
        // paper throughout.
        for (int y = 0; y < font.height && character != ' '; ++y)
            std::fill_n(pixels.begin() + y * width, width - scale, TEST_WHITE);
        font.glyphs.push_back({width, pixels});
    }
    return font;
}

void load_test_fonts(int scale)
{
    const Bytes file = datagen::write_font(test_font(scale));
    for (gr_font*& font : Gamefonts) {
        gr_close_font(font);
        font = gr_init_font(file, "test font");
    }
}

TestScreen::TestScreen(int w, int h)
{
    install_null_gl();
    Game_screen_mode = screen_mode(w, h);
    gr_init(Game_screen_mode);
    use_test_palette();
    load_test_fonts();
}

namespace {

bool leave_now = false;

void leave_when_asked()
{
    // The flag is cleared as it is read, so one request throws once and the hook is idle on other
    // passes.
    if (std::exchange(leave_now, false))
        throw LeaveEvents{};
}

// As when the game ends under it: no window can refuse that.
void unwind(WindowId id)
{
    event_add_pass_hook(leave_when_asked);
    leave_now = true;
    try {
        window_run(id);
    } catch (const LeaveEvents&) {
    }
    // Still set if the window's loop returned without a pass; left so, it would throw in some
    // later loop.
    leave_now = false;
}

} // namespace

void close_windows_left_open()
{
    for (;;) {
        // The list is walked afresh each time, since closing a window changes it. The newest
        // stands last.
        WindowId newest = window_get_first();
        for (WindowId next = newest; next; next = window_get_next(next))
            newest = next;
        if (!newest)
            return;
        if (!window_close(newest))
            unwind(newest);
    }
}

void uninstall_null_gl()
{
    ogl_unload_library();
    gr_window_system = real_window_system();
}

TestScreen::~TestScreen()
{
    // Windows go first, while the fonts and graphics that they may use still exist.
    close_windows_left_open();
    for (gr_font*& font : Gamefonts) {
        gr_close_font(font);
        // A later load_test_fonts closes whatever it finds here, so no stale pointer may remain.
        font = nullptr;
    }
    gr_close();
    uninstall_null_gl();
}
