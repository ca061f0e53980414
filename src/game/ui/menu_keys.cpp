// The keyboard in a menu. A key is first a command to the menu, and then goes to the current item.
#include "engine/platform/key.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/ui/menu_record.h"
#include "game/ui/typing.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

constexpr int PAGE_STEP = 10;
constexpr int LARGE_VALUE_STEP = 10;

// The two flags are independent: `consumed` becomes the result of newmenu_key_command, while
// `changed` sends EVENT_NEWMENU_CHANGED. A typed character sets the second without the first.
struct KeyEffect {
    bool consumed = false;
    bool changed = false; // the current item's value or text
};

constexpr KeyEffect IGNORED = {};
constexpr KeyEffect CONSUMED = {.consumed = true};
constexpr KeyEffect CHANGED = {.consumed = true, .changed = true};

// With Num Lock on, the keypad types its digits and moves nothing.
int translate_keypad(int keycode)
{
    constexpr std::array<std::pair<key_code, key_code>, 11> MAIN_KEYS = {{
        {KEY_PAD0, KEY_0},
        {KEY_PAD1, KEY_1},
        {KEY_PAD2, KEY_2},
        {KEY_PAD3, KEY_3},
        {KEY_PAD4, KEY_4},
        {KEY_PAD5, KEY_5},
        {KEY_PAD6, KEY_6},
        {KEY_PAD7, KEY_7},
        {KEY_PAD8, KEY_8},
        {KEY_PAD9, KEY_9},
        {KEY_PADPERIOD, KEY_PERIOD},
    }};
    if (keyd_pressed[KEY_NMLCK])
        for (const auto& [pad_key, main_key] : MAIN_KEYS)
            if (keycode == pad_key)
                return main_key;
    return keycode;
}

// Home and End ask for a move as long as the whole list, which is enough from any item. The Shift
// bit is part of the key code, so Shift with Up or Down matches nothing here and is left for
// move_item.
std::optional<int> movement_of(const newmenu& menu, int keycode)
{
    switch (keycode) {
    case KEY_TAB:
    case KEY_DOWN:
    case KEY_PAD2:
        return 1;
    case KEY_TAB | KEY_MOD_SHIFT:
    case KEY_UP:
    case KEY_PAD8:
        return -1;
    case KEY_PGDN:
        return PAGE_STEP;
    case KEY_PGUP:
        return -PAGE_STEP;
    case KEY_HOME:
    case KEY_PAD7:
        return -menu.nitems();
    case KEY_END:
    case KEY_PAD1:
        return menu.nitems();
    default:
        return std::nullopt;
    }
}

void press_enter(newmenu& menu)
{
    if (newmenu_item* const item = menu.current(); item != nullptr && item->type == NM_TYPE_INPUT_MENU) {
        if (!item->editing) {
            menu_start_editing(*item);
            return;
        }
        // The second Enter ends the edit and chooses the entry. The item is not touched after
        // menu_choose, since the window may be gone by then.
        item->editing = false;
    }
    menu_choose(menu);
}

// The key still goes on to the current item afterwards, even though it counts as consumed: that is
// how Space raises a number or types a blank into a field.
KeyEffect press_space(newmenu& menu)
{
    newmenu_item* const item = menu.current();
    if (item != nullptr && item->type == NM_TYPE_CHECK) {
        item->value = item->value == 0;
        return CHANGED;
    }
    if (item != nullptr && item->type == NM_TYPE_RADIO) {
        menu_select_radio(menu, menu.citem);
        return CHANGED;
    }
    return CONSUMED;
}

KeyEffect move_item(newmenu& menu, int direction)
{
    const int target = menu.citem + direction;
    // At either end of the list the target is no index, so the key is consumed and nothing moves.
    if (!menu.reorder || menu.citem == NO_ITEM || !is_index_of(target, menu.items))
        return CONSUMED;
    // Only the label and the value trade places; type and position stay with the slot. citem
    // follows the label, so repeated presses carry the same entry along.
    std::swap(menu.current()->text, menu.items[target].text);
    std::swap(menu.current()->value, menu.items[target].value);
    menu.citem = target;
    return CHANGED;
}

KeyEffect apply_menu_command(newmenu& menu, int keycode)
{
    if (const std::optional<int> amount = movement_of(menu, keycode)) {
        newmenu_scroll(menu, *amount);
        return CONSUMED;
    }
    switch (keycode) {
    case KEY_ENTER:
    case KEY_PADENTER:
        press_enter(menu);
        return CONSUMED;
    case KEY_ESC:
        menu_abort_or_cancel_edit(menu);
        return CONSUMED;
    case KEY_SPC:
        return press_space(menu);
    case KEY_UP | KEY_MOD_SHIFT:
        return move_item(menu, -1);
    case KEY_DOWN | KEY_MOD_SHIFT:
        return move_item(menu, 1);
    default:
        return IGNORED;
    }
}

