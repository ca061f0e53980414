/*
 * Draws the instruments of the full cockpit or the status bar from the player's state, and beeps
 * the homing warning. render_gauges selects the whole screen, passes the readings to the demo
 * recorder and then runs one of two panel routines, which share the drawing of the bombs, the
 * ship, the shield and the keys. Positions come from the layout tables, and spent energy is
 * painted over in black. The cloak fade and the invulnerability animation keep their state between
 * frames and advance as they are drawn, so a panel should be drawn once a frame.
 */
#include "game/hud/gauges.h"

#include "engine/graphics/draw2d.h"
#include "game/assets/gauge_ids.h"
#include "game/assets/sound_ids.h"
#include "game/hud/layout.h"
#include "game/hud/pen.h"
#include "game/hud/player_colors.h"
#include "game/hud/readings.h"
#include "game/hud/score.h"
#include "game/hud/weapon_boxes.h"
#include "game/hud/weapon_texts.h"
#include "game/hud/weapon_windows.h"
#include "game/ports/demo.h"
#include "game/state/game_mode.h"
#include "game/world/objects/death.h"
#include "game/world/objects/sound_objects.h"

#include <cmath>

namespace {

constexpr int FULL_GAUGE = 100; // a ship can hold twice as much
constexpr int SHIELD_PICTURES = 10;
constexpr int INVULNERABLE_FRAMES = 10;
constexpr fix INVULNERABLE_FRAME_TIME = 0.1_fix;

// The fade level of the cover over the ship's picture: a cloak fades the ship out, and makes it pulse before it ends.
class CloakFade {
public:
    // FrameTime is spent in steps of 1/64 second, and the rest of a step carries over, so the
    // speed does not depend on the frame rate. With the timer at 0, a frame of 1/16 second takes
    // four steps and moves the level by 8.
    int advance()
    {
        if (!local_player_has(PLAYER_FLAGS_CLOAKED)) {
            timer_ = 0;
            return level_ = FADE_LEVEL_CLEAR;
        }
        choose_direction();
        for (timer_ -= FrameTime; timer_ < 0; timer_ += STEP_TIME)
            level_ += step_;
        // choose_direction turns the pulse round only where the level equals one of the ends, so
        // an overshoot has to be cut back to that end here.
        return level_ = std::clamp(level_, 0, FADE_LEVEL_CLEAR);
    }

private:
    static constexpr fix STEP_TIME = FIX_ONE / 64;
    static constexpr int STEP = 2;

    // In the first second after cloaking the ship fades out, and then it is held at 0. Once the
    // cloak is running out, the level swings between both ends; on the way the step is left alone
    // and so keeps its direction.
    void choose_direction()
    {
        if (GameTime64 - local_player().cloak_time < FIX_ONE) {
            step_ = -STEP;
        } else if (!is_cloak_running_out()) {
            step_ = 0;
            level_ = 0;
        } else if (level_ == 0 || level_ == FADE_LEVEL_CLEAR) {
            step_ = level_ == 0 ? STEP : -STEP;
        }
    }

