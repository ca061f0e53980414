// Draws a menu that has been laid out.
#include "engine/graphics/text.h"
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/ui/menu_background.h"
#include "game/ui/menu_record.h"

#include <array>

namespace {

constexpr int TITLE_GREY = 62;
constexpr int SUBTITLE_GREY = 42;
constexpr PaletteColor TINY_TABBED_LABEL = {63, 63, 63};
constexpr PaletteColor TINY_CURRENT = {57, 49, 20};
constexpr PaletteColor TINY_OTHER = {29, 29, 47};
// Bounds the work in nm_string_inputbox, which measures the text again after each character that
// it drops.
constexpr std::size_t MAX_FIELD_CHARS_SHOWN = 75;
// A single bit of the fixed-point clock, so it is set for half a unit of time and clear for the
// next half.
constexpr fix CURSOR_BLINK_BIT = 0.5_fix;

// In font units.
constexpr std::array TAB_STOPS = {18, 90, 127, 165, 231, 256};
constexpr int GAP_BEFORE_LABEL = 3;
constexpr int ROOM_FOR_CURSOR = 10;
constexpr int ROOM_FOR_MARKERS = 5;

void draw_right_aligned(int right, int y, std::string_view text)
{
    gr_string(right - gr_get_string_size(text).w, y, text);
}

// Stops are counted from x and not from the end of the part before, so rows line up whatever the
// length of their parts: the part after the first tab starts 18 font units right of x. Text that
// is left after the last stop is drawn there whole.
void draw_in_columns(int x, int y, std::string_view text)
{
    int column_x = x;
    for (const int stop : TAB_STOPS) {
        gr_string(column_x, y, splitword(text, '\t'));
        column_x = to_pixels(x + font_units_x(stop));
    }
    gr_string(column_x, y, text);
}

void nm_string(int w, int x, int y, std::string_view text, bool tabs)
{
    if (tabs) {
        draw_in_columns(x, y, text);
    } else if (w > 0) {
        gr_string(x, y, splitword(text, '\t'));
        draw_right_aligned(x + w, y, text);
    } else {
        gr_string(x, y, text);
    }
}

void nm_string_slider(int w, int x, int y, std::string_view label, std::string_view bar)
{
    gr_string(x, y, label);
    draw_right_aligned(x + w, y, bar);
}

// Draws left of a label that starts at x.
void nm_rstring(int x, int y, std::string_view text)
{
    draw_right_aligned(to_pixels(x - font_units_x(GAP_BEFORE_LABEL)), y, text);
}

// Paints three overlapping boxes, each over part of the one before, so their order makes the
// edges. With a font unit of 2 pixels, x 100 and w 50, the first spans 96 to 150, the second 96 to
// 100 and the well 98 to 148, which leaves a 2-pixel strip of edge grey on either side. A w of 0
// takes the text's own width.
void nm_string_black(int w, int x, int y, std::string_view text)
{
    const StringSize size = gr_get_string_size(text);
    const float u = font_units_x(1);
    const int right = x + (w != 0 ? w : size.w);
    const int top = to_pixels(y - font_units_y(1));
    const int bottom = y + size.h;
    fill_grey(WELL_RIGHT_EDGE_GREY, to_pixels(x - 2 * u), top, right, bottom);
    fill_grey(WELL_LEFT_EDGE_GREY, to_pixels(x - 2 * u), top, x, bottom);
    fill_grey(WELL_GREY, to_pixels(x - u), top, to_pixels(right - u), bottom);
    gr_string(x, y, text);
}

// Shows as much of the text's end as fits.
void nm_string_inputbox(int w, int x, int y, std::string_view text, bool is_current)
{
    if (text.size() > MAX_FIELD_CHARS_SHOWN)
        text.remove_prefix(text.size() - MAX_FIELD_CHARS_SHOWN);
    // Room for the cursor is kept in a field that is not current too, so its text does not shift
    // when it becomes current. The test for empty text ends the loop in a field narrower than that
    // room.
    while (!text.empty() && gr_get_string_size(text).w > w - font_units_x(ROOM_FOR_CURSOR))
        text.remove_prefix(1);

    nm_string_black(w, x, y, text);
    if (is_current && (timer_query() & CURSOR_BLINK_BIT) != 0)
        gr_string(x + gr_get_string_size(text).w, y, "_");
}

// The small font is drawn in the colour that is set, and a label that starts with a tab in the brightest.
int tiny_color(const newmenu_item& item, bool is_current)
{
    const PaletteColor color = item.text.starts_with('\t') ? TINY_TABBED_LABEL : is_current ? TINY_CURRENT : TINY_OTHER;
    return gr_find_closest_color_current(color.r, color.g, color.b);
}

void draw_item(newmenu& menu, int index)
{
    newmenu_item& item = menu.items[index];
    // In a menu of nothing but text, citem may be 0 without standing for a choice, so no item is
    // highlighted.
    const bool is_current = index == menu.citem && !menu.all_text;
    gr_set_curfont(is_current ? menu_highlight_font(menu) : menu_item_font(menu));
    if (menu.tiny_mode)
        gr_set_fontcolor(tiny_color(item, is_current), -1);
    const int y = menu_item_drawn_y(menu, index);

    if (item.type == NM_TYPE_INPUT || item.editing) {
        nm_string_inputbox(item.w, item.x, y, item.text, is_current);
        return;
    }
    if (item.type == NM_TYPE_SLIDER) {
        // update_slider_bar puts the knob where a cell equals the value, so a value outside the
        // range would leave the bar without one.
        menu_clamp_value(item);
        nm_string_slider(item.w, item.x, y, item.text, update_slider_bar(item));
        return;
    }

    nm_string(item.w, item.x, y, item.text, menu.tabs_flag);
    if (item.type == NM_TYPE_CHECK) {
        nm_rstring(item.x, y, item.value != 0 ? GLYPH_CHECK_ON : GLYPH_CHECK_OFF);
    } else if (item.type == NM_TYPE_RADIO) {
        nm_rstring(item.x, y, item.value != 0 ? GLYPH_RADIO_ON : GLYPH_RADIO_OFF);
    } else if (item.type == NM_TYPE_NUMBER) {
        menu_clamp_value(item);
        nm_rstring(item.x, y, std::to_string(item.value));
    }
}

void draw_background(const newmenu& menu)
{
    if (!menu.filename.empty()) {
        nm_draw_background1(menu.filename);
        return;
    }
    // The scroll markers stand left of the labels, so a box that scrolls is widened on that side
    // alone.
    const int left = menu.is_scroll_box() ? to_pixels(menu.x - font_units_x(ROOM_FOR_MARKERS)) : menu.x;
    nm_draw_background(left, menu.y, menu.x + menu.w, menu.y + menu.h);
}

// Returns the height that it took.
int draw_heading(int y, std::string_view text, const gr_font* font, int grey)
{
    if (text.empty())
        return 0;
    gr_set_curfont(font);
    gr_set_fontcolor(closest_grey(grey), -1);
    gr_string(TEXT_CENTERED, y, text);
    return gr_get_string_size(text).h;
}

void draw_scroll_markers(const newmenu& menu)
{
    gr_set_curfont(menu_highlight_font(menu));
    if (menu.scroll_offset > 0)
        gr_string(menu_marker_x(), menu_item_drawn_y(menu, menu.scroll_offset), GLYPH_MORE_ITEMS);
    if (menu.scroll_offset < menu.max_scroll_offset())
        gr_string(menu_marker_x(), menu_item_drawn_y(menu, menu.last_shown()), GLYPH_MORE_ITEMS);
}

} // namespace

