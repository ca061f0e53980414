/*
 * Draws the two weapon boxes of the instrument panel anew each frame, with picture, name, fade and
 * ammunition. Each box remembers the weapon that it shows, which trails the selected one: it fades
 * to black, changes weapon while covered, and fades in again. Every frame a box must follow the
 * selection before it is drawn, because a forgotten box holds no valid weapon number. Ammunition
 * goes into the demo only while the box is settled.
 */
#include "game/hud/weapon_boxes.h"

#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/weapon_info.h"
#include "game/hud/layout.h"
#include "game/hud/pen.h"
#include "game/hud/readings.h"
#include "game/hud/weapon_texts.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/world/weapons/firing.h"

#include <optional>

namespace {

// Which weapon a box shows, and how dark the cover over it is.
class WeaponBox {
public:
    int weapon() const { return weapon_; }
    int fade_level() const { return is_settled() ? FADE_LEVEL_CLEAR : fix_to_int(fade_); }
    bool is_settled() const { return state_ == WS_SET; }

    // The next call of follow then takes the selected weapon at once. Until that call weapon()
    // must not be used as an index.
    void forget() { weapon_ = NO_WEAPON; }

    // Once a frame.
    void follow(int selected)
    {
        // HUD modes other than the standard one change weapons without a fade. A fade that is
        // already running when the mode changes still runs to its end.
        if (weapon_ == NO_WEAPON || (is_settled() && !is_standard_hud())) {
            weapon_ = selected;
            state_ = WS_SET;
            return;
        }
        if (is_settled() && selected != weapon_) {
            state_ = WS_FADING_OUT;
            fade_ = CLEAR;
        }
        if (state_ == WS_FADING_OUT)
            fade_out(selected);
        else if (state_ == WS_FADING_IN)
            fade_in(selected);
    }

private:
    enum weapon_box_state { WS_SET, WS_FADING_OUT, WS_FADING_IN };

    static constexpr int NO_WEAPON = -1;
    static constexpr fix CLEAR = int_to_fix(FADE_LEVEL_CLEAR);

    // In fade levels. No frame counts for more than a whole fade.
    static fix fade_step() { return std::min(FrameTime, FIX_ONE) * 68; }

    void fade_out(int selected)
    {
        // At 68 levels a second a frame of 0.1 seconds darkens the box by 6.8 levels. The limit of
        // 0 is what the next test relies on.
        fade_ = std::max(fade_ - fade_step(), 0);
        if (fade_ == 0) {
            // Taken only now, under full cover, so the change itself is not seen. If the player
            // has gone from weapon 1 through 2 to 3 meanwhile, the box goes straight to 3.
            weapon_ = selected;
            state_ = WS_FADING_IN;
        }
    }

    void fade_in(int selected)
    {
        // Another change during the fade-in turns it round from the level reached, without a jump
        // in brightness.
        if (selected != weapon_) {
            state_ = WS_FADING_OUT;
            return;
        }
        fade_ += fade_step();
        // The level may overshoot here, which does no harm: a settled box reports
        // FADE_LEVEL_CLEAR, and the next fade starts from CLEAR again.
        if (fade_ >= CLEAR)
            state_ = WS_SET;
    }

    int weapon_ = NO_WEAPON;
    weapon_box_state state_ = WS_SET;
    fix fade_ = CLEAR;
};

WeaponBox primary_box;
WeaponBox secondary_box;

const WeaponBoxLayout& box_layout(WeaponKind kind)
{
    return panel_layout().weapon_boxes[kind == WeaponKind::primary ? 0 : 1];
}

void cover_box(const gauge_box& box, int fade_level)
{
    // The bottom row of a gauge_box belongs to the box, hence the 1.
    black_out(HUD_SCALE_X(box.left), HUD_SCALE_Y(box.top), HUD_SCALE_X(box.right), HUD_SCALE_Y(box.bot + 1),
              fade_level);
}

void draw_weapon_name(WeaponKind kind, int weapon, BasePoint at)
{
    const auto x = static_cast<float>(HUD_SCALE_X(at.x));
    const auto y = static_cast<float>(HUD_SCALE_Y(at.y));
    const bool primary = kind == WeaponKind::primary;
    use_hud_font(HUD_DIM_GREEN);
    draw_text(x, y, game_text((primary ? TXT_PRIMARY_SHORT_NAME : TXT_SECONDARY_SHORT_NAME) + weapon));
    if (!primary || weapon != LASER_INDEX)
        return;
    draw_text(x, next_line(y), HudText::format("%s: %i", game_text(TXT_LASER_LEVEL), shown_laser_level()));
    if (local_player_has(PLAYER_FLAGS_QUAD_LASERS))
        draw_text(x, next_line(y, 2), game_text(TXT_QUAD));
}

void draw_weapon_box(WeaponKind kind, const WeaponBox& box)
{
    const WeaponBoxLayout& layout = box_layout(kind);
    const auto& types = kind == WeaponKind::primary ? Primary_weapon_to_weapon_info : Secondary_weapon_to_weapon_info;
    // The order matters: the opaque cover wipes the last frame's picture, and the cover at the end
    // darkens picture and name together.
    cover_box(layout.box, FADE_LEVEL_OPAQUE);
    draw_panel_picture(layout.picture, resident_bitmap(Weapon_info[types[box.weapon()]].picture));
    // In the other modes only the picture is shown, as the list names the weapons.
    if (is_standard_hud())
        draw_weapon_name(kind, box.weapon(), layout.name);
    cover_box(layout.box, box.fade_level());
}

// The other HUD modes list every weapon in the place of the count.
void draw_ammo_info(WeaponKind kind, std::optional<int> count)
{
    const int x = HUD_SCALE_X(box_layout(kind).ammo.x);
    const int y = HUD_SCALE_Y(box_layout(kind).ammo.y);
    if (!is_standard_hud()) {
        show_weapon_column(kind, x, y);
    } else if (count) {
        use_hud_font(HUD_DIM_RED);
        gr_printf(x, y, "%03d", *count);
    }
}

} // namespace

void draw_weapon_boxes()
{
    primary_box.follow(shown_primary());
    draw_weapon_box(WeaponKind::primary, primary_box);
    // Stays empty for weapons without a count and while the box fades, and then no number is
    // drawn.
    std::optional<int> rounds;
    if (primary_box.is_settled() && shown_primary() == VULCAN_INDEX) {
        newdemo_record_primary_ammo(local_player().primary_ammo[VULCAN_INDEX]);
        rounds = shown_vulcan_rounds();
    }
    draw_ammo_info(WeaponKind::primary, rounds);

    secondary_box.follow(shown_secondary());
    draw_weapon_box(WeaponKind::secondary, secondary_box);
    if (secondary_box.is_settled())
        newdemo_record_secondary_ammo(shown_secondary_ammo());
    // Unlike the primary count, this one is shown during a fade as well, and is that of the newly
    // selected weapon.
    draw_ammo_info(WeaponKind::secondary, shown_secondary_ammo());
}

void forget_shown_weapons()
{
    primary_box.forget();
    secondary_box.forget();
}

void update_laser_weapon_info()
{
    // Forgetting makes the box settle at once on the current selection. A box that shows another
    // weapon has no laser level to renew, so its fade goes on undisturbed.
    if (primary_box.weapon() == LASER_INDEX)
        primary_box.forget();
}
