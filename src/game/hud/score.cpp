/*
 * Keeps the local player's score and extra lives, and draws them in two layouts: over the view,
 * and in the status bar's text panel. New points go into the score and also into a running sum
 * with a timer, which the two score-added functions show as it fades. Both take a frame off the
 * same timer, so calling both in one frame would run it down twice as fast. Competitive games show
 * kills in place of the score, and points leave the score alone there.
 */
#include "game/hud/score.h"

#include "game/assets/gauge_ids.h"
#include "game/assets/object_info.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/text.h"
#include "game/hud/layout.h"
#include "game/hud/messages.h"
#include "game/ports/demo.h"
#include "game/ports/multi.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/pickup.h"

#include <algorithm>

namespace {

constexpr int EXTRA_LIFE_SCORE = 50000;
constexpr int EXTRA_LIFE_FLASH = 20;
// Each award adds 2 seconds to the display, but never beyond 4 in all, so a run of awards does not
// keep it up long after the last one.
constexpr fix SCORE_TIME_PER_AWARD = 2_fix;
constexpr fix MAX_SCORE_TIME = 4_fix;
constexpr int FULL_BRIGHTNESS = 31;

// The points that have come in since their display last ran out, and the time that it has left.
int score_display = 0;
fix score_time = 0;

// Returns whether the points have earned extra lives.
bool award_points(int points)
{
    player& local = local_player();
    const int old_score = local.score;
    local.score += points;
    newdemo_record_player_score(points);
    // Counts the multiples of 50000 that were passed: from 49800, 300 points give 1 - 0 = 1 life,
    // and one large award can give several.
    const int new_lives = is_multiplayer() ? 0 : local.score / EXTRA_LIFE_SCORE - old_score / EXTRA_LIFE_SCORE;
    local.lives = static_cast<std::uint8_t>(local.lives + new_lives);
    return new_lives != 0;
}

void play_extra_life_sound()
{
    // A negative hit_sound means that there is nothing to play.
    if (const int sound = Powerup_info[POW_EXTRA_LIFE].hit_sound; sound >= 0)
        digi_play_sample(sound, FIX_ONE);
}

// Counts the display of added points down by a frame, and returns whether it is still to be shown.
bool advance_score_added()
{
    if (is_competitive() || score_display == 0)
        return false;
    score_time -= FrameTime;
    if (score_time > 0)
        return true;
    // The sum is cleared together with the time, so the next award starts a new one.
    score_time = 0;
    score_display = 0;
    return false;
}

// Sinks to `last` as the time runs out. It is above FULL_BRIGHTNESS until about the last second.
int score_added_brightness(int last)
{
    // With 12 as the last value, 4 seconds give 92, which the callers cut to 31, and half a second
    // gives 22.
    return fix_to_int(score_time * 20) + last;
}

HudText score_added_text()
{
    return cheats.enabled ? game_text(TXT_CHEATER) : HudText::format("%5d", score_display);
}

const char* score_label()
{
    return game_text(is_competitive() ? TXT_KILLS : TXT_SCORE);
}

int shown_score()
{
    return is_competitive() ? local_player().net_kills_total : local_player().score;
}

void draw_spare_ships(int x, int y)
{
    // The ship in flight is one of the lives, so 3 lives show as x 2.
    const int spare_ships = local_player().lives - 1;
    if (spare_ships <= 0)
        return;
    const gr_bm& icon = gauge_picture(GAUGE_LIVES);
    use_hud_font(HUD_DIM_GREEN);
    draw_shaded_text(static_cast<float>(x + HUD_SCALE_X_AR(icon.w)), static_cast<float>(y),
                     HudText::format(" x %d", spare_ships));
    // Drawn after the text, whose dark strip reaches a little to the left, over the icon's edge.
    draw_icon(x, y, icon);
}

void sb_draw_label(BasePoint at, const char* label)
{
    use_hud_font(HUD_DIM_GREEN);
    gr_printf(HUD_SCALE_X(at.x), HUD_SCALE_Y(at.y), "%s:", label);
}

// At the right edge of the status bar's text panel, on black, since a long number runs into its label.
void sb_draw_value(int base_y, std::string_view text, HudColor color)
{
    use_hud_font(color);
    const int right = HUD_SCALE_X(gauge_layout().status_texts.right);
    const int x = static_cast<int>(static_cast<float>(right) - text_width(text) - font_units_x(1));
    const int y = HUD_SCALE_Y(base_y);
    black_out(x, y, right, y + static_cast<int>(font_line_spacing()));
    gr_string(x, y, text);
}

} // namespace