    int level_ = FADE_LEVEL_CLEAR;
    int step_ = 0;
    fix timer_ = 0; // what is left of the current step
};

CloakFade cloak_fade;
int invulnerable_frame = 0;
fix invulnerable_frame_time = 0;
fix64 Last_warning_beep_time = 0;

void draw_gauge(BasePoint at, int gauge)
{
    draw_panel_picture(at, gauge_picture(gauge));
}

// Both bars are drawn full, and what is spent is blacked out from their slanted outer ends, a row at a time.
void draw_energy_bar(int energy)
{
    const EnergyBarsLayout& bars = gauge_layout().energy_bars;
    draw_gauge(bars.left, GAUGE_ENERGY_LEFT);
    draw_gauge(bars.right, GAUGE_ENERGY_RIGHT);
    if (energy >= FULL_GAUGE)
        return;

    // With the 320x200 table unscaled, an energy of 50 keeps 31 of the 63 columns and blacks out
    // 32. Energy over 100 would make this negative, hence the return above.
    const int spent = HUD_SCALE_X(bars.length - energy * bars.length / FULL_GAUGE);
    // Counted in eighths of a pixel to allow slants between whole pixels; unscaled, 65 / 8 gives
    // 8, which is one pixel a row. The divisor is held at 1 or more for screens so low that it
    // scales to 0.
    const int slant_eighths = HUD_SCALE_X(65) / std::max(HUD_SCALE_Y(8), 1); // sideways for each row
    gr_setcolor(palette_color(HUD_BLACK));
    for (int row = 0; row < HUD_SCALE_Y(bars.height); ++row) {
        const auto cover = [row](BasePoint bar, double from, double to) {
            const int first = static_cast<int>(from);
            const int last = static_cast<int>(to);
            const int y = HUD_SCALE_Y(bar.y) + row;
            if (first < last)
                gr_urect(HUD_SCALE_X(bar.x) + first, y, HUD_SCALE_X(bar.x) + last, y);
        };
        const double slant = row * slant_eighths / 8.0;
        const double left_end = HUD_SCALE_X(bars.left_outer_end) - slant;
        const double right_end = HUD_SCALE_X(bars.right_outer_end) + slant;
        // The cover starts at the outer end, which moves out by the slant, and stops at the inner
        // end, which moves the same way by a third as much. Unscaled and at an energy of 50, row 3
        // of the left bar is covered from 3 to 35.
        cover(bars.left, left_end, std::min(left_end + spent, HUD_SCALE_X(bars.left_inner_end) - slant / 3));
        cover(bars.right, std::max(right_end - spent, slant / 3), right_end);
    }
}

// The column empties from the top.
void sb_draw_energy_bar(int energy)
{
    const EnergyColumnLayout& column = gauge_layout().energy_column;
    draw_gauge(column.picture, SB_GAUGE_ENERGY);
    const int top = HUD_SCALE_Y(column.picture.y);
    // An energy of 50 blacks out 20 of the 41 rows in the unscaled 320x200 table. Over 100 the
    // result is negative, and the column stays full.
    const int rows = HUD_SCALE_Y((FULL_GAUGE - energy) * column.height / FULL_GAUGE);
    if (rows > 0)
        black_out(HUD_SCALE_X(column.left), top, HUD_SCALE_X(column.right), top + rows - 1);
}

// Centred by its number of digits rather than by its own width, so that it does not jitter as it counts.
void draw_number(double center_x, double y, int value, HudColor color)
{
    use_hud_font(color);
    // So 187 is placed as if it were 100, and 57 as if it were 00.
    const char* reference = value >= 200 ? "200" : value >= 100 ? "100" : value >= 10 ? "00" : "0";
    const int half_width = gr_get_string_size(reference).w / 2;
    gr_printf(static_cast<int>(center_x - half_width), static_cast<int>(y), "%d", value);
}

void draw_player_ship(BasePoint at)
{
    constexpr int MARGIN = 3;
    const gr_bm& picture = gauge_picture(GAUGE_SHIPS + player_color_index(Player_num));
    draw_panel_picture(at, picture);
    // The cover has to follow the picture that it dims. advance also moves the fade on by one
    // frame, so a second call in the same frame would double its speed.
    black_out(HUD_SCALE_X(at.x - MARGIN), HUD_SCALE_Y(at.y - MARGIN), HUD_SCALE_X(at.x + picture.w + MARGIN),
              HUD_SCALE_Y(at.y + picture.h + MARGIN), cloak_fade.advance());
}

void draw_invulnerable_ship(BasePoint at)
{
    draw_gauge(at, GAUGE_INVULNERABLE + invulnerable_frame);
    invulnerable_frame_time += FrameTime;
    // A long frame skips pictures instead of slowing the animation: 0.25 seconds, with nothing
    // carried over, moves it on by two and leaves 0.05 for the next frame.
    while (invulnerable_frame_time > INVULNERABLE_FRAME_TIME) {
        invulnerable_frame_time -= INVULNERABLE_FRAME_TIME;
        invulnerable_frame = (invulnerable_frame + 1) % INVULNERABLE_FRAMES;
    }
}

void draw_shield_bar(BasePoint at, int shields)
{
    // The pictures run from full to empty. Shields of 57 give 5 and so picture 4, 0 gives picture
    // 9, and 100 or more is held at 9 and gives picture 0.
    const int tenths = std::min(shields * SHIELD_PICTURES / FULL_GAUGE, SHIELD_PICTURES - 1);
    draw_gauge(at, GAUGE_SHIELDS + SHIELD_PICTURES - 1 - tenths);
}

// The three pictures for a key that is held follow each other, and so do those for one that is not.
void draw_keys(const PanelLayout& panel, gauge_id first_held, gauge_id first_missing)
{
    // This order has to match both panel.keys and the order of the pictures.
    constexpr std::array KEYS = {PLAYER_FLAGS_BLUE_KEY, PLAYER_FLAGS_GOLD_KEY, PLAYER_FLAGS_RED_KEY};
    for (int key = 0; key < std::ssize(KEYS); ++key)
        draw_gauge(panel.keys[key], (local_player_has(KEYS[key]) ? first_held : first_missing) + key);
}

void show_homing_warning()
{
    const bool lit = !Endlevel_sequence && is_homing_warning_lit();
    draw_gauge(gauge_layout().homing_lamp, lit ? GAUGE_HOMING_WARNING_ON : GAUGE_HOMING_WARNING_OFF);
}

void draw_bombs_and_ship(const PanelLayout& panel)
{
    if (is_standard_hud())
        show_bomb_count(HUD_SCALE_X(panel.bomb_count.x), HUD_SCALE_Y(panel.bomb_count.y), BombCountStyle::panel);
    draw_player_ship(panel.ship);
    // Both are drawn in the same place, so the animation replaces the shield's picture and pauses
    // while it is not lit.
    if (is_invulnerability_lit())
        draw_invulnerable_ship(panel.shield);
    else
        draw_shield_bar(panel.shield, shown_shields());
}

void draw_cockpit_gauges()
{
    const PanelLayout& panel = gauge_layout().cockpit;
    draw_energy_bar(shown_energy());
    draw_bombs_and_ship(panel);
    const double numbers_x = grd_curscreen->w / 1.951;
    draw_number(numbers_x, grd_curscreen->h / 1.365, shown_shields(), HUD_SHIELD_COLOR);
    draw_number(numbers_x, grd_curscreen->h / 1.5, shown_energy(), HUD_ENERGY_COLOR);
    draw_keys(panel, GAUGE_BLUE_KEY, GAUGE_BLUE_KEY_OFF);
    show_homing_warning();
    draw_wbu_overlay();
}

void draw_status_bar_gauges()
{
    const PanelLayout& panel = gauge_layout().status_bar;
    const StatusTextLayout& texts = gauge_layout().status_texts;
    sb_draw_energy_bar(shown_energy());
    draw_number(std::trunc(grd_curscreen->w / 3.0), HUD_SCALE_Y(texts.energy_number_y), shown_energy(),
                HUD_ENERGY_COLOR);
    draw_bombs_and_ship(panel);
    draw_number(grd_curscreen->w / 2.267, HUD_SCALE_Y(texts.shield_number_y), shown_shields(), HUD_SHIELD_COLOR);
    draw_keys(panel, SB_GAUGE_BLUE_KEY, SB_GAUGE_BLUE_KEY_OFF);
    sb_show_lives();
    sb_show_score();
    sb_show_score_added();
}

} // namespace

