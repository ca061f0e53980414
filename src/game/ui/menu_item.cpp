/*
 * Builds each kind of menu item by naming just the fields that the kind uses; the others keep the
 * defaults of newmenu_item. Labels are copied into the item, so the caller's text need not outlive
 * the call.
 */
#include "game/ui/menu_item.h"

newmenu_item nm_item_text(std::string_view text)
{
    return {.type = NM_TYPE_TEXT, .text = std::string(text)};
}

newmenu_item nm_item_menu(std::string_view label, int value)
{
    return {.type = NM_TYPE_MENU, .text = std::string(label), .value = value};
}

newmenu_item nm_item_check(std::string_view label, bool on)
{
    return {.type = NM_TYPE_CHECK, .text = std::string(label), .value = on};
}

newmenu_item nm_item_radio(std::string_view label, bool on, int group)
{
    return {.type = NM_TYPE_RADIO, .text = std::string(label), .value = on, .group = group};
}

newmenu_item nm_item_number(std::string_view label, int value, int min_value, int max_value)
{
    return {.type = NM_TYPE_NUMBER,
            .text = std::string(label),
            .value = value,
            .min_value = min_value,
            .max_value = max_value};
}

newmenu_item nm_item_slider(std::string_view label, int value, int min_value, int max_value)
{
    // A slider carries the same fields as a number and differs in its type alone.
    newmenu_item item = nm_item_number(label, value, min_value, max_value);
    item.type = NM_TYPE_SLIDER;
    return item;
}

newmenu_item nm_item_input(std::string_view text, int text_len, std::string_view allowed_chars)
{
    // The cursor is not set here: newmenu_create_structure marks it untouched when it lays the
    // menu out.
    return {.type = NM_TYPE_INPUT,
            .text = std::string(text),
            .text_len = text_len,
            .allowed_chars = std::string(allowed_chars)};
}

newmenu_item nm_item_input_menu(std::string_view text, int text_len)
{
    return {.type = NM_TYPE_INPUT_MENU, .text = std::string(text), .text_len = text_len};
}
