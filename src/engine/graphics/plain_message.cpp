/*
 * Lays out a message as a centred box of wrapped lines, turns the box and its letters into white
 * rectangles, and draws these over a cleared screen. The layout and the rectangles are plain
 * arithmetic on the text and the screen size and need no OpenGL; only the drawing at the end does.
 * All sizes derive from one whole-number scale, so each letter pixel becomes a square of screen
 * pixels.
 */
#include "engine/graphics/plain_message.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/gl/state.h"
#include "engine/graphics/gl/window_system.h"
#include "engine/graphics/plain_letters.h"

#include <algorithm>

namespace {

// A scale of one fits the smallest screen, and grows with the screen in whole steps.
constexpr int BASE_WIDTH = 320;
constexpr int BASE_HEIGHT = 200;
constexpr int LETTER_GAP = 1; // pixels of a letter
constexpr int LINE_GAP = 2;

// Fills lines word by word. With 5 columns, "to wrapping" gives "to", "wrapp" and "ing". `columns`
// must be at least 1, or the loop that breaks long words would never shorten them. An empty
// paragraph still adds one empty line, which keeps blank lines in the text.
void add_wrapped(std::vector<std::string>& lines, std::string_view paragraph, std::size_t columns)
{
    std::string line;
    const auto finish_line = [&] {
        lines.push_back(line);
        line.clear();
    };
    while (!paragraph.empty()) {
        // Two blanks in a row give an empty word between them, so the extra blank is kept inside a
        // line but vanishes at its start.
        const std::size_t word_end = std::min(paragraph.find_first_of(" \t"), paragraph.size());
        std::string_view word = paragraph.substr(0, word_end);
        paragraph.remove_prefix(std::min(word_end + 1, paragraph.size()));
        // The 1 is the blank that would join the word to the line.
        if (!line.empty() && line.size() + 1 + word.size() > columns)
            finish_line();
        if (!line.empty())
            line += ' ';
        // Entered only with an empty line, since a word that joins a started line has just been
        // found to fit.
        while (line.size() + word.size() > columns) {
            const std::size_t room = columns - line.size();
            line.append(word.substr(0, room));
            word.remove_prefix(room);
            finish_line();
        }
        line.append(word);
    }
    finish_line();
}

void add_text(std::vector<std::string>& lines, std::string_view text, std::size_t columns)
{
    // Line ends at the close of the text would only make the box taller with empty lines.
    while (text.ends_with('\n'))
        text.remove_suffix(1);
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        add_wrapped(lines, text.substr(0, end), columns);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// Each row of a letter gives a rectangle for each run of ink.
void add_letter(std::vector<PlainRect>& rects, char character, int left, int top, int scale)
{
    for (int y = 0; y < PLAIN_LETTER_HEIGHT; ++y) {
        for (int x = 0; x < PLAIN_LETTER_WIDTH;) {
            int end = x;
            while (end < PLAIN_LETTER_WIDTH && plain_letter_ink(character, end, y))
                ++end;
            // Ink in columns 0, 1 and 3 at a scale of 2 gives one rectangle 4 wide at `left` and
            // one 2 wide at `left` + 6.
            if (end > x)
                rects.push_back({left + x * scale, top + y * scale, (end - x) * scale, scale});
            // Goes past the run, or one pixel on where there was no ink; without the + 1 the loop
            // would stand still there.
            x = std::max(end, x + 1);
        }
    }
}

void draw_white(std::span<const PlainRect> rects)
{
    constexpr GlColor WHITE{1, 1, 1, 1};
    constexpr std::size_t CORNERS = 6; // two triangles
    const std::span<GlVertex> vertices = ogl_vertices(rects.size() * CORNERS);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PlainRect& r = rects[i];
        const auto corner = [&](int x, int y) {
            return GlVertex{ogl_screen_position(static_cast<float>(x), static_cast<float>(y)), WHITE};
        };
        const GlVertex top_left = corner(r.left, r.top);
        const GlVertex bottom_right = corner(r.left + r.width, r.top + r.height);
        // The two triangles share the diagonal from top left to bottom right.
        std::ranges::copy(std::initializer_list<GlVertex>{top_left, corner(r.left, r.top + r.height), bottom_right,
                                                          top_left, bottom_right, corner(r.left + r.width, r.top)},
                          vertices.begin() + static_cast<std::ptrdiff_t>(i * CORNERS));
    }
    ogl_draw_vertices(GL_TRIANGLES, vertices.size());
}

// Whatever the game was drawing, from a 3D view in a corner to a faded menu.
void reset_for_whole_screen(int w, int h)
{
    ogl_flush_drawing();
    // The scissor test also limits glClear, so it has to be off before the clear below or parts of
    // the old picture would stay.
    dglDisable(GL_SCISSOR_TEST); // an error may come while a picture is drawn in parts
    dglViewport(0, 0, w, h);
    last_width = w;
    last_height = h;
    ogl_set_2d_projection();
    ogl_toggle_depth_test(false);
    ogl_set_alpha_threshold(0);
    ogl_set_texturing(false);
    ogl_set_culling(false);
    ogl_set_blend_mode(CANVAS_BLEND_NORMAL);
    dglClearColor(0, 0, 0, 1);
    dglClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

PlainMessageLayout plain_message_layout(std::string_view caption, std::string_view text, int screen_w, int screen_h)
{
    PlainMessageLayout layout;
    // A screen of 1280 x 1024 allows 4 by width and 5 by height, so the scale is 4. Below 320 x
    // 200 the division gives 0, which the outer max raises to 1.
    layout.scale = std::max(1, std::min(screen_w / BASE_WIDTH, screen_h / BASE_HEIGHT));
    layout.cell_width = (PLAIN_LETTER_WIDTH + LETTER_GAP) * layout.scale;
    layout.line_height = (PLAIN_LETTER_HEIGHT + LINE_GAP) * layout.scale;
    const int padding = layout.cell_width; // inside the box and around it
    // Four paddings: inside and outside the box, on both sides. At 1280 wide and a scale of 4, a
    // cell and the padding are 24, which leaves (1280 - 96) / 24 = 49 columns.
    layout.columns = std::max(1, (screen_w - 4 * padding) / layout.cell_width);
    const int most_lines = std::max(1, (screen_h - 4 * padding) / layout.line_height);

    add_text(layout.lines, caption, layout.columns);
    layout.lines.emplace_back();
    add_text(layout.lines, text, layout.columns);
    // Cuts lines off the end when the message is too tall; the min keeps resize from adding any.
    // This comes before the box is measured, so that the box fits the lines that remain.
    layout.lines.resize(std::min<std::size_t>(layout.lines.size(), most_lines));

    std::size_t longest = 0;
    for (const std::string& line : layout.lines)
        longest = std::max(longest, line.size());
    // The last letter needs no gap after it, nor the last line below: 10 letters at a scale of 4
    // take 10 * 24 - 4 = 236 pixels.
    const int text_width = static_cast<int>(longest) * layout.cell_width - LETTER_GAP * layout.scale;
    const int text_height = static_cast<int>(layout.lines.size()) * layout.line_height - LINE_GAP * layout.scale;
    layout.box_width = text_width + 2 * padding;
    layout.box_height = text_height + 2 * padding;
    layout.box_left = (screen_w - layout.box_width) / 2;
    layout.box_top = (screen_h - layout.box_height) / 2;
    layout.text_left = layout.box_left + padding;
    layout.text_top = layout.box_top + padding;
    return layout;
}

std::vector<PlainRect> plain_message_ink(const PlainMessageLayout& layout)
{
    const int border = layout.scale;
    const int right = layout.box_left + layout.box_width;
    const int bottom = layout.box_top + layout.box_height;
    // The border lies inside the box, as thick as one letter pixel. Its sides overlap at the
    // corners, which does not show because all of it is the same solid white.
    std::vector<PlainRect> rects{{layout.box_left, layout.box_top, layout.box_width, border},
                                 {layout.box_left, bottom - border, layout.box_width, border},
                                 {layout.box_left, layout.box_top, border, layout.box_height},
                                 {right - border, layout.box_top, border, layout.box_height}};
    for (std::size_t row = 0; row < layout.lines.size(); ++row) {
        const int top = layout.text_top + static_cast<int>(row) * layout.line_height;
        for (std::size_t column = 0; column < layout.lines[row].size(); ++column)
            add_letter(rects, layout.lines[row][column],
                       layout.text_left + static_cast<int>(column) * layout.cell_width, top, layout.scale);
    }
    return rects;
}

bool gr_can_show_plain_message()
{
    // The two flags come first, so that the screen's size is looked at only once they hold.
    return gl_initialized && ogl_rt_loaded && grd_curscreen->w > 0 && grd_curscreen->h > 0;
}

// Makes no check of its own, so ask gr_can_show_plain_message first. The drawing state set for the
// message is not put back afterwards.
void gr_show_plain_message(std::string_view caption, std::string_view text)
{
    const int w = grd_curscreen->w;
    const int h = grd_curscreen->h;
    reset_for_whole_screen(w, h);
    draw_white(plain_message_ink(plain_message_layout(caption, text, w, h)));
    // Has to come before the swap, so that the message is in the buffer that is about to be shown.
    ogl_flush_drawing();
    gr_window_system.swap_buffers();
}
