// The lines that option screens are made of. Each ties a menu item to its setting, so a screen is only a list of them.
// A change reaches the setting at once, and every item then shows its setting afresh.
#pragma once

#include "game/ui/newmenu.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

struct Option {
    using Action = std::function<void()>;

    newmenu_item item; // as the screen is laid out, before the first load
    std::function<void(newmenu_item&)> load = [](newmenu_item&) {};
    std::function<void(const newmenu_item&)> store = [](const newmenu_item&) {};
    Action after_change = [] {};
    Action when_chosen = {};

    // The same option, with something to do each time that the player has changed it.
    Option then(Action action) const
    {
        Option option = *this;
        option.after_change = std::move(action);
        return option;
    }
};

using Options = std::vector<Option>;

// The settings that these refer to must outlive the screen.

inline Option option_text(std::string_view text = {})
{
    return {.item = nm_item_text(text)};
}

inline Option option_entry(std::string_view label, Option::Action action)
{
    return {.item = nm_item_menu(label), .when_chosen = std::move(action)};
}

template <typename Setting>
Option option_check(std::string_view label, Setting& setting)
{
    return {nm_item_check(label, false), [&setting](newmenu_item& item) { item.value = setting != 0; },
            [&setting](const newmenu_item& item) { setting = item.value != 0; }};
}

// A check box for one bit of a set.
template <typename Flags>
Option option_flag(std::string_view label, Flags& flags, std::type_identity_t<Flags> bit)
{
    return {nm_item_check(label, false), [&flags, bit](newmenu_item& item) { item.value = (flags & bit) != 0; },
            [&flags, bit](const newmenu_item& item) { flags = item.value != 0 ? flags | bit : flags & ~bit; }};
}

// One step of the slider is `step` of the setting.
template <typename Setting>
Option option_slider(std::string_view label, Setting& setting, int steps, int step = 1)
{
    return {nm_item_slider(label, 0, 0, steps), [&setting, step](newmenu_item& item) { item.value = setting / step; },
            [&setting, step](const newmenu_item& item) { setting = static_cast<Setting>(item.value * step); }};
}

// The button that stands for one value of the setting. Each setting of a screen needs a group of its own.
template <typename Setting>
Option option_radio(std::string_view label, Setting& setting, std::type_identity_t<Setting> value, int group = 0)
{
    return {nm_item_radio(label, false, group),
            [&setting, value](newmenu_item& item) { item.value = setting == value; },
            [&setting, value](const newmenu_item& item) {
                if (item.value != 0)
                    setting = value;
            }};
}

template <typename Text>
Option option_input(Text& setting, int length)
{
    return {nm_item_input({}, length), [&setting](newmenu_item& item) { item.text = std::string_view(setting); },
            [&setting](const newmenu_item& item) { setting = std::string_view(item.text); }};
}

// Blocks, starting on line `citem`. Enter leaves a screen that has no entries to choose; it then returns the current
// line, and otherwise MENU_ABORTED.
int run_options(std::string_view subtitle, const Options& options, int citem = 0);

// Does not block.
void open_options(std::string_view subtitle, const Options& options, const Option::Action& when_closed);