// Each pair is an inclusive range: in "azAZ09__--" the letter q falls in the first, and "__"
// admits just the underscore. The casts keep characters above 127 from comparing as negative, and
// an odd character at the end is ignored.
bool is_allowed(const newmenu_item& field, int character)
{
    const std::string& ranges = field.allowed_chars;
    for (std::size_t i = 0; i + 1 < ranges.size(); i += 2)
        if (character >= static_cast<unsigned char>(ranges[i]) &&
            character <= static_cast<unsigned char>(ranges[i + 1]))
            return true;
    return ranges.empty();
}

// An entry that is being edited reports no changes: it is chosen when the edit ends.
KeyEffect edit_text(newmenu_item& field, int keycode)
{
    const bool reports_changes = field.type == NM_TYPE_INPUT;
    const int length = static_cast<int>(field.text.size());
    field.value = std::min(field.value, length); // a callback may have shortened the text

    // Left erases just as Backspace does, since the text always ends at the cursor after an edit.
    // An untouched field counts from its end: "abc" becomes "ab" with the cursor at 2.
    if (keycode == KEY_BSPC || keycode == KEY_LEFT || keycode == KEY_PAD4) {
        field.value = std::max((field.value == CURSOR_UNTOUCHED ? length : field.value) - 1, 0);
        field.text.resize(field.value);
        return {.consumed = true, .changed = reports_changes};
    }

    int character = typed_character();
    if (character == NO_CHARACTER || field.value >= field.text_len)
        return IGNORED;
    // An untouched cursor becomes 0, so the resize below drops the whole old text: typing x into
    // an untouched "abc" leaves "x" and the cursor at 1.
    field.value = std::max(field.value, 0);
    // The underscore that stands in for a blank must itself pass the check below, as it does with
    // FILE_NAME_CHARS.
    if (character == ' ' && !is_allowed(field, ' '))
        character = '_';
    if (!is_allowed(field, character))
        return IGNORED;
    field.text.resize(field.value++);
    field.text.push_back(static_cast<char>(character));
    return {.changed = reports_changes};
}

bool has_initial(const newmenu_item& item, int character)
{
    if (item.type == NM_TYPE_TEXT || item.type == NM_TYPE_INPUT || item.type == NM_TYPE_INPUT_MENU)
        return false;
    const std::size_t first = item.text.find_first_not_of(' ');
    return first != std::string::npos && ascii_upper(item.text[first]) == ascii_upper(static_cast<char>(character));
}

void jump_to_typed_initial(newmenu& menu)
{
    const int character = key_ascii();
    if (character == NO_CHARACTER)
        return;
    // Starts after the current item and wraps round, so pressing a letter again goes on to the
    // next item with that initial. The current item itself is not tried.
    for (int step = 1; step < menu.nitems(); ++step) {
        const int index = (menu.citem + step) % menu.nitems();
        if (has_initial(menu.items[index], character)) {
            menu.citem = index;
            break;
        }
    }
    menu_bring_current_into_view(menu);
}

int value_step_of(int keycode)
{
    switch (keycode) {
    case KEY_BSPC:
        return -LARGE_VALUE_STEP;
    case KEY_SPC:
        return LARGE_VALUE_STEP;
    case KEY_LEFT:
    case KEY_PAD4:
        return -1;
    case KEY_RIGHT:
    case KEY_PAD6:
        return 1;
    default:
        return 0;
    }
}

KeyEffect apply_to_item(newmenu& menu, int keycode)
{
    // Needs a current item, which the caller has checked. The reference is taken before the jump
    // to an initial, so a step goes to the item that was current when the key came.
    newmenu_item& item = *menu.current();
    if (item.type == NM_TYPE_INPUT || item.editing)
        return edit_text(item, keycode);

    jump_to_typed_initial(menu);
    if (item.type != NM_TYPE_NUMBER && item.type != NM_TYPE_SLIDER)
        return IGNORED;
    const int step = value_step_of(keycode);
    item.value += step;
    menu_clamp_value(item);
    return step != 0 ? CHANGED : IGNORED;
}

} // namespace

bool newmenu_key_command(newmenu& menu, int keycode)
{
    keycode = translate_keypad(keycode);
    const int item_before = menu.citem;
    const KeyEffect on_menu = apply_menu_command(menu, keycode);
    // The command may have closed the menu, so nothing below may read it then.
    if (!window_exists(menu.wind))
        return true;

    // A key that moved to another item must not work that item as well.
    const bool item_stayed = menu.citem == item_before && menu.citem != NO_ITEM;
    const KeyEffect on_item = item_stayed ? apply_to_item(menu, keycode) : IGNORED;
    if (on_menu.changed || on_item.changed)
        menu_notify(menu, EVENT_NEWMENU_CHANGED);
    return on_menu.consumed || on_item.consumed;
}
