// Where the gauges sit. Positions are written for the resolution of the cockpit art, 320x200 or 640x480, in one table
// for each, and are scaled to the screen when they are drawn.
#pragma once

#include "engine/graphics/bitmap.h"

#include <array>

struct BasePoint {
    int x = 0;
    int y = 0;
};

// Inclusive.
struct gauge_box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bot = 0;
};

struct WeaponBoxLayout {
    gauge_box box;
    BasePoint picture;
    BasePoint name;
    BasePoint ammo; // also of the weapon list that the other HUD modes show instead
};

// What the full cockpit and the status bar both have.
struct PanelLayout {
    BasePoint shield;
    BasePoint ship;
    std::array<BasePoint, 3> keys; // blue, gold, red
    BasePoint bomb_count;
    std::array<WeaponBoxLayout, 2> weapon_boxes; // primary, secondary
};

// The cockpit's two slanted bars. The last three are columns within a bar's picture, in its top row.
struct EnergyBarsLayout {
    BasePoint left;
    BasePoint right;
    int length = 0;
    int height = 0;
    int left_outer_end = 0;
    int left_inner_end = 0;
    int right_outer_end = 0;
};

// The status bar's energy column, and the columns between which its empty piece is blacked out.
struct EnergyColumnLayout {
    BasePoint picture;
    int left = 0;
    int right = 0;
    int height = 0;
};

struct StatusTextLayout {
    int shield_number_y = 0;
    int energy_number_y = 0;
    BasePoint score_label;
    int score_added_y = 0;
    BasePoint lives_label;
    int lives_icon_x = 0;
    int right = 0; // where the numbers end
};

// From the centre of the view.
struct ReticleLayout {
    BasePoint cross;
    BasePoint primary;
    BasePoint secondary;
};

struct GaugeLayout {
    int width = 0;
    int height = 0;
    double status_bar_divisor = 0; // the bar begins at twice the screen's height over this

    PanelLayout cockpit;
    EnergyBarsLayout energy_bars;
    BasePoint homing_lamp;

    PanelLayout status_bar;
    EnergyColumnLayout energy_column;
    StatusTextLayout status_texts;

    ReticleLayout reticle;
};

// The table for the art that is loaded.
const GaugeLayout& gauge_layout();

// The status bar's in that mode, else the full cockpit's.
const PanelLayout& panel_layout();

// From the art's pixels to the screen's.
int HUD_SCALE_X(int value);
int HUD_SCALE_Y(int value);

// The same for what keeps its proportions: both take the smaller of the two factors.
int HUD_SCALE_X_AR(int value);
int HUD_SCALE_Y_AR(int value);

// The picture with this index of Gauges, paged in.
const gr_bm& gauge_picture(int gauge);

// Stretched as the cockpit is.
void draw_panel_picture(BasePoint at, const gr_bm& picture);

// In its own proportions, at a position in pixels.
void draw_icon(int x, int y, const gr_bm& picture);
