/*
 * Sets colours, measures text and draws it on the current canvas, if wanted over a darkened strip.
 * The font and the colour stay set for later calls, and the measuring uses that font, so
 * use_hud_font or its equivalent has to come before the drawing.
 */
#include "game/hud/pen.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/palette.h"
#include "game/state/game_mode.h"

#include <cmath>

namespace {

constexpr int NO_BACKGROUND = -1;
constexpr int SHADE_FADE_LEVEL = 10;

} // namespace

int palette_color(HudColor color)
{
    return gr_find_closest_color(color.r, color.g, color.b);
}

void set_text_color(HudColor color)
{
    set_text_color(palette_color(color));
}

void set_text_color(int palette_index)
{
    gr_set_fontcolor(palette_index, NO_BACKGROUND);
}

void use_hud_font(HudColor color)
{
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    set_text_color(color);
}

float text_width(std::string_view text)
{
    return static_cast<float>(gr_get_string_size(text).w);
}

float next_line(float y, int lines)
{
    return std::trunc(y + static_cast<float>(lines) * font_line_spacing());
}

float lines_above_bottom(int lines)
{
    return canvas_height() - static_cast<float>(lines) * font_line_spacing();
}

float lines_above_bottom(BottomRow row)
{
    return lines_above_bottom(is_multiplayer() ? row.multiplayer : row.single_player);
}

void draw_text(float x, float y, std::string_view text)
{
    gr_string(static_cast<int>(x), static_cast<int>(y), text);
}

void draw_text_centered(float y, std::string_view text)
{
    gr_string(TEXT_CENTERED, static_cast<int>(y), text);
}

void shade_lines(float left, float right, float y, int lines)
{
    const float margin = font_units_x(1.5F);
    // black_out includes its corners, hence the - 1 on the right and at the bottom. Strips on
    // consecutive rows placed with next_line thus meet without an overlap, which would be darkened
    // twice.
    const float top = std::trunc(y) - std::trunc(font_units_y(0.5F));
    black_out(static_cast<int>(left - margin), static_cast<int>(top), static_cast<int>(right + margin) - 1,
              static_cast<int>(next_line(top, lines)) - 1, SHADE_FADE_LEVEL);
}

void draw_shaded_text(float x, float y, std::string_view text)
{
    shade_lines(x, x + text_width(text), y);
    draw_text(x, y, text);
}

void draw_shaded_text_right_aligned(float right, float y, std::string_view text)
{
    const float left = right - text_width(text);
    // Leading spaces, as they come from %5d, count in the placing of the text but get no dark
    // ground: for 250 the strip starts at the 2.
    const std::string_view padding = text.substr(0, text.find_first_not_of(' '));
    shade_lines(left + text_width(padding), right, y);
    draw_text(left, y, text);
}

void draw_shaded_text_centered(float y, std::string_view text)
{
    const auto left = static_cast<float>(get_centered_x(text));
    shade_lines(left, canvas_width() - left, y);
    draw_text_centered(y, text);
}

void black_out(int left, int top, int right, int bottom, int fade_level)
{
    if (fade_level == FADE_LEVEL_CLEAR)
        return;
    // The blend is global state and is put back to opaque at the end, or later drawing would come
    // out see-through. The drawing colour stays black.
    gr_setcolor(palette_color(HUD_BLACK));
    gr_settransblend(fade_level, CANVAS_BLEND_NORMAL);
    gr_rect(left, top, right, bottom);
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}