void add_points_to_score(int points)
{
    // Done before the checks below, so a cheater's points still bring up the display, which then
    // shows the cheater text while the score stays as it is.
    score_time = std::min(score_time + SCORE_TIME_PER_AWARD, MAX_SCORE_TIME);
    score_display += points;
    if (points == 0 || cheats.enabled || is_competitive())
        return;

    if (award_points(points)) {
        powerup_basic(EXTRA_LIFE_FLASH, EXTRA_LIFE_FLASH, EXTRA_LIFE_FLASH, 0, "%s", game_text(TXT_EXTRA_LIFE));
        play_extra_life_sound();
    }
    if (game_mode_has(GM_MULTI_COOP))
        multi_send_score();
}

// Adds to the score without the running sum, the message or the sending to other players.
void add_bonus_points_to_score(int points)
{
    if (points != 0 && !cheats.enabled && award_points(points))
        play_extra_life_sound();
}

void hud_show_score()
{
    if (HUD_toolong)
        return;
    use_hud_font(HUD_GREEN);
    draw_shaded_text_right_aligned(canvas_width() - font_units_x(1), font_units_y(1),
                                   HudText::format("%s: %5d", score_label(), shown_score()));
}

void hud_show_score_added()
{
    if (!advance_score_added())
        return;
    const int brightness = std::min(score_added_brightness(12), FULL_BRIGHTNESS);
    // The brightness falls in steps of 4 before it is doubled: 22 becomes 20 and is drawn as a
    // green of 40.
    use_hud_font({0, 2 * (brightness - brightness % 4), 0});
    draw_shaded_text_right_aligned(canvas_width() - font_units_x(12), next_line(font_units_y(1)), score_added_text());
}

void hud_show_lives()
{
    if (HUD_toolong)
        return;
    const int x = current_cockpit_mode() == CM_FULL_COCKPIT ? HUD_SCALE_X(7) : static_cast<int>(font_units_x(2));
    const int y = static_cast<int>(font_units_y(1));
    if (is_multiplayer()) {
        use_hud_font(HUD_GREEN);
        draw_shaded_text(static_cast<float>(x), static_cast<float>(y),
                         HudText::format("%s: %d", game_text(TXT_DEATHS), local_player().net_killed_total));
    } else {
        draw_spare_ships(x, y);
    }
}

void sb_show_score()
{
    const BasePoint at = gauge_layout().status_texts.score_label;
    sb_draw_label(at, score_label());
    sb_draw_value(at.y, HudText::format("%5d", shown_score()), is_competitive() ? HUD_DIM_GREEN : HUD_GREEN);
}

void sb_show_score_added()
{
    if (!advance_score_added())
        return;
    const int brightness = std::min(score_added_brightness(10), FULL_BRIGHTNESS);
    sb_draw_value(gauge_layout().status_texts.score_added_y, score_added_text(), {0, 2 * brightness, 0});
}

void sb_show_lives()
{
    const StatusTextLayout& texts = gauge_layout().status_texts;
    sb_draw_label(texts.lives_label, game_text(is_multiplayer() ? TXT_DEATHS : TXT_LIVES));
    if (is_multiplayer()) {
        sb_draw_value(texts.lives_label.y, HudText::format("%5d", local_player().net_killed_total), HUD_DIM_GREEN);
        return;
    }
    const int x = HUD_SCALE_X(texts.lives_icon_x);
    const int y = HUD_SCALE_Y(texts.lives_label.y);
    // Cleared first, since draw_spare_ships draws nothing on the last life and would leave an
    // earlier icon in place.
    black_out(x, y, HUD_SCALE_X(texts.right), HUD_SCALE_Y(texts.lives_label.y + gauge_picture(GAUGE_LIVES).h));
    draw_spare_ships(x, y);
}
