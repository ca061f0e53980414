/*
 * Measures strings and draws them in the current canvas's font and colours, either through OpenGL
 * or pixel by pixel into 8-bit memory. gr_string measures a text, drops it when it is wholly
 * outside, and hands it to draw_string, which picks the path. Both paths read bytes through a
 * TextCursor, act on control codes and advance by get_char_width, which looks one character ahead
 * for kerning. Colour codes write to the shared grd_curcanv, so a colour can outlast its text.
 */
#include "engine/graphics/text.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/util/error.h"

namespace {

constexpr int UNITS_PER_FONT_WIDTH = 7;
constexpr int UNITS_PER_FONT_HEIGHT = 5;
constexpr int LAST_CONTROL_CODE = 6;
constexpr int UNDERLINE_TOP = 2; // rows below the baseline
constexpr int UNDERLINE_BOTTOM = 3;
constexpr int NO_BACKGROUND = -1;
constexpr std::size_t PRINTF_BUFFER_SIZE = 1024;

const gr_font NO_FONT;

const gr_font& font_or_none(const gr_font* font)
{
    return font ? *font : NO_FONT;
}

const gr_font& current_font()
{
    return font_or_none(grd_curcanv->font);
}

// Hands out a text's bytes, unsigned, and zeros from its end on.
class TextCursor {
public:
    explicit TextCursor(std::string_view text) : rest_(text) {}

    // The unsigned type keeps bytes above 127 positive; as signed values they would give negative
    // glyph indices.
    unsigned char peek() const { return rest_.empty() ? 0 : rest_.front(); }
    std::string_view rest() const { return rest_; }

