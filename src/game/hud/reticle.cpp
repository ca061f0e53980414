/*
 * Draws the aiming mark in the middle of the current canvas: as three pictures, through the OpenGL
 * vertex reticle, or as lines and disks, depending on the type. The readiness of both weapons is
 * worked out first, and it chooses the pictures, goes to the vertex reticle or decides on the
 * tick. The line styles and the mouse indicator draw through a ReticlePen, which holds colour and
 * blend while it lives.
 */
#include "game/hud/reticle.h"

#include "engine/graphics/draw2d.h"
#include "engine/graphics/gl/screen_draw.h"
#include "game/assets/gauge_ids.h"
#include "game/hud/layout.h"
#include "game/hud/pen.h"
#include "game/hud/readings.h"
#include "game/world/weapons/firing.h"

namespace {

// In the order of their pictures.
enum PrimaryState { PRIMARY_NOT_READY, PRIMARY_READY, PRIMARY_QUAD_READY };
// The value is added to a gauge number to find the picture, and is_cross_lit tests for the first
// one, so the order has to stay.
enum SecondaryState { WINGS_NOT_READY, LEFT_WING_READY, RIGHT_WING_READY, CENTER_NOT_READY, CENTER_READY };

struct WeaponStates {
    PrimaryState primary;
    SecondaryState secondary;

    // A centre launcher that is not ready lights it too.
    bool is_cross_lit() const { return primary != PRIMARY_NOT_READY || secondary != WINGS_NOT_READY; }
};

// Ready means that player_has_weapon reports all flags, not just some, and that firing is allowed
// now. Quad lasers count only while the laser is the shown weapon.
PrimaryState primary_state()
{
    if (player_has_weapon(shown_primary(), WeaponKind::primary) != HAS_ALL_FLAGS || !allowed_to_fire_laser())
        return PRIMARY_NOT_READY;
    const bool quad = shown_primary() == LASER_INDEX && local_player_has(PLAYER_FLAGS_QUAD_LASERS);
    return quad ? PRIMARY_QUAD_READY : PRIMARY_READY;
}

SecondaryState secondary_state()
{
    const int weapon = shown_secondary();
    const bool ready = player_has_weapon(weapon, WeaponKind::secondary) == HAS_ALL_FLAGS && allowed_to_fire_missile();
    // Concussion and homing missiles are shown by wing, the left one when Missile_gun is odd.
    // Every other missile uses the centre states.
    if (weapon != CONCUSSION_INDEX && weapon != HOMING_INDEX)
        return ready ? CENTER_READY : CENTER_NOT_READY;
    if (!ready)
        return WINGS_NOT_READY;
    return (Missile_gun & 1) ? LEFT_WING_READY : RIGHT_WING_READY;
}

int size_setting()
{
    // The bounds also keep the divisor in shape_size, 8 minus this setting, between 4 and 8.
    return std::clamp(PlayerCfg.ReticleSize, 0, MAX_RETICLE_SIZE);
}

int reticle_color()
{
    const auto [r, g, b, alpha] = PlayerCfg.ReticleRGBA;
    return palette_color({2 * r, 2 * g, 2 * b});
}

int reticle_fade_level()
{
    return PlayerCfg.ReticleRGBA[3];
}

// Draws in the pilot's colour and transparency while it lives, in pixels from a centre.
class ReticlePen {
public:
    ReticlePen(int center_x, int center_y) : x_(int_to_fix(center_x)), y_(int_to_fix(center_y))
    {
        gr_setcolor(reticle_color());
        gr_settransblend(reticle_fade_level(), CANVAS_BLEND_NORMAL);
    }
    // The blend is global state, so it goes back to opaque here. A copy would reset it at its own
    // end, while the first pen is still drawing.
    ~ReticlePen() { gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL); }
    ReticlePen(const ReticlePen&) = delete;
    ReticlePen& operator=(const ReticlePen&) = delete;

    void line(int x0, int y0, int x1, int y1) const
    {
        gr_uline(x_ + int_to_fix(x0), y_ + int_to_fix(y0), x_ + int_to_fix(x1), y_ + int_to_fix(y1));
    }
    void disk(int radius) const { gr_disk(x_, y_, int_to_fix(radius)); }
    void circle(int radius) const { gr_ucircle(x_, y_, int_to_fix(radius)); }

private:
    fix x_;
    fix y_;
};

void draw_classic_reticle(WeaponStates states)
{
    const auto draw = [](BasePoint offset, int gauge) {
        const gr_bm& view = grd_curcanv->bitmap;
        draw_icon(view.w / 2 + HUD_SCALE_X_AR(offset.x), view.h / 2 + HUD_SCALE_Y_AR(offset.y), gauge_picture(gauge));
    };
    const ReticleLayout& layout = gauge_layout().reticle;
    draw(layout.cross, RETICLE_CROSS + (states.is_cross_lit() ? 1 : 0));
    draw(layout.primary, RETICLE_PRIMARY + int{states.primary});
    draw(layout.secondary, RETICLE_SECONDARY + int{states.secondary});
}

