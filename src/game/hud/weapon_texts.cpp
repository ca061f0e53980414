/*
 * Draws the weapon lists, as a column or a row, and the bomb count. A list is laid out backwards,
 * from the last weapon at the fixed end to the first. Each entry is made and its font and colour
 * set before it is measured, since its size decides where it starts. Colour tells whether a weapon
 * is selected, available or lacking.
 */
#include "game/hud/weapon_texts.h"

#include "game/hud/pen.h"
#include "game/hud/readings.h"

#include <cmath>

namespace {

constexpr HudColor SELECTED_COLOR = HUD_DIM_RED;
constexpr HudColor AVAILABLE_COLOR{0, 30, 0};
constexpr HudColor NOT_OWNED_COLOR{6, 6, 6};
constexpr HudColor NO_AMMO_COLOR{0, 12, 0};
constexpr HudColor BOMB_COUNT_COLOR{55, 0, 0};

constexpr int LIST_LENGTH = MAX_PRIMARY_WEAPONS;
// Both lists run through the same loops, so the two kinds must have equally many weapons.
static_assert(MAX_SECONDARY_WEAPONS == LIST_LENGTH);

constexpr int MAX_BOMBS_SHOWN = 99;
constexpr char DIGIT_ONE_GLYPH = '\x84'; // the small font's second "1", which is made for counters

struct ListEntry {
    HudText text;
    HudColor color;
};

HudText primary_text(int weapon)
{
    switch (weapon) {
    case LASER_INDEX:
        return HudText::format("%c%i", local_player_has(PLAYER_FLAGS_QUAD_LASERS) ? 'Q' : 'L', shown_laser_level());
    case VULCAN_INDEX:
        return HudText::format("V%i", shown_vulcan_rounds());
    case SPREADFIRE_INDEX:
        return "S";
    case PLASMA_INDEX:
        return "P";
    default:
        return "F";
    }
}

ListEntry primary_entry(int weapon)
{
    // Only ownership counts here: a Vulcan cannon without rounds keeps the colour of an available
    // weapon.
    const bool owned = player_has_weapon(weapon, WeaponKind::primary) & HAS_WEAPON_FLAG;
    const HudColor unselected = owned ? AVAILABLE_COLOR : NOT_OWNED_COLOR;
    // Selection comes first, so a selected weapon has the same colour whether owned or not.
    return {primary_text(weapon), weapon == shown_primary() ? SELECTED_COLOR : unselected};
}

ListEntry secondary_entry(int weapon)
{
    // For secondary weapons having ammunition is all that matters, and an empty one is listed with
    // 0.
    const int ammo = local_player().secondary_ammo[weapon];
    const HudColor unselected = ammo > 0 ? AVAILABLE_COLOR : NO_AMMO_COLOR;
    return {HudText::format("%i", ammo), weapon == shown_secondary() ? SELECTED_COLOR : unselected};
}

// Sets the font and the colour in which the text is to be drawn.
HudText begin_entry(WeaponKind kind, int weapon)
{
    const ListEntry entry = kind == WeaponKind::primary ? primary_entry(weapon) : secondary_entry(weapon);
    use_hud_font(entry.color);
    return entry.text;
}

} // namespace

void show_weapon_column(WeaponKind kind, int x, int y)
{
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    float top = next_line(static_cast<float>(y), 4);
    for (int weapon = LIST_LENGTH - 1; weapon >= 0; --weapon) {
        const HudText text = begin_entry(kind, weapon);
        // With top at 100, a gap of 2 and text 8 high, the entry starts at 90, and the next one is
        // placed above that. Cutting off the fraction keeps texts on whole pixels.
        top = std::trunc(top - font_units_x(2) - static_cast<float>(gr_get_string_size(text).h));
        draw_shaded_text(static_cast<float>(x), top, text);
    }
}

void show_weapon_row(WeaponKind kind, int right, int y)
{
    auto left = static_cast<float>(right);
    for (int weapon = LIST_LENGTH - 1; weapon >= 0; --weapon) {
        const HudText text = begin_entry(kind, weapon);
        // The gap is taken off before the first text too, which keeps the list clear of the right
        // edge.
        left = std::trunc(left - font_units_y(3) - text_width(text));
        draw_shaded_text(left, static_cast<float>(y), text);
    }
}

void show_bomb_count(int x, int y, BombCountStyle style)
{
    // The limit keeps the count within the two digits of its format.
    const int bombs = std::min<int>(local_player().secondary_ammo[PROXIMITY_INDEX], MAX_BOMBS_SHOWN);
    if (!PlayerCfg.BombGauge || bombs == 0)
        return;
    HudText text = HudText::format("B:%02d", bombs);
    // Done on the finished text, so 11 bombs get the special glyph twice. The label in front holds
    // no digit.
    std::ranges::replace(text, '1', DIGIT_ONE_GLYPH);
    use_hud_font(BOMB_COUNT_COLOR);
    if (style == BombCountStyle::panel)
        gr_string(x, y, text);
    else
        draw_shaded_text_right_aligned(static_cast<float>(x), static_cast<float>(y), text);
}