void newmenu_draw(newmenu& menu)
{
    gr_canvas& canvas = window_get_canvas(menu.wind);
    // A change of screen moves and resizes the box, so the window's canvas has to be cut anew from
    // the new x, y, w and h after the layout and before anything is drawn.
    if (menu.laid_out_for != current_screen_metrics()) {
        newmenu_create_structure(menu);
        gr_init_sub_canvas(canvas, grd_curscreen->canvas, menu.x, menu.y, menu.w, menu.h);
    }

    // The box is placed in screen coordinates, the headings and items in those of the menu's
    // window.
    gr_set_current_canvas(nullptr);
    draw_background(menu);

    gr_set_current_canvas(&canvas);
    const int title_height = draw_heading(nm_border_y(), menu.title, menu_title_font(), TITLE_GREY);
    draw_heading(nm_border_y() + title_height, menu.shown_subtitle, Gamefonts[GFONT_SUBTITLE], SUBTITLE_GREY);
    for (int i = menu.scroll_offset; i <= menu.last_shown(); ++i)
        draw_item(menu, i);
    if (menu.is_scroll_box())
        draw_scroll_markers(menu);

    // Sent after the items and while the menu's canvas is still current, so what a callback draws
    // lands on top of them.
    menu_notify(menu, EVENT_NEWMENU_DRAW);
    gr_set_current_canvas(nullptr);
}
