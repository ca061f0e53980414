/*
 * Draws the pilot's panels, gauges, reticle marks and weapon pictures and enters them in the
 * game's tables. Each one takes the same path: a painter returns an Image, quantize converts it,
 * add_bitmap files it under a name, and the result is kept in cockpit_bitmap, Gauges or
 * Weapon_info. Pictures that come as a list get consecutive gauge numbers, so a painter has to
 * return them in the order of those numbers. The GameData passed down from add_cockpit is the only
 * state that the steps share.
 */
#include "datagen/cockpit/cockpit.h"

#include "datagen/art/armoury.h"
#include "datagen/cockpit/gauges.h"
#include "datagen/cockpit/panels.h"
#include "datagen/cockpit/reticle.h"
#include "game/assets/gauge_ids.h"
#include "game/state/player_config.h"
#include "game/world/weapons/firing.h"

#include <array>

namespace datagen {
namespace {

// Matches the ten segments in shield_ring, so that each step can put out one segment. With twenty
// steps, neighbouring pictures would look alike.
constexpr int SHIELD_STEPS = 10;
constexpr int INVULNERABLE_FRAMES = 10;
constexpr int SHIP_PLAN_SIZE = 26;
constexpr int SPARE_SHIP_SIZE = 10;

// Blue, red, green, magenta, orange, tan, pale green and yellow, as the ships are painted.
constexpr auto SHIP_COLORS =
    std::to_array<Color>({BLUE_LIGHT(0.55F), RED_LIGHT(0.45F), GREEN_LIGHT(0.42F), VIOLET_LIGHT(0.58F), FIRE(0.5F),
                          SANDSTONE(0.78F), MOSS(0.82F), YELLOW_LIGHT(0.52F)});

// Blue, gold and red, in the order of their gauges.
constexpr auto KEY_COLORS = std::to_array<Gradient>({BLUE_LIGHT, YELLOW_LIGHT, RED_LIGHT});

void add_panels(GameData& data)
{
    auto& panels = data.tables.cockpit_bitmap;
    panels[CM_FULL_COCKPIT] = add_bitmap(data, "cockpit", quantize(cockpit_panel(), 0));
    panels[CM_REAR_VIEW] = add_bitmap(data, "rearview", quantize(rear_window_panel(), 0));
    panels[CM_STATUS_BAR] = add_bitmap(data, "statbar", quantize(status_bar_panel(), 0));
    panels[CM_FULL_SCREEN] = panels[CM_STATUS_BAR]; // never drawn
    data.tables.Num_cockpits = N_COCKPIT_BITMAPS;
}

void add_gauge(GameData& data, int gauge, const Image& picture)
{
    // The number keeps the names of the gauges apart, and at() checks it against the size of the
    // table.
    data.tables.Gauges.at(gauge) = add_bitmap(data, "gauge" + std::to_string(gauge), quantize(picture, 0));
}

void add_gauge_run(GameData& data, int first, const std::vector<Image>& pictures)
{
    for (const Image& picture : pictures)
        add_gauge(data, first++, picture);
}

// For smooth edges where the ground is known to be black.
Image on_black(const Image& picture)
{
    Image result(picture.width, picture.height);
    // Half-covered edge pixels mix with the black here, so this has to happen before quantize.
    draw(result, picture, 0, 0);
    return result;
}

void add_ship_gauges(GameData& data)
{
    // shield_ring wants what is left, not what is spent: at 0.3 spent it draws a strength of 0.7,
    // with seven segments lit.
    add_gauge_run(data, GAUGE_SHIELDS, animate(SHIELD_STEPS, [](float spent) { return shield_ring(1 - spent); }));
    add_gauge_run(data, GAUGE_INVULNERABLE, animate(INVULNERABLE_FRAMES, invulnerable_ring));
    for (int color = 0; color < std::ssize(SHIP_COLORS); ++color)
        add_gauge(data, GAUGE_SHIPS + color, on_black(ship_plan(SHIP_PLAN_SIZE, SHIP_COLORS[color])));
    // Not put on black, unlike the larger plans, so the surround stays clear.
    add_gauge(data, GAUGE_LIVES, ship_plan(SPARE_SHIP_SIZE, SHIP_COLORS[0]));
    add_gauge(data, GAUGE_ENERGY_LEFT, energy_bar(Hand::LEFT));
    add_gauge(data, GAUGE_ENERGY_RIGHT, energy_bar(Hand::RIGHT));
    add_gauge(data, SB_GAUGE_ENERGY, energy_column());
}

void add_lamps(GameData& data)
{
    // Adding key to the first number of a set relies on blue, gold and red being neighbours in
    // that set: key 2 makes the red lamp. The cockpit's lamps are 14 by 9 pixels and the status
    // bar's 19 by 13.
    for (int key = 0; key < std::ssize(KEY_COLORS); ++key) {
        for (const bool is_lit : {true, false}) {
            add_gauge(data, (is_lit ? GAUGE_BLUE_KEY : GAUGE_BLUE_KEY_OFF) + key,
                      key_lamp(14, 9, KEY_COLORS[key], is_lit));
            add_gauge(data, (is_lit ? SB_GAUGE_BLUE_KEY : SB_GAUGE_BLUE_KEY_OFF) + key,
                      key_lamp(19, 13, KEY_COLORS[key], is_lit));
        }
        add_gauge(data, KEY_ICON_BLUE + key, key_icon(KEY_COLORS[key]));
    }
    add_gauge(data, GAUGE_HOMING_WARNING_ON, homing_lamp(true));
    add_gauge(data, GAUGE_HOMING_WARNING_OFF, homing_lamp(false));
}

// Guns stand upright beside their names; missiles lean.
void add_weapon_pictures(GameData& data)
{
    const auto add = [&](weapon_id weapon, const Image& picture) {
        data.tables.Weapon_info[weapon].picture =
            add_bitmap(data, "wicon" + std::to_string(weapon), quantize(on_black(picture), 0));
    };
    const auto guns =
        std::to_array<Figure>({laser_cannon(), vulcan_cannon(), spreadfire_cannon(), plasma_cannon(), fusion_cannon()});
    const auto missiles = std::to_array<Figure>(
        {concussion_missile(), homing_missile(), proximity_bomb(1).scaled(0.8F), smart_missile(), mega_missile()});
    // One index serves both lists, so they must stay equally long, five each now; a sixth gun
    // alone would read past the end of missiles. The order within each list is that of the slots,
    // which the two tables below translate to weapon numbers.
    for (std::size_t i = 0; i < std::size(guns); ++i) {
        add(Primary_weapon_to_weapon_info[i], photograph(guns[i].pitched(0.1F).rolled(-0.25F), 22, 38, 17));
        add(Secondary_weapon_to_weapon_info[i], photograph(missiles[i].pitched(0.06F).rolled(-0.16F), 26, 30, 15));
    }
}

} // namespace

void add_cockpit(GameData& data)
{
    add_panels(data);
    add_ship_gauges(data);
    add_lamps(data);
    add_gauge_run(data, RETICLE_CROSS, reticle_crosses());
    add_gauge_run(data, RETICLE_PRIMARY, reticle_primary_marks());
    add_gauge_run(data, RETICLE_SECONDARY, reticle_secondary_marks());
    add_weapon_pictures(data);
}

} // namespace datagen