void init_gauges()
{
    forget_shown_weapons();
    free_wbu_overlay(); // the next level may bring a cockpit picture of its own
}

void close_gauges()
{
    free_wbu_overlay();
}

void render_gauges()
{
    // The gauges lie on the whole screen and not in the 3D window, so a caller that goes on
    // drawing in the window has to select it again.
    gr_set_current_canvas(nullptr);
    gr_set_curfont(Gamefonts[GFONT_HUD]);

    // A demo learns the player's state from the gauges that show it.
    if (local_player().homing_object_dist >= 0)
        newdemo_record_homing_distance(local_player().homing_object_dist);
    draw_weapon_boxes();
    newdemo_record_player_energy(shown_energy());
    newdemo_record_player_shields(shown_shields());
    newdemo_record_player_flags(local_player().flags);

    if (current_cockpit_mode() == CM_STATUS_BAR)
        draw_status_bar_gauges();
    else
        draw_cockpit_gauges();
}

void play_homing_warning()
{
    const fix distance = local_player().homing_object_dist;
    if (Endlevel_sequence || Player_is_dead || distance < 0)
        return;
    // The beeps quicken as the distance shrinks: 64 units give one every 1/4 second. From 16 units
    // down the interval stays at 1/16, and from 128 up at 1/2.
    const fix interval = std::clamp(distance / 256, FIX_ONE / 16, FIX_ONE / 2);
    if (game_time_has_passed(Last_warning_beep_time, interval)) {
        digi_play_sample(SOUND_HOMING_WARNING, FIX_ONE);
        Last_warning_beep_time = GameTime64;
    }
}
