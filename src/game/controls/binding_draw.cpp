/*
 * Paints an open binding screen and tells whether the pointer is on a row's box. Positions are
 * kept in layout units and go through pixel_x and pixel_y just before use, in the drawing as in
 * the pointer test, so both follow the font scale together. One frame goes from back to front: the
 * box on the whole screen, then in the window's canvas the title, the headings, the rows, the
 * current row once more, and the question mark if an input is awaited. The only state that drawing
 * changes in the menu is the step of the pulse.
 */
#include "game/controls/binding_draw.h"

#include "engine/graphics/text.h"
#include "engine/platform/key_codes.h"
#include "engine/util/fixed_string.h"
#include "game/assets/text.h"
#include "game/ui/menu_background.h"
#include "game/ui/widget.h"

namespace {

// Positions and sizes are in layout units.
constexpr int BOX_W = 290;
constexpr int BOX_H = 170;
constexpr int TITLE_Y = 8;
constexpr int HELP_Y = 21;
constexpr int AXES_TITLE_Y = 137;
constexpr int AXES_HEADINGS_Y = 145;
constexpr int WEAPON_HEADINGS_Y = 60;
constexpr int PROMPT_Y = 188;

constexpr PaletteColor PLAIN_TEXT = {56, 56, 56};
constexpr PaletteColor HEADING = {62, 54, 12};
constexpr PaletteColor LABEL = {30, 30, 48};
constexpr PaletteColor CURRENT_LABEL = {40, 40, 58};
constexpr PaletteColor VALUE_BOX = {32, 0, 38};
constexpr PaletteColor CURRENT_VALUE_BOX = {42, 0, 48};

// The fade levels of the waiting box, one for each frame.
constexpr std::array<std::uint8_t, 64> fades = {1,  1,  1,  2,  2,  3,  4,  4,  5,  6,  8,  9,  10, 12, 13, 15,
                                                16, 17, 19, 20, 22, 23, 24, 26, 27, 28, 28, 29, 30, 30, 31, 31,
                                                31, 31, 31, 30, 30, 29, 28, 28, 27, 26, 24, 23, 22, 20, 19, 17,
                                                16, 15, 13, 12, 10, 9,  8,  6,  5,  4,  4,  3,  2,  2,  1,  1};

constexpr std::array mousebutton_text = {"LEFT", "RIGHT", "MID"}; // the others go by number
constexpr std::array mouseaxis_text = {"L/R", "F/B", "WHEEL"};
// Indexed by the value of an invert row: 0 is "N", 1 is "Y".
constexpr std::array invert_text = {"N", "Y"};

using ValueName = FixedString<10>;

// Falls back to a number counted from 1 when the joystick gave no name: button 4 reads "BTN 5",
// button 11 reads "BTN12".
ValueName joystick_name(const std::string& known, const char* kind, int number)
{
    return known.empty() ? ValueName::format("%s%2d", kind, number + 1) : ValueName(known);
}

ValueName value_name(const kc_item& row)
{
    // Has to come before the lookups, since UNBOUND is no index into the name tables. An unbound
    // row shows an empty box.
    if (row.value == UNBOUND)
        return {};
    switch (row.type) {
    case BT_KEY:
        return key_properties[row.value].key_text;
    case BT_MOUSE_BUTTON:
        // Also counted from 1, so button 3, the first without a word of its own, reads "M4".
        return row.value < mousebutton_text.size() ? mousebutton_text[row.value]
                                                   : ValueName::format("M%d", row.value + 1);
    case BT_MOUSE_AXIS:
        // Indexed without a check of its own: load_values has already turned axes that the mouse
        // lacks into UNBOUND.
        return mouseaxis_text[row.value];
    case BT_JOY_BUTTON:
        return joystick_name(joybutton_text[row.value], "BTN", row.value);
    case BT_JOY_AXIS:
        return joystick_name(joyaxis_text[row.value], "AXIS", row.value);
    case BT_INVERT:
        return invert_text[row.value];
    }
    return {};
}

// The default serves BT_KEY. Invert rows do not get here, because start_changing flips them
// without waiting.
text_id prompt_for(kc_item_type type)
{
    switch (type) {
    case BT_MOUSE_BUTTON:
        return TXT_PRESS_MOUSE_BUTTON;
    case BT_MOUSE_AXIS:
        return TXT_MOVE_MOUSE_AXIS;
    case BT_JOY_BUTTON:
        return TXT_PRESS_JOYSTICK_BUTTON;
    case BT_JOY_AXIS:
        return TXT_MOVE_JOYSTICK_AXIS;
    default:
        return TXT_PRESS_KEY;
    }
}

int pixel_x(int units)
{
    return to_pixels(font_units_x(units));
}

int pixel_y(int units)
{
    return to_pixels(font_units_y(units));
}

// Measures GFONT_HUD, the font that kconfig_draw selects before it draws the rows. If the rows
// change font, this must follow, or boxes and text no longer fit.
int text_height()
{
    return to_pixels(Gamefonts[GFONT_HUD]->h * FNTScaleY);
}

int closest(PaletteColor color)
{
    return gr_find_closest_color(color.r, color.g, color.b);
}

// x may be TEXT_CENTERED.
void draw_text(int x, int y, PaletteColor color, std::string_view text)
{
    gr_set_fontcolor(closest(color), -1);
    // TEXT_CENTERED is a marker and not a position, so it must reach gr_string unscaled.
    gr_string(x == TEXT_CENTERED ? x : pixel_x(x), pixel_y(y), text);
}

// For level and upright lines only: the two ends are opposite corners of a rectangle, so a
// slanting pair would give a block.
void draw_line(int x1, int y1, int x2, int y2)
{
    gr_rect(pixel_x(x1), pixel_y(y1), pixel_x(x2), pixel_y(y2));
}

// Joins two columns of boxes, with "OR" in its gap.
void draw_bracket(int left, int y)
{
    // With left at 98 the arms run from 98 to 106 and from 120 to 128, and the word starts between
    // them at 109.
    constexpr int WIDTH = 30, ARM = 8, DROP = 2, WORD_X = 11;
    const int right = left + WIDTH;
    gr_setcolor(closest(HEADING));
    draw_line(left, y, left + ARM, y);
    draw_line(right - ARM, y, right, y);
    draw_line(left, y, left, y + DROP);
    draw_line(right, y, right, y + DROP);
    draw_text(left + WORD_X, y - DROP, HEADING, "OR");
}

void draw_device_titles(int buttons_y)
{
    draw_text(TEXT_CENTERED, buttons_y, HEADING, game_text(TXT_BUTTONS));
    draw_text(TEXT_CENTERED, AXES_TITLE_Y, HEADING, game_text(TXT_AXES));
}

void draw_axis_headings(int axis_x, int invert_x)
{
    draw_text(axis_x, AXES_HEADINGS_Y, PLAIN_TEXT, game_text(TXT_AXIS));
    draw_text(invert_x, AXES_HEADINGS_Y, PLAIN_TEXT, game_text(TXT_INVERT));
}

void draw_headings(binding_table table)
{
    switch (table) {
    case TABLE_KEYBOARD:
        // The left boxes span 86 to 112 and 115 to 141, so a bracket from 98 to 128 joins their
        // middles. Move it along with KEYS_LEFT and KEYS_RIGHT.
        draw_bracket(98, 42);
        draw_bracket(253, 42);
        break;
    case TABLE_JOYSTICK:
        draw_device_titles(30);
        draw_axis_headings(81, 111);
        draw_axis_headings(230, 260);
        draw_bracket(115, 40);
        draw_bracket(261, 40);
        break;
    case TABLE_MOUSE:
        draw_device_titles(35);
        draw_axis_headings(87, 120);
        draw_axis_headings(242, 274);
        break;
    case TABLE_WEAPON_KEYS:
        draw_text(152, WEAPON_HEADINGS_Y, HEADING, "KEYBOARD");
        draw_text(210, WEAPON_HEADINGS_Y, HEADING, "JOYSTICK");
        draw_text(273, WEAPON_HEADINGS_Y, HEADING, "MOUSE");
        break;
    }
}

// Takes a palette index and not a PaletteColor, because draw_question passes a colour that has
// been through the fade table.
void draw_box(const kc_item& row, int color, std::string_view text)
{
    const int left = pixel_x(row.box_x());
    gr_setcolor(color);
    gr_urect(left, pixel_y(row.y - 1), pixel_x(row.box_x() + row.value_w), pixel_y(row.y) + text_height());

    // Half of the room left over on each side. It turns negative for a text wider than the box,
    // which then sticks out equally at both ends.
    const int margin = (pixel_x(row.value_w) - gr_get_string_size(text).w) / 2;
    gr_set_fontcolor(closest(PLAIN_TEXT), -1);
    gr_string(left + margin, pixel_y(row.y), text);
}

void draw_row(const kc_item& row, bool is_current)
{
    draw_text(row.x, row.y, is_current ? CURRENT_LABEL : LABEL, row.text);
    draw_box(row, closest(is_current ? CURRENT_VALUE_BOX : VALUE_BOX), value_name(row));
}

void draw_question(kc_menu& menu)
{
    draw_text(TEXT_CENTERED, PROMPT_Y, PLAIN_TEXT, game_text(prompt_for(menu.current().type)));
    // Paints over the value that draw_row has just put in the same box, so it must come after the
    // rows.
    draw_box(menu.current(), gr_fade_table[fades[menu.question_fade]][closest(CURRENT_VALUE_BOX)], "?");
    // A pulse takes 64 frames. With the 0.01 s that pace_and_draw waits in each, that is at least
    // 0.64 s.
    menu.question_fade = (menu.question_fade + 1) % static_cast<int>(fades.size());
}

void draw_background()
{
    // The box is placed in coordinates of the whole screen, so the screen's canvas must be the
    // current one here.
    const CanvasScope screen(grd_curscreen->canvas);
    // Centred as kconfig centres its window of 320 by 200, so in the window's units the box covers
    // 15 to 305 across and 15 to 185 down, borders not counted.
    const int w = pixel_x(BOX_W);
    const int h = pixel_y(BOX_H);
    const int left = (grd_curscreen->w - w) / 2;
    const int top = (grd_curscreen->h - h) / 2;
    nm_draw_background(left - nm_border_x(), top - nm_border_y(), left + w + nm_border_x(), top + h + nm_border_y());
}

} // namespace

void kconfig_draw(kc_menu& menu)
{
    draw_background();

    const CanvasScope window(window_get_canvas(menu.wind));
    gr_set_curfont(Gamefonts[GFONT_SUBTITLE]);
    gr_string(TEXT_CENTERED, pixel_y(TITLE_Y), menu.title);
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    draw_text(TEXT_CENTERED, HELP_Y, PLAIN_TEXT, "Enter changes, ctrl-d deletes, ctrl-r resets defaults, ESC exits");
    draw_headings(menu.table);

    for (const kc_item& row : menu.items())
        draw_row(row, false);
    draw_row(menu.current(), true); // last, since the rows of one line share their label
    if (menu.changing)
        draw_question(menu);
}

bool pointer_is_on_box(const kc_menu& menu, const kc_item& row)
{
    // The box is measured from the window's corner, so the window's own position is added before
    // comparing with the pointer.
    const gr_bm& window = window_get_canvas(menu.wind).bitmap;
    const int left = window.x + pixel_x(row.box_x());
    const int top = window.y + pixel_y(row.y);
    return pointer_is_inside(left, top, left + pixel_x(row.value_w), top + text_height());
}
