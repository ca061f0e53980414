/*
 * Draws the overlays of the 3D view for one frame and picks them by cockpit mode, HUD mode and the
 * rear view flag. The forward view gets score, timer, ship labels, messages and aiming aids as far
 * as the mode allows, and only full-screen mode adds the texts for energy, shields, weapons and
 * keys. Those full-screen functions also write the readings to the demo, so calling them matters
 * beyond what they draw. Texts at the bottom are placed by rows that are shared out among the
 * functions here, so a new one needs a row that is still free.
 */
#include "game/hud/view_gauges.h"

#include "game/assets/gauge_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/hud/kill_list.h"
#include "game/hud/layout.h"
#include "game/hud/messages.h"
#include "game/hud/readings.h"
#include "game/hud/reticle.h"
#include "game/hud/score.h"
#include "game/hud/ship_labels.h"
#include "game/hud/weapon_texts.h"
#include "game/ports/demo.h"
#include "game/state/controls.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/state/player_view.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/object.h"

namespace {

// In the bottom left corner.
constexpr BottomRow ENERGY_ROW{1, 5};
constexpr BottomRow SHIELD_ROW{2, 6};
constexpr BottomRow CLOAK_ROW{4, 8};
constexpr BottomRow INVULNERABILITY_ROW{5, 9};

// In the bottom right corner.
constexpr BottomRow SECONDARY_ROW{1, 5};
constexpr BottomRow PRIMARY_ROW{2, 6};
constexpr BottomRow BOMB_ROW{3, 7};

// A limit of 2 in the game's settings thus means 600 seconds.
constexpr int SECONDS_PER_TIME_LIMIT_STEP = 5 * 60;

void show_bottom_left(BottomRow row, std::string_view text)
{
    use_hud_font(HUD_GREEN);
    draw_shaded_text(font_units_x(1), lines_above_bottom(row), text);
}

void show_bottom_right(BottomRow row, std::string_view text)
{
    use_hud_font(HUD_GREEN);
    draw_shaded_text_right_aligned(canvas_width() - font_units_x(1), lines_above_bottom(row), text);
}

void show_bottom_center(std::string_view text)
{
    use_hud_font(HUD_GREEN);
    draw_shaded_text_centered(lines_above_bottom(1), text);
}

// The row depends on what else stands in the corner. In full-screen mode energy, shields and the
// two notices take the rows up to {5, 9}, so cruise speed goes above them.
BottomRow cruise_row()
{
    switch (current_cockpit_mode()) {
    case CM_FULL_SCREEN:
        return {6, 10};
    case CM_STATUS_BAR:
        return {1, 6};
    default:
        return {2, 7};
    }
}

void hud_show_cruise_speed()
{
    // Shown only while the view is from the player's own ship, since the speed set belongs to that
    // ship.
    if (Cruise_speed > 0 && Viewer->type == OBJ_PLAYER && Viewer->id == Player_num)
        show_bottom_left(cruise_row(), HudText::format("%s %2d%%", game_text(TXT_CRUISE), fix_to_int(Cruise_speed)));
}

void hud_show_timer_count()
{
    // A limit of 0 means that there is none. Once the reactor is destroyed the time limit is no
    // longer shown.
    if (HUD_toolong || !game_mode_has(GM_NETWORK) || Netgame.PlayTimeAllowed == 0 || Control_center_destroyed)
        return;
    // The 1 makes up for the fraction that is cut off: with 299.5 seconds left the display says
    // 300, and in the last second it says 1 and not 0.
    const int seconds_left =
        fix_to_int(int_to_fix(Netgame.PlayTimeAllowed * SECONDS_PER_TIME_LIMIT_STEP) - ThisLevelTime) + 1;
    if (seconds_left < 0)
        return;
    use_hud_font(HUD_GREEN);
    draw_shaded_text_right_aligned(canvas_width() - font_units_x(12), next_line(font_units_y(1)),
                                   HudText::format("T - %5d", seconds_left));
}

void hud_show_homing_warning()
{
    if (is_homing_warning_lit())
        show_bottom_center(game_text(TXT_HOMING_LOCK));
}

void hud_show_energy_and_shield()
{
    // With the reticle lists, show_reticle_lists draws these two numbers itself.
    if (PlayerCfg.HudMode == HUD_MODE_STANDARD || PlayerCfg.HudMode == HUD_MODE_CORNER_LISTS) {
        show_bottom_left(ENERGY_ROW, HudText::format("%s: %i", game_text(TXT_ENERGY), shown_energy()));
        show_bottom_left(SHIELD_ROW, HudText::format("%s: %i", game_text(TXT_SHIELD), shown_shields()));
    }
    // Recorded in every HUD mode, whether or not the texts above were drawn.
    newdemo_record_player_energy(shown_energy());
    newdemo_record_player_shields(fix_round(local_player().shields));
}

HudText primary_weapon_text()
{
    // The names lie in one run of texts in weapon order, so the weapon number serves as an offset.
    const char* name = game_text(TXT_PRIMARY_SHORT_NAME + shown_primary());
    if (shown_primary() == VULCAN_INDEX)
        return HudText::format("%s: %i", name, shown_vulcan_rounds());
    // Only the Vulcan has rounds of its own to show and only the laser a level; the other weapons
    // give just their name.
    if (shown_primary() != LASER_INDEX)
        return name;
    if (local_player_has(PLAYER_FLAGS_QUAD_LASERS))
        return HudText::format("%s %s %i", game_text(TXT_QUAD), game_text(TXT_LASER), shown_laser_level());
    return HudText::format("%s %i", game_text(TXT_LASER), shown_laser_level());
}

void show_selected_weapons()
{
    show_bottom_right(PRIMARY_ROW, primary_weapon_text());
    const char* secondary_name = game_text(TXT_SECONDARY_HUD_NAME + shown_secondary());
    show_bottom_right(SECONDARY_ROW, FixedString<31>::format("%s %d", secondary_name, shown_secondary_ammo()));
    show_bomb_count(static_cast<int>(canvas_width() - font_units_x(1)), static_cast<int>(lines_above_bottom(BOMB_ROW)),
                    BombCountStyle::full_screen);
}

void show_corner_lists()
{
    // The bare canvas edge will do, because show_weapon_row leaves a gap before its first entry.
    const int right = grd_curcanv->bitmap.w;
    show_weapon_row(WeaponKind::primary, right, static_cast<int>(lines_above_bottom(PRIMARY_ROW)));
    show_weapon_row(WeaponKind::secondary, right, static_cast<int>(lines_above_bottom(SECONDARY_ROW)));
}

// Energy over the primary weapons to the left of the reticle, shields over the secondary ones to its right.
void show_reticle_lists()
{
    // Both columns start near the middle and are pushed outwards. On a canvas 640 wide the
    // divisions give about 305 and 337. Entries are drawn from x to the right, so the left column
    // also moves by the width of its longest expected text to stay clear of the reticle.
    const int left = static_cast<int>(canvas_width() / 2.1F - (font_units_x(40) + text_width("V1000")));
    const int right = static_cast<int>(canvas_width() / 1.9F + font_units_x(42) + text_width("0 "));
    const int y = static_cast<int>(canvas_height() / 1.75F);
    show_weapon_column(WeaponKind::primary, left, y);
    show_weapon_column(WeaponKind::secondary, right, y);

    // Four lines above y, while the columns end four lines below it, which puts the numbers over
    // the lists.
    const int numbers_y = static_cast<int>(next_line(static_cast<float>(y), -4));
    // The columns leave the colour of their last entry behind, so each number sets its own.
    set_text_color(HUD_SHIELD_COLOR);
    gr_printf(right, numbers_y, "%i", shown_shields());
    set_text_color(HUD_ENERGY_COLOR);
    gr_printf(left, numbers_y, "%i", shown_energy());
}

void hud_show_weapons()
{
    // Must come before show_reticle_lists, which measures text before it draws any.
    use_hud_font(HUD_GREEN);
    if (PlayerCfg.HudMode == HUD_MODE_CORNER_LISTS)
        show_corner_lists();
    else if (PlayerCfg.HudMode == HUD_MODE_RETICLE_LISTS)
        show_reticle_lists();
    else
        show_selected_weapons();

    // The demo gets the ammunition as the player's record holds it, not the number of rounds that
    // the display shows.
    if (shown_primary() == VULCAN_INDEX)
        newdemo_record_primary_ammo(local_player().primary_ammo[VULCAN_INDEX]);
    newdemo_record_secondary_ammo(shown_secondary_ammo());
}

// In a row under the lives, each key in a place of its own.
void hud_show_keys()
{
    constexpr int GAP = 3;
    constexpr std::array<std::pair<player_flags, gauge_id>, 3> KEYS{{{PLAYER_FLAGS_BLUE_KEY, KEY_ICON_BLUE},
                                                                     {PLAYER_FLAGS_GOLD_KEY, KEY_ICON_GOLD},
                                                                     {PLAYER_FLAGS_RED_KEY, KEY_ICON_RED}}};
    const int left = static_cast<int>(font_units_x(2));
    // Clears the height of the lives icon and two more pixels, scaled together.
    const int y = static_cast<int>(font_units_y(1)) + HUD_SCALE_Y_AR(gauge_picture(GAUGE_LIVES).h + 2);
    int offset = 0;
    for (const auto& [key, gauge] : KEYS) {
        const gr_bm& icon = gauge_picture(gauge);
        if (local_player_has(key))
            draw_icon(left + HUD_SCALE_X_AR(offset), y, icon);
        // Grows for a missing key too, so that a key never moves when another is picked up. With
        // icons 8 wide the places start at 0, 11 and 22 before scaling.
        offset += icon.w + GAP;
    }
}

void hud_show_cloak_invuln()
{
    if (is_cloak_notice_lit())
        show_bottom_left(CLOAK_ROW, game_text(TXT_CLOAKED));
    if (is_invulnerability_lit())
        show_bottom_left(INVULNERABILITY_ROW, game_text(TXT_INVULNERABLE));
}

void show_full_screen_gauges()
{
    hud_show_energy_and_shield();
    hud_show_weapons();
    if (!PCSharePig) // that edition has no key icons
        hud_show_keys();
    hud_show_cloak_invuln();
    newdemo_record_player_flags(local_player().flags);
}

void show_aiming_aids()
{
    show_reticle(PlayerCfg.ReticleType, true);
    // In playback the mouse does not steer the ship, so its indicator is left out.
    if (Newdemo_state != ND_STATE_PLAYBACK && PlayerCfg.MouseFlightSim == MOUSE_CONTROL_FLIGHT_SIM &&
        PlayerCfg.MouseFSIndicator) {
        const gr_bm& view = grd_curcanv->bitmap;
        // Centred on the canvas, with a quarter of its height as the size.
        show_mousefs_indicator(Controls.raw_mouse_axis, view.w / 2, view.h / 2, view.h / 4);
    }
}

void draw_forward_hud(cockpit_mode mode)
{
    // On the status bar score and lives are not drawn over the view.
    if (mode != CM_STATUS_BAR) {
        hud_show_score();
        hud_show_score_added();
    }
    hud_show_timer_count();
    show_HUD_names();
    if (mode == CM_STATUS_BAR || mode == CM_FULL_SCREEN)
        hud_show_homing_warning();
    if (mode == CM_FULL_SCREEN)
        show_full_screen_gauges();
    // Comes after the ship labels and gauges, so messages lie on top where they overlap.
    HUD_render_message_frame();
    if (mode != CM_STATUS_BAR)
        hud_show_lives();
    if (is_multiplayer() && Show_kill_list != KILL_LIST_OFF)
        hud_show_kill_list();
    if (mode != CM_LETTERBOX)
        show_aiming_aids();
}

} // namespace

void draw_hud()
{
    const cockpit_mode mode = current_cockpit_mode();
    // With a hidden HUD even messages are left out.
    if (PlayerCfg.HudMode == HUD_MODE_HIDDEN || mode == CM_REAR_VIEW)
        return;
    hud_show_cruise_speed();
    // The flag can be set in other cockpit modes than CM_REAR_VIEW. Then messages, cruise speed
    // and the notice remain, but no score, gauges or reticle.
    if (Rear_view) {
        HUD_render_message_frame();
        show_bottom_center(game_text(TXT_REAR_VIEW));
    } else {
        draw_forward_hud(mode);
    }
}
