// The options menu, and the screen of the options that belong nowhere else.
#include "engine/util/bounds.h"
#include "game/assets/text.h"
#include "game/menus/option.h"
#include "game/menus/option_screens.h"
#include "game/ports/menus.h"
#include "game/ports/persist.h"
#include "game/state/player_config.h"
#include "game/world/weapons/weapon_order.h"

namespace {

const char* color_name(int color, const char* no_preference)
{
    static constexpr std::array NAMES = {"Blue", "Red", "Green", "Pink", "Orange", "Purple", "White", "Yellow"};
    if (is_index_of(color, NAMES))
        return NAMES[color];
    return color == NO_PREFERRED_COLOR ? no_preference : "???";
}

// A slider whose label names the colour. It is laid out for the longest name.
Option option_color(const std::string& label, int& color, const char* no_preference)
{
    // The top of the slider is NO_PREFERRED_COLOR, so "no preference" is a position like the
    // colours.
    Option option = option_slider(label + no_preference, color, NO_PREFERRED_COLOR);
    // [=] copies the label, because the caller's string is a temporary that is gone before the
    // menu runs. The colour is captured by reference, so that each load reads the setting as it is
    // then.
    option.load = [=, &color](newmenu_item& item) {
        item.value = color;
        item.text = label + color_name(color, no_preference);
    };
    return option;
}

} // namespace

void do_misc_menu()
{
    const Options options = {
        option_check("Ship auto-leveling", PlayerCfg.AutoLeveling),
        option_check("Persistent Debris", PlayerCfg.PersistentDebris),
        option_check("Screenshots w/o HUD", PlayerCfg.PRShot),
        option_check("No redundant pickup messages", PlayerCfg.NoRedundancy),
        option_check("Show Player chat only (Multi)", PlayerCfg.MultiMessages),
        option_check("No Rankings (Multi)", PlayerCfg.NoRankings),
        option_check("Show G2-style Prox. Bomb Gauge", PlayerCfg.BombGauge),
        option_check("Free Flight controls in Automap", PlayerCfg.AutomapFreeFlight),
        option_check("No Weapon Autoselect when firing", PlayerCfg.NoFireAutoselect),
        option_check("Autoselect after firing", PlayerCfg.SelectAfterFire),
        option_check("Only Cycle Autoselect Weapons", PlayerCfg.CycleAutoselectOnly),
        option_check("Ammo Warnings", PlayerCfg.VulcanAmmoWarnings),
        option_check("Shield Warnings", PlayerCfg.ShieldWarnings),
        option_color("Wing Color: ", PlayerCfg.ShipColor, "None"),
        option_color("Missiles/Guns: ", PlayerCfg.MissileColor, "Match Ship"),
    };
    // The result of one run is the starting line of the next, until the menu is aborted.
    for (int line = 0; line != MENU_ABORTED;) {
        line = run_options("Misc Options", options, line);
        // This comes after every run, the aborted one too, so the menu is never left with
        // "Autoselect after firing" on and "No Weapon Autoselect when firing" off. Turning off the
        // second alone is therefore undone while the first is on.
        if (PlayerCfg.SelectAfterFire != 0)
            PlayerCfg.NoFireAutoselect = 1;
    }
}

void do_options_menu()
{
    const Options options = {
        option_entry("Sound effects & music...", do_sound_menu),
        option_text(),
        option_entry(game_text(TXT_CONTROLS_MENU_ENTRY), input_config),
        option_text(),
        option_entry("Screen resolution...", change_res),
        option_entry("Graphics Options...", graphics_config),
        option_text(),
        option_entry("Primary autoselect ordering...", ReorderPrimary),
        option_entry("Secondary autoselect ordering...", ReorderSecondary),
        option_entry("Misc Options...", do_misc_menu),
    };
    // The misc screen changes only PlayerCfg and writes no file itself. The write goes along here
    // as a function for open_options, not as a call.
    open_options(game_text(TXT_OPTIONS), options, write_player_file);
}