void draw_shape(const ReticlePen& pen, int type, int size)
{
    // For a size of 40 these are 20, 8 and 6: the X then runs from 20 to 8 on each diagonal and
    // leaves the middle open. A type without a case draws nothing.
    const int half = size / 2;
    const int fifth = size / 5;
    const int sixth = size / 6;
    switch (type) {
    case RETICLE_X:
        for (const int down : {-1, 1})
            for (const int right : {-1, 1})
                pen.line(right * half, down * half, right * fifth, down * fifth);
        break;
    case RETICLE_DOT:
        pen.disk(fifth);
        break;
    case RETICLE_CIRCLE:
        pen.circle(size / 4);
        break;
    case RETICLE_CROSS_V1:
        pen.line(0, -half, 0, half + 1);
        pen.line(-half, 0, half + 1, 0);
        break;
    case RETICLE_CROSS_V2:
        for (const int side : {-1, 1}) {
            pen.line(0, side * half, 0, side * sixth);
            pen.line(side * half, 0, side * sixth, 0);
        }
        break;
    case RETICLE_ANGLE:
        pen.line(0, 0, 0, half);
        pen.line(0, 0, half, 0);
        break;
    }
}

// Above the shape on the side of the wing that fires next, or below it for the centre launcher.
void draw_secondary_tick(const ReticlePen& pen, int type, int size, SecondaryState state)
{
    const int half = size / 2;
    const int fifth = size / 5;
    // Relies on the order of reticle_type: the styles from RETICLE_CROSS_V1 on leave the upper
    // diagonals empty, so the tick can lie on one. For the earlier styles it moves out by a fifth.
    // At size 40 the left tick runs from (-20, -20) to (-8, -8), but for an X from (-28, -20) to
    // (-16, -8).
    const bool diagonals_free = type >= RETICLE_CROSS_V1;
    if (state == LEFT_WING_READY || state == RIGHT_WING_READY) {
        const int side = state == LEFT_WING_READY ? -1 : 1;
        const int shift = diagonals_free ? 0 : fifth;
        pen.line(side * (half + shift), -half, side * (fifth + shift), -fifth);
    } else if (state == CENTER_READY) {
        if (diagonals_free)
            pen.line(-half, half, -fifth, fifth);
        else if (type == RETICLE_X)
            pen.line(half, half + fifth, fifth, 2 * fifth);
        else
            pen.line(0, half + fifth, 0, 2 * fifth);
    }
}

int shape_size(int type)
{
    const gr_bm& view = grd_curcanv->bitmap;
    // At a height of 1080, setting 0 gives 1080 / 32 = 33 and setting 4 gives 1080 / 16 = 67.
    const int size = view.h / ((8 - size_setting()) * 4);
    // The smallest circle is smaller still in a full 1920x1080 view.
    const bool full_hd_circle = type == RETICLE_CIRCLE && size == 33 && view.w / 2 == 960 && view.h / 2 == 540;
    return full_hd_circle ? 24 : size;
}

} // namespace

void show_reticle(int type, bool show_secondary_tick)
{
    const WeaponStates states{primary_state(), secondary_state()};
    // Returns before a pen exists, so the pictures are drawn without the pilot's colour and blend.
    if (type == RETICLE_CLASSIC) {
        draw_classic_reticle(states);
        return;
    }

    const ReticlePen pen(grd_curcanv->bitmap.w / 2, grd_curcanv->bitmap.h / 2);
    if (type == RETICLE_CLASSIC_REBOOT) {
        ogl_draw_vertex_reticle(states.is_cross_lit(), states.primary, states.secondary, reticle_color(),
                                reticle_fade_level(), size_setting());
    } else if (type >= RETICLE_X && type <= RETICLE_ANGLE) {
        const int size = shape_size(type);
        draw_shape(pen, type, size);
        if (show_secondary_tick)
            draw_secondary_tick(pen, type, size, states.secondary);
    }
}

void show_mousefs_indicator(std::span<const fix, 3> axes, int x, int y, int size)
{
    constexpr int AXIS_RANGE = 1024;
    // A position in pixels is axis / step: with a size of 128 the step is 8, and an axis at 400
    // lands 50 pixels from the centre. Clamping the size keeps the step at 1 or more, so the
    // divisions by it are defined.
    const int step = AXIS_RANGE / std::clamp(size, 1, AXIS_RANGE);
    const int column = axes[0] / step;
    const int row = axes[1] / step;

    const ReticlePen pen(x, y);
    for (const int side : {-1, 1}) {
        pen.line(column, side * (size / 2), column, side * (size / 4));
        pen.line(side * (size / 2), row, side * (size / 4), row);
    }
    const int bar_column = size / 2 + HUD_SCALE_X_AR(2);
    pen.line(bar_column, 0, bar_column, axes[2] / step);
}
