// What the player can do to a menu, whether by key or by mouse.
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/ui/menu_record.h"

#include <algorithm>
#include <cstdlib>

namespace {

// In an input item, value is the cursor and not a setting, so it is reset along with the text.
void cancel_editing(newmenu_item& item)
{
    item.editing = false;
    item.text = item.saved_text;
    item.value = CURSOR_UNTOUCHED;
}

// The nearest item beyond `from` in that direction that can be current.
int next_selectable(const newmenu& menu, int from, int direction)
{
    // `from` itself is not tried and may lie just outside the list: -1 going forward finds the
    // first such item, and nitems() going back finds the last.
    for (int i = from + direction; i >= 0 && i < menu.nitems(); i += direction)
        if (menu.items[i].type != NM_TYPE_TEXT)
            return i;
    return NO_ITEM;
}

// Moves the view one item that way if it is too close to its edge for `index`; tells whether it did.
bool follow_item(newmenu& menu, int index, int direction)
{
    // The second half of each test stops at the end of the scroll range, so a caller may repeat
    // this until it returns false.
    const bool must_move =
        direction > 0 ? index + SCROLL_MARGIN > menu.last_shown() && menu.scroll_offset < menu.max_scroll_offset()
                      : index - SCROLL_MARGIN < menu.scroll_offset && menu.scroll_offset > 0;
    if (must_move)
        menu.scroll_offset += direction;
    return must_move;
}

} // namespace

int menu_notify(newmenu& menu, event_type type)
{
    return menu.callback ? menu.callback(menu, {type}) : MENU_UNHANDLED;
}

void menu_close(newmenu& menu, int result)
{
    if (!window_exists(menu.wind)) // the callback got there first
        return;
    // Stored before closing so that it is in place while the window closes. If the close is
    // refused, the menu goes on and the result goes back to MENU_ABORTED.
    menu.result = result;
    if (!window_close(menu.wind))
        menu.result = MENU_ABORTED;
}

void menu_choose(newmenu& menu)
{
    if (menu_notify(menu, EVENT_NEWMENU_SELECTED) == MENU_UNHANDLED)
        menu_close(menu, menu.citem);
}

void menu_abort_or_cancel_edit(newmenu& menu)
{
    // While a text is being edited, the first abort ends just the editing; it takes another to
    // close the menu.
    if (newmenu_item* const item = menu.current(); item != nullptr && item->editing)
        cancel_editing(*item);
    else
        menu_close(menu, MENU_ABORTED);
}

void menu_set_current(newmenu& menu, int index)
{
    // Returning early keeps the text and cursor of an item that is already current.
    if (index == menu.citem)
        return;
    if (newmenu_item* const left = menu.current(); left != nullptr && left->type == NM_TYPE_INPUT_MENU)
        cancel_editing(*left);
    menu.citem = index;
    if (menu.items[index].type == NM_TYPE_INPUT)
        menu.items[index].value = CURSOR_UNTOUCHED;
}

void menu_bring_current_into_view(newmenu& menu)
{
    // The upward pass runs last, so it wins if the view is too small for both margins.
    for (const int direction : {1, -1})
        while (follow_item(menu, menu.citem, direction)) {
        }
}

bool menu_select_radio(newmenu& menu, int index)
{
    newmenu_item& chosen = menu.items[index];
    bool other_was_on = false;
    for (newmenu_item& item : menu.items) {
        // Choosing the button that is already on returns false, since just the others in its group
        // count.
        if (&item != &chosen && item.type == NM_TYPE_RADIO && item.group == chosen.group && item.value != 0) {
            item.value = 0;
            other_was_on = true;
        }
    }
    chosen.value = 1;
    return other_was_on;
}

void menu_start_editing(newmenu_item& item)
{
    item.editing = true;
    const std::string_view placeholder = game_text(TXT_EMPTY);
    if (item.label_only || d_strnicmp(item.saved_text, placeholder, placeholder.size()) == 0) {
        item.text.clear();
        item.value = CURSOR_UNTOUCHED;
    } else {
        // "ABC  " is cut after index 2. For a text of blanks the search gives npos, and adding 1
        // wraps to 0, so the whole text goes.
        item.text.erase(item.text.find_last_not_of(" \t\n\v\f\r") + 1);
    }
}

void menu_clamp_value(newmenu_item& item)
{
    // If the bounds are crossed, max_value wins; std::clamp would be undefined there.
    item.value = std::min(std::max(item.value, item.min_value), item.max_value);
}

void newmenu_scroll(newmenu& menu, int amount)
{
    if (menu.all_text) {
        menu.scroll_offset = std::clamp(menu.scroll_offset + amount, 0, menu.max_scroll_offset());
        return;
    }
    const int first = next_selectable(menu, -1, 1);
    const int last = next_selectable(menu, menu.nitems(), -1);
    // Equal ends mean one selectable item or none, so there is nowhere to go.
    if (amount == 0 || first == last)
        return;
    if ((amount == 1 && menu.citem == last) || (amount == -1 && menu.citem == first))
        amount *= -menu.nitems();

    const int direction = amount > 0 ? 1 : -1;
    const int end = amount > 0 ? last : first;
    int index = menu.citem;
    // Text items count as steps but cannot be stopped at: 3 from item 1 leads to item 4, or to 5
    // if 4 is text. The view follows at each step, so text passed on the way scrolls too.
    for (int steps = 1; (end - index) * direction > 0; ++steps) {
        index += direction;
        follow_item(menu, index, direction);
        if (steps >= std::abs(amount) && menu.items[index].type != NM_TYPE_TEXT)
            break;
    }
    menu_set_current(menu, index);
}
