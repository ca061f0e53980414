/*
 * Runs a menu whose items mirror a list of options. Item i belongs to option i throughout, so
 * neither list may be reordered while the screen is open. A change is stored at once and all items
 * are then loaded again. run_options blocks and stores everything once more at the end, while
 * open_options leaves the menu with copies of its own.
 */
#include "game/menus/option.h"

#include <algorithm>

namespace {

void show_settings(const Options& options, std::span<newmenu_item> items)
{
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i].load(items[i]);
}

std::vector<newmenu_item> items_of(const Options& options)
{
    std::vector<newmenu_item> items;
    for (const Option& option : options)
        items.push_back(option.item);
    return items;
}

// A click on a radio button changes it without a word when no other was on, so nothing is taken for granted.
void store_settings(const Options& options, std::span<const newmenu_item> items)
{
    for (std::size_t i = 0; i < options.size(); ++i)
        options[i].store(items[i]);
}

bool has_entries(const Options& options)
{
    return std::ranges::any_of(options, [](const Option& option) { return option.when_chosen != nullptr; });
}

int options_handler(const Options& options, newmenu& menu, const d_event& event)
{
    const std::span<newmenu_item> items = newmenu_get_items(menu);
    const int current = newmenu_get_citem(menu);
    switch (event.type) {
    case EVENT_NEWMENU_CHANGED:
        options[current].store(items[current]);
        // Comes between storing and reloading, so it can overrule the new value and the items show
        // the outcome.
        options[current].after_change();
        show_settings(options, items);
        return MENU_UNHANDLED;
    case EVENT_NEWMENU_SELECTED:
        if (options[current].when_chosen)
            options[current].when_chosen();
        // On a screen with entries, Enter keeps it open whatever the line. Otherwise the menu gets
        // the event and closes.
        return has_entries(options) ? MENU_HANDLED : MENU_UNHANDLED;
    case EVENT_WINDOW_ACTIVATED: // at the start, and after a window in front that may have changed a setting
        show_settings(options, items);
        return MENU_UNHANDLED;
    default:
        return MENU_UNHANDLED;
    }
}

} // namespace

int run_options(std::string_view subtitle, const Options& options, int citem)
{
    std::vector<newmenu_item> items = items_of(options);
    // References are enough, since newmenu_do1 does not return before the menu is closed.
    const auto handler = [&](newmenu& menu, const d_event& event) { return options_handler(options, menu, event); };
    const int result = newmenu_do1(NO_TITLE, subtitle, items, handler, citem);
    store_settings(options, items);
    return result;
}

void open_options(std::string_view subtitle, const Options& options, const Option::Action& when_closed)
{
    // Captures by value, because the menu outlives this call and its arguments.
    newmenu_do3(NO_TITLE, subtitle, items_of(options), [=](newmenu& menu, const d_event& event) {
        if (event.type == EVENT_WINDOW_CLOSE)
            when_closed();
        return options_handler(options, menu, event);
    });
}
