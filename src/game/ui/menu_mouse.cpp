// The mouse in a menu: a press picks an item and works it, and the release chooses.
#include "engine/graphics/text.h"
#include "engine/platform/timer.h"
#include "game/ui/menu_record.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int HIT_BOX_INDENT = 13; // font units left of the label, to take in its glyph
constexpr fix MARKER_CLICK_INTERVAL = 0.2_fix;

// Shared by all menus, so the interval also runs on from one menu to the next.
fix64 last_scroll_click_time = 0;

// All measuring here is in the items' font.
void select_item_font(const newmenu& menu)
{
    gr_set_current_canvas(nullptr);
    gr_set_curfont(menu_item_font(menu));
}

// Compares in screen coordinates, adding the menu's corner to the item's place in the window.
// Items are as wide as the column, so the space right of a short label counts too. Text items are
// returned as well, and callers have to sort them out.
int item_under_pointer(const newmenu& menu)
{
    for (int i = menu.scroll_offset; i <= menu.last_shown(); ++i) {
        const newmenu_item& item = menu.items[i];
        const int left = menu.x + item.x;
        const int top = menu.y + menu_item_drawn_y(menu, i);
        if (pointer_is_inside(to_pixels(left - font_units_x(HIT_BOX_INDENT)), top, left + item.w, top + item.h))
            return i;
    }
    return NO_ITEM;
}

bool pointer_is_on_marker(const newmenu& menu, int beside_item)
{
    const StringSize size = gr_get_string_size(GLYPH_MORE_ITEMS);
    const int left = menu.x + menu_marker_x();
    const int top = menu.y + menu_item_drawn_y(menu, beside_item);
    return pointer_is_inside(left, top, left + size.w, top + size.h);
}

void click_scroll_markers(newmenu& menu)
{
    if (!menu.is_scroll_box() || timer_query() <= last_scroll_click_time + MARKER_CLICK_INTERVAL)
        return;
    // Any press that gets this far starts the interval again, whether or not it is on a marker.
    last_scroll_click_time = timer_query();
    if (menu.scroll_offset > 0 && pointer_is_on_marker(menu, menu.scroll_offset))
        newmenu_scroll(menu, -1);
    else if (menu.scroll_offset < menu.max_scroll_offset() && pointer_is_on_marker(menu, menu.last_shown()))
        newmenu_scroll(menu, 1);
}

// Tells whether the value changed.
bool click_slider(const newmenu& menu, newmenu_item& slider)
{
    const int bar_width = gr_get_string_size(update_slider_bar(slider)).w;
    const int left_end = gr_get_string_size(GLYPH_SLIDER_LEFT).w;
    const int right_end = gr_get_string_size(GLYPH_SLIDER_RIGHT).w;
    // The bar is drawn against the right edge of the item, so its left end is found from there. A
    // press left of it is on the label and leaves the value alone.
    const int along = mouse_get_pos().x - (menu.x + slider.x + slider.w - bar_width);
    if (along <= 0)
        return false;

    // Both lower limits of 1 keep the divisions below from dividing by zero. With a range of 0 to
    // 10, a bar of 100 pixels and ends of 6, there are 11 cells of 8 pixels, and a press 50 pixels
    // along gives (50 - 6) / 8, so cell 5.
    const int cells = std::max(slider.max_value - slider.min_value + 1, 1);
    const int cell_width = std::max((bar_width - left_end - right_end) / cells, 1);
    const int cell =
        along >= bar_width - right_end ? cells - 1 : std::clamp((along - left_end) / cell_width, 0, cells - 1);
    const int value = slider.min_value + cell;
    return std::exchange(slider.value, value) != value;
}

// Tells whether the value changed.
bool click_switch(newmenu& menu, int index)
{
    newmenu_item& item = menu.items[index];
    if (item.type == NM_TYPE_CHECK) {
        item.value = item.value == 0;
        return true;
    }
    return item.type == NM_TYPE_RADIO && menu_select_radio(menu, index);
}

void press_left(newmenu& menu)
{
    bool changed = false;
    if (const int hit = item_under_pointer(menu); hit != NO_ITEM && !menu.all_text) {
        if (menu.items[hit].type == NM_TYPE_TEXT)
            return;
        menu_set_current(menu, hit);
        changed = click_switch(menu, hit);
    }

    // Check boxes and radio buttons are worked before this and sliders after it, so a press cannot
    // flip a switch twice, and a slider is worked where it stands after scrolling.
    click_scroll_markers(menu);

    // Scrolling may have brought another item under the pointer.
    if (const int hit = item_under_pointer(menu); hit != NO_ITEM && menu.items[hit].type != NM_TYPE_TEXT) {
        menu_set_current(menu, hit);
        if (menu.items[hit].type == NM_TYPE_SLIDER)
            changed |= click_slider(menu, menu.items[hit]);
    }
    if (changed)
        menu_notify(menu, EVENT_NEWMENU_CHANGED);
}

bool release_left(newmenu& menu)
{
    newmenu_item* const item = menu.current();
    if (item == nullptr)
        return false;
    // The current item is chosen, which the press has set; the pointer need only be over some
    // item, so a release outside them chooses nothing.
    if (item->type == NM_TYPE_MENU && item_under_pointer(menu) != NO_ITEM) {
        menu_choose(menu);
        return true;
    }
    if (item->type == NM_TYPE_INPUT_MENU && !item->editing)
        menu_start_editing(*item);
    return false;
}

} // namespace

bool newmenu_mouse(newmenu& menu, int button, bool pressed)
{
    // The functions below measure in whatever font is current, so this has to come before them.
    select_item_font(menu);
    if (!pressed)
        return button == MBTN_LEFT && release_left(menu);

    switch (button) {
    case MBTN_LEFT:
        press_left(menu);
        return false;
    case MBTN_RIGHT:
        menu_abort_or_cancel_edit(menu);
        return true;
    case MBTN_WHEEL_UP:
    case MBTN_WHEEL_DOWN:
        newmenu_scroll(menu, button == MBTN_WHEEL_UP ? -1 : 1);
        return false;
    default:
        return false;
    }
}