    unsigned char take()
    {
        // A zero is not consumed, so further calls at the end keep returning zero. A colour code
        // as the last byte thus reads colour 0, which leaves the colour as it is.
        const unsigned char byte = peek();
        if (byte != 0)
            rest_.remove_prefix(1);
        return byte;
    }

private:
    std::string_view rest_;
};

int line_start(int x, const TextCursor& text)
{
    // The cursor must stand on the line's first character, since centring measures from there to
    // the next newline.
    return x == TEXT_CENTERED ? get_centered_x(text.rest()) : x;
}

void draw_gl_underline(const gr_font& font, int x, int y)
{
    // gr_rect draws in the canvas's general colour, so that is swapped for the text colour and put
    // back.
    const int color = grd_curcanv->color;
    gr_setcolor(grd_curcanv->font_fg_color);
    gr_rect(x, y + font.baseline + UNDERLINE_TOP, x + font.w, y + font.baseline + UNDERLINE_BOTTOM);
    gr_setcolor(color);
}

void draw_gl_glyph(const gr_font& font, int character, int x, int y)
{
    const gr_bm& glyph = font.char_bitmaps[character - font.minchar];
    if (glyph.w == 0)
        return;
    const bool colored = font.flags & FT_COLOR;
    if (!colored && grd_curcanv->bitmap.type != BM_GL)
        Error("ogl_internal_string: non-color string to non-ogl dest\n");
    ogl_ubitmapm_cs(x, y, static_cast<int>(glyph.w * FNTScaleX), static_cast<int>(font.h * FNTScaleY), glyph,
                    colored ? BITMAP_NO_TINT : grd_curcanv->font_fg_color);
}

// Of the colour codes 1 and 2 and the reset codes 4 to 6, only the first of each is obeyed.
void ogl_internal_string(int left, int y, std::string_view string)
{
    if (grd_curscreen->canvas.bitmap.type != BM_GL)
        Error("carp.\n");
    const gr_font& font = current_font();
    const std::int16_t first_color = grd_curcanv->font_fg_color;
    TextCursor text(string);
    int x = line_start(left, text);
    while (const unsigned char character = text.take()) {
        if (character == '\n') {
            x = line_start(left, text);
            y = static_cast<int>(font_line_spacing() + static_cast<float>(y));
        } else if (character == FONT_CC_COLOR || character == FONT_CC_LINE_GAP) {
            // Both codes own the byte that follows. The line gap's digit is read and dropped, or
            // it would be drawn as text.
            const unsigned char color = text.take();
            if (character == FONT_CC_COLOR && color != 0)
                grd_curcanv->font_fg_color = color;
        } else if (character == FONT_CC_UNDERLINE) {
            draw_gl_underline(font, x, y);
        } else if (character == FONT_CC_RESET) {
            grd_curcanv->font_fg_color = first_color;
        } else if (character > LAST_CONTROL_CODE) {
            if (font.has(character))
                draw_gl_glyph(font, character, x, y);
            x += get_char_width(character, text.peek()).spacing;
        }
    }
}

void draw_memory_glyph(const gr_font& font, int character, int x, int y, bool underlined)
{
    gr_canvas& canvas = *grd_curcanv;
    const gr_bm& glyph = font.char_bitmaps[character - font.minchar];
    for (int row = 0; row < glyph.h; ++row) {
        // With a baseline of 10, rows 12 and 13 are filled across the whole glyph; a glyph of 12
        // rows or fewer shows no underline.
        const bool on_underline =
            underlined && row >= font.baseline + UNDERLINE_TOP && row <= font.baseline + UNDERLINE_BOTTOM;
        for (int column = 0; column < glyph.w; ++column) {
            if (on_underline || gr_bitmap_row(glyph, row)[column] != TRANSPARENT_COLOR)
                gr_bm_pixel(canvas.bitmap, x + column, y + row, canvas.font_fg_color);
            else if (canvas.font_bg_color != NO_BACKGROUND)
                gr_bm_pixel(canvas.bitmap, x + column, y + row, canvas.font_bg_color);
        }
    }
}

// Glyphs are not scaled here. A text that is partly off the canvas ignores line gaps.
void draw_memory_string(int left, int y, std::string_view string, bool partly_outside)
{
    const gr_font& font = current_font();
    TextCursor text(string);
    int x = line_start(left, text);
    int line_gap = 0;
    bool underlined = false;
    while (const unsigned char character = text.take()) {
        if (character == '\n') {
            x = line_start(left, text);
            y += font.h + line_gap;
            line_gap = 0;
        } else if (character == FONT_CC_COLOR) {
            if (const unsigned char color = text.take())
                grd_curcanv->font_fg_color = color;
        } else if (character == FONT_CC_LINE_GAP) {
            const unsigned char digit = text.take();
            // The gap waits for the next newline: digit '3' under a font 8 rows high moves y by
            // 11. Several codes on one line add up.
            line_gap += partly_outside ? 0 : digit - '0';
        } else {
            if (character != FONT_CC_UNDERLINE) {
                if (font.has(character))
                    draw_memory_glyph(font, character, x, y, underlined);
                x += get_char_width(character, text.peek()).spacing;
            }
            // Set by the code and cleared by the next character, so one code underlines one
            // character; colour and gap codes in between leave it pending.
            underlined = character == FONT_CC_UNDERLINE;
        }
    }
}

void draw_string(int x, int y, std::string_view text, bool partly_outside)
{
    const bitmap_type target = grd_curcanv->bitmap.type;
    // A coloured font takes the GL path even on a memory canvas, as the memory path paints glyphs
    // in the text colour.
    if (target == BM_GL || (current_font().flags & FT_COLOR))
        ogl_internal_string(x, y, text);
    else if (target == BM_MEMORY8)
        draw_memory_string(x, y, text, partly_outside);
}

} // namespace

void gr_set_curfont(const gr_font* font)
{
    grd_curcanv->font = font;
}

void gr_set_fontcolor(int foreground, int background)
{
    grd_curcanv->font_fg_color = static_cast<std::int16_t>(foreground);
    grd_curcanv->font_bg_color = static_cast<std::int16_t>(background);
}

