/*
 * Holds one table of gauge positions for each size of cockpit art and turns their numbers into
 * screen pixels. gauge_layout picks the table by the art that is loaded, and the factors divide
 * the screen's size by that table's size, so a position scales correctly only while its own table
 * is the chosen one. The scaling functions share one rounding rule, and the drawing functions at
 * the end apply it to the size of a picture.
 */
#include "game/hud/layout.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/screen_draw.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/state/player_config.h"

#include <cmath>

namespace {

// clang-format off
constexpr GaugeLayout LORES_LAYOUT{
    .width = 320, .height = 200, .status_bar_divisor = 2.72,
    .cockpit = {
        .shield = {146, 155}, .ship = {151, 160}, .keys = {{{45, 152}, {44, 162}, {43, 172}}}, .bomb_count = {210, 186},
        .weapon_boxes = {{{.box = {63, 151, 121, 193},  .picture = {64, 154},  .name = {87, 157},  .ammo = {93, 171}},
                          {.box = {202, 151, 264, 193}, .picture = {234, 154}, .name = {207, 157}, .ammo = {213, 171}}}}},
    .energy_bars = {.left = {70, 131}, .right = {190, 131}, .length = 63, .height = 8,
                    .left_outer_end = 6, .left_inner_end = 64, .right_outer_end = 58},
    .homing_lamp = {7, 171},
    .status_bar = {
        .shield = {123, 163}, .ship = {128, 168}, .keys = {{{11, 153}, {11, 169}, {11, 185}}}, .bomb_count = {171, 191},
        .weapon_boxes = {{{.box = {34, 154, 89, 195},   .picture = {35, 154},  .name = {58, 157},  .ammo = {64, 171}},
                          {.box = {169, 154, 223, 195}, .picture = {196, 154}, .name = {171, 157}, .ammo = {180, 171}}}}},
    .energy_column = {.picture = {98, 155}, .left = 97, .right = 114, .height = 41},
    .status_texts = {.shield_number_y = 156, .energy_number_y = 190, .score_label = {237, 158}, .score_added_y = 165,
                     .lives_label = {237, 185}, .lives_icon_x = 266, .right = 301},
    .reticle = {.cross = {-4, -2}, .primary = {-15, 6}, .secondary = {-12, 1}},
};

constexpr GaugeLayout HIRES_LAYOUT{
    .width = 640, .height = 480, .status_bar_divisor = 2.6,
    .cockpit = {
        .shield = {292, 374}, .ship = {303, 384}, .keys = {{{91, 374}, {89, 395}, {87, 417}}}, .bomb_count = {468, 445},
        .weapon_boxes = {{{.box = {121, 364, 241, 470}, .picture = {135, 370}, .name = {182, 400}, .ammo = {186, 420}},
                          {.box = {403, 364, 531, 470}, .picture = {405, 370}, .name = {462, 400}, .ammo = {475, 425}}}}},
    .energy_bars = {.left = {137, 314}, .right = {380, 314}, .length = 125, .height = 21,
                    .left_outer_end = 19, .left_inner_end = 133, .right_outer_end = 114},
    .homing_lamp = {13, 416},
    .status_bar = {
        .shield = {247, 395}, .ship = {258, 405}, .keys = {{{26, 390}, {26, 422}, {26, 454}}}, .bomb_count = {342, 458},
        .weapon_boxes = {{{.box = {68, 381, 179, 473},  .picture = {69, 382},  .name = {118, 390}, .ammo = {126, 410}},
                          {.box = {338, 381, 449, 473}, .picture = {385, 382}, .name = {340, 390}, .ammo = {352, 414}}}}},
    .energy_column = {.picture = {196, 390}, .left = 195, .right = 228, .height = 82},
    .status_texts = {.shield_number_y = 379, .energy_number_y = 457, .score_label = {475, 398}, .score_added_y = 413,
                     .lives_label = {475, 450}, .lives_icon_x = 550, .right = 605},
    .reticle = {.cross = {-8, -5}, .primary = {-30, 14}, .secondary = {-24, 2}},
};
// clang-format on

double x_factor()
{
    // Divided as doubles, so that 800 pixels over 640 give 1.25 and not 1.
    return static_cast<double>(grd_curscreen->w) / gauge_layout().width;
}

double y_factor()
{
    return static_cast<double>(grd_curscreen->h) / gauge_layout().height;
}

// The half is added to negative values too, and the sum is cut toward zero.
int scaled(double factor, int value)
{
    // At a factor of 1.1, 4 becomes 4.9 and then 4, but -4 becomes -3.9 and then -3. The reticle's
    // offsets include such negative values.
    return static_cast<int>(std::trunc(factor * value + 0.5));
}

// Factors that agree to the percent count as equal, and then the first is taken.
double smaller_factor(double own, double other)
{
    // On a 1920x1080 screen the 640x480 table has factors of 3.0 and 2.25, so both axes take 2.25.
    // Factors of 2.001 and 2.004 both come to 200, and each axis keeps its own, which is why
    // callers pass that one first.
    return scaled(other, 100) < scaled(own, 100) ? other : own;
}

} // namespace

const GaugeLayout& gauge_layout()
{
    return HiresGFXAvailable ? HIRES_LAYOUT : LORES_LAYOUT;
}

const PanelLayout& panel_layout()
{
    return current_cockpit_mode() == CM_STATUS_BAR ? gauge_layout().status_bar : gauge_layout().cockpit;
}

int HUD_SCALE_X(int value)
{
    // Rounding makes the order matter: at a factor of 1.5, 3 gives 5 but 6 gives 9, so adding
    // before scaling can differ by a pixel from adding after it.
    return scaled(x_factor(), value);
}

int HUD_SCALE_Y(int value)
{
    return scaled(y_factor(), value);
}

int HUD_SCALE_X_AR(int value)
{
    return scaled(smaller_factor(x_factor(), y_factor()), value);
}

int HUD_SCALE_Y_AR(int value)
{
    return scaled(smaller_factor(y_factor(), x_factor()), value);
}

const gr_bm& gauge_picture(int gauge)
{
    // The index has to be valid with its offset included, as callers add a key, colour or frame
    // number to a base id.
    return resident_bitmap(Gauges[gauge]);
}

void draw_panel_picture(BasePoint at, const gr_bm& picture)
{
    ogl_ubitmapm_cs(HUD_SCALE_X(at.x), HUD_SCALE_Y(at.y), HUD_SCALE_X(picture.w), HUD_SCALE_Y(picture.h), picture);
}

void draw_icon(int x, int y, const gr_bm& picture)
{
    ogl_ubitmapm_cs(x, y, HUD_SCALE_X_AR(picture.w), HUD_SCALE_Y_AR(picture.h), picture);
}
