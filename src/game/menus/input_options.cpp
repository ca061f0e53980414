// The option screens for keyboard, joystick and mouse.
#include "engine/util/game_config.h"
#include "game/assets/text.h"
#include "game/controls/binding_screen.h"
#include "game/flow/help_screens.h"
#include "game/menus/option.h"
#include "game/menus/option_screens.h"

namespace {

// The highest position, counted from 0, so such a setting runs from 0 to 16.
constexpr int SENSITIVITY_STEPS = 16;
constexpr const char* SENSITIVITY_TITLE = "SENSITIVITY & DEADZONE";

// Adds a heading, one slider for each element of `settings` and an empty line. The sliders keep
// references to the elements, so the array behind the span must outlive the screen.
void add_axis_sliders(Options& options, std::string_view heading, std::span<int> settings)
{
    static constexpr std::array LABELS = {TXT_AXIS_TURN,          TXT_AXIS_PITCH, TXT_AXIS_SLIDE_LEFT_RIGHT,
                                          TXT_AXIS_SLIDE_UP_DOWN, TXT_AXIS_BANK,  TXT_AXIS_THROTTLE};
    options.push_back(option_text(heading));
    // One index picks both label and setting, so LABELS must follow the order of the axes in the
    // arrays, and an array may have no more than six elements.
    for (std::size_t axis = 0; axis < settings.size(); ++axis)
        options.push_back(option_slider(game_text(LABELS[axis]), settings[axis], SENSITIVITY_STEPS));
    options.push_back(option_text());
}

void input_config_sensitivity()
{
    Options options;
    add_axis_sliders(options, "Keyboard Sensitivity:", PlayerCfg.KeyboardSens);
    add_axis_sliders(options, "Joystick Sensitivity:", PlayerCfg.JoystickSens);
    add_axis_sliders(options, "Joystick Deadzone:", PlayerCfg.JoystickDead);
    add_axis_sliders(options, "Joystick Undercalibration:", PlayerCfg.JoystickUndercalibrate);
    add_axis_sliders(options, "Mouse Sensitivity:", PlayerCfg.MouseSens);
    add_axis_sliders(options, "Mouse Overrun Buffer:", PlayerCfg.MouseOverrun);
    options.push_back(option_text("Old School Mouse:"));
    options.push_back(option_slider("Base Sensitivity:", PlayerCfg.MouseImpulse, SENSITIVITY_STEPS));
    options.push_back(option_text());
    options.push_back(option_text("Mouse FlightSim Deadzone:"));
    options.push_back(option_slider("X/Y", PlayerCfg.MouseFSDead, SENSITIVITY_STEPS));
    run_options(SENSITIVITY_TITLE, options, 1);
}

// The action holds copies of the table and the title, because it runs after the arguments are
// gone. "MOUSE" gives the line "CUSTOMIZE MOUSE", but kconfig gets the title without the prefix.
Option option_bindings(binding_table table, const std::string& title)
{
    return option_entry("CUSTOMIZE " + title, [=] { kconfig(table, title); });
}

} // namespace

void input_config()
{
    // Counts from 0 and includes the texts: the two check boxes are 0 and 1, the empty line is 2.
    // It must change when a line is added above the keyboard entry.
    constexpr int KEYBOARD_LINE = 3;
    // Joystick and mouse are separate bits of ControlType, so both can be on together, while the
    // three control type buttons share MouseFlightSim and exclude each other.
    const Options options = {
        option_flag("USE JOYSTICK", PlayerCfg.ControlType, CONTROL_USING_JOYSTICK),
        option_flag("USE MOUSE", PlayerCfg.ControlType, CONTROL_USING_MOUSE),
        option_text(),
        option_bindings(TABLE_KEYBOARD, "KEYBOARD"),
        option_bindings(TABLE_JOYSTICK, "JOYSTICK"),
        option_bindings(TABLE_MOUSE, "MOUSE"),
        option_bindings(TABLE_WEAPON_KEYS, "WEAPON KEYS"),
        option_text(),
        option_text("MOUSE CONTROL TYPE:"),
        option_radio("Pelwick", PlayerCfg.MouseFlightSim, MOUSE_CONTROL_NORMAL),
        option_radio("FlightSim", PlayerCfg.MouseFlightSim, MOUSE_CONTROL_FLIGHT_SIM),
        option_radio("Old school", PlayerCfg.MouseFlightSim, MOUSE_CONTROL_OLD_SCHOOL),
        option_text(),
        option_entry(SENSITIVITY_TITLE, input_config_sensitivity),
        option_text(),
        option_check("Keep Keyboard/Mouse focus", GameCfg.GrabInput),
        option_check("Mouse FlightSim Indicator", PlayerCfg.MouseFSIndicator),
        option_check("Sticky Rearview", PlayerCfg.StickyRearview),
        option_text(),
        option_entry("GAME SYSTEM KEYS", show_help),
        option_entry("NETGAME SYSTEM KEYS", show_netgame_help),
        option_entry("DEMO SYSTEM KEYS", show_newdemo_help),
    };
    run_options(game_text(TXT_CONTROLS_TITLE), options, KEYBOARD_LINE);
}