void gr_string(int x, int y, std::string_view text)
{
    const gr_bm& canvas = grd_curcanv->bitmap;
    const StringSize size = gr_get_string_size(text);
    // TEXT_CENTERED is 32768 and would count as far off to the right, so the edge tests take 0 in
    // its place.
    const int left = x == TEXT_CENTERED ? 0 : x;
    if (left + size.w < 0 || y + size.h < 0 || left > canvas.w || y > canvas.h)
        return;
    draw_string(x, y, text, left < 0 || y < 0 || left + size.w > canvas.w || y + size.h > canvas.h);
}

void gr_printf(int x, int y, const char* format, ...)
{
    std::array<char, PRINTF_BUFFER_SIZE> buffer;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    va_end(arguments);
    // vsnprintf returns the untruncated length, so a text too long for the buffer is still drawn,
    // cut short. Negative means a formatting error.
    if (length > 0)
        gr_string(x, y, buffer.data());
}

void gr_ustring(int x, int y, std::string_view text)
{
    draw_string(x, y, text, false);
}

namespace {

CharWidth<float> get_char_width_f(unsigned char character, unsigned char next)
{
    const gr_font& font = current_font();
    const bool proportional = font.flags & FT_PROPORTIONAL;
    // A missing character has no width but still advances, by half the font's width when
    // proportional and by all of it otherwise.
    if (!font.has(character))
        return {0, proportional ? font.w * FNTScaleX / 2 : font.w};

    const int glyph = character - font.minchar;
    const float width = proportional ? font.widths[glyph] * FNTScaleX : font.w;
    if (!font.kerndata.empty() && next != 0 && next != '\n' && font.has(next)) {
        // One row per glyph, one column per following glyph: with minchar 32 and 96 glyphs, 'A'
        // before 'V' is 33 * 96 + 86 - 32 = 3222. An entry replaces the width as the advance; it
        // is not added.
        const std::int16_t spacing = font.kerndata[glyph * font.glyph_count() + next - font.minchar];
        if (spacing != gr_font::NO_KERNING)
            return {width, spacing * FNTScaleX};
    }
    return {width, width};
}

} // namespace

StringSize gr_get_string_size(std::string_view string)
{
    const gr_font& font = current_font();
    float widest = 0;
    float width = 0;
    float height = font.h * FNTScaleY;
    TextCursor text(string);
    while (const unsigned char character = text.take()) {
        if (character == '\n') {
            width = 0;
            height += font_line_spacing();
        } else {
            width += get_char_width_f(character, text.peek()).spacing;
            widest = std::max(widest, width);
        }
    }
    return {static_cast<int>(widest), static_cast<int>(height), font.w};
}

int get_centered_x(std::string_view string)
{
    float width = 0;
    TextCursor text(string);
    for (unsigned char character = text.take(); character != 0 && character != '\n'; character = text.take()) {
        if (character <= FONT_CC_UNDERLINE)
            text.take(); // also the underlined character, so such a line sits a little to the right
        else if (character > LAST_CONTROL_CODE)
            width += get_char_width_f(character, text.peek()).spacing;
    }
    // A width of 100 on a canvas of 320 starts at 110; a line wider than the canvas starts at a
    // negative x.
    return static_cast<int>((grd_curcanv->bitmap.w - width) / 2);
}

CharWidth<int> get_char_width(unsigned char character, unsigned char next)
{
    const auto [width, spacing] = get_char_width_f(character, next);
    return {static_cast<int>(width), static_cast<int>(spacing)};
}

float font_units_x(float units)
{
    // The unit is cut to whole pixels before scaling: a HUD font 15 wide gives 2, so 3 units at
    // scale 1.5 are 9 pixels. Below 7 wide the unit is 0.
    const int unit = font_or_none(Gamefonts[GFONT_HUD]).w / UNITS_PER_FONT_WIDTH;
    return FNTScaleX * (units * static_cast<float>(unit));
}

float font_units_y(float units)
{
    const int unit = font_or_none(Gamefonts[GFONT_HUD]).h / UNITS_PER_FONT_HEIGHT;
    return FNTScaleY * (units * static_cast<float>(unit));
}

float font_line_spacing()
{
    // The gap is one unit of the HUD font, whatever the current font is.
    return font_units_y(1) + FNTScaleY * current_font().h;
}
