// What all of the HUD's drawing shares: its colours, its small font, and the placing of lines on the current canvas.
// Positions are worked out in floating point, since text is scaled, and are cut to whole pixels when they are drawn at.
#pragma once

#include "engine/graphics/text.h"
#include "engine/util/fixed_string.h"

// In six-bit palette units; the nearest palette colour is drawn.
struct HudColor {
    int r = 0;
    int g = 0;
    int b = 0;
};

constexpr HudColor HUD_BLACK{0, 0, 0};
constexpr HudColor HUD_GREEN{0, 62, 0};
constexpr HudColor HUD_DIM_GREEN{0, 40, 0};
constexpr HudColor HUD_DIM_RED{40, 0, 0};
constexpr HudColor HUD_GREY{24, 24, 24};
constexpr HudColor HUD_SHIELD_COLOR{28, 28, 46};
constexpr HudColor HUD_ENERGY_COLOR{50, 36, 12};

using HudText = FixedString<149>;

int palette_color(HudColor color);

// On a transparent background.
void set_text_color(HudColor color);
void set_text_color(int palette_index);

// The small font, in this colour.
void use_hud_font(HudColor color);

inline float canvas_width()
{
    return grd_curcanv->bitmap.w;
}

inline float canvas_height()
{
    return grd_curcanv->bitmap.h;
}

float text_width(std::string_view text);

// The whole pixel row so many lines below y.
float next_line(float y, int lines = 1);

// The top of the line that lies so many lines above the bottom of the canvas.
float lines_above_bottom(int lines);

// A multiplayer game has its kill list in the bottom corners, so what else is there moves up.
struct BottomRow {
    int single_player = 0;
    int multiplayer = 0;
};

float lines_above_bottom(BottomRow row);

void draw_text(float x, float y, std::string_view text);
void draw_text_centered(float y, std::string_view text);

// The HUD's colours are lost against a lit wall, so what is written over the view gets a dark ground.
// It spans so many lines from y on, and reaches a little beyond the two ends.
void shade_lines(float left, float right, float y, int lines = 1);
void draw_shaded_text(float x, float y, std::string_view text);
void draw_shaded_text_right_aligned(float right, float y, std::string_view text);
void draw_shaded_text_centered(float y, std::string_view text);

// Covers a rectangle, corners included, with black. Fade level 0 hides what is there, and 33 leaves it as it is.
void black_out(int left, int top, int right, int bottom, int fade_level = FADE_LEVEL_OPAQUE);

// Dark enough to read a text on, with the mine still showing through.
constexpr int BACKDROP_FADE_LEVEL = 14;
constexpr int FADE_LEVEL_CLEAR = FADE_LEVEL_OPAQUE - 1;
