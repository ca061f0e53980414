/*
 * Gives the controls of all joysticks one run of axis numbers and one of button numbers, and sends
 * the program's events under those numbers. joy_init opens the devices in SDL's order, and
 * number_controls records for each which global number its own axes, buttons and hats received.
 * The handlers, called from the event loop, look a control up through global_number, compare or
 * store its state in Joystick and pass the change to event_send. The public counts and names are
 * filled along with Joystick and cleared with it, so they have to change together.
 */
#include "engine/platform/joy.h"

#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

int num_joysticks = 0;
int joy_num_axes = 0;
std::array<std::string, JOY_MAX_AXES> joyaxis_text;
std::array<std::string, JOY_MAX_BUTTONS> joybutton_text;

namespace {

constexpr int MAX_AXES_PER_JOYSTICK = 128;
constexpr int MAX_BUTTONS_PER_JOYSTICK = 128;
constexpr int MAX_HATS_PER_JOYSTICK = 4;
constexpr int AXIS_DIVISOR = 256; // from SDL's 16 bits to 8

// Up, right, down and left: the order of SDL's hat bits, and the arrows of the game fonts.
constexpr int HAT_DIRECTIONS = 4;
constexpr std::array<int, HAT_DIRECTIONS> HAT_ARROWS = {130, 127, 128, 129};

// From a device's own numbers to the global ones. A control that was given no number has no entry.
struct Device {
    // Compared with the "which" of SDL's events; it differs from the place in the devices list
    // once an earlier joystick failed to open.
    int index = 0; // SDL's
    // Open as long as the entry exists; joy_close gives it back to SDL.
    SDL_Joystick* handle = nullptr;
    std::vector<int> axis_map;
    std::vector<int> button_map;
    std::vector<int> hat_map; // the first of four buttons
};

struct JoystickShape {
    int axes = 0;
    int buttons = 0;
    int hats = 0;
};

struct JoystickState {
    std::vector<Device> devices;
    int n_buttons = 0;
    // The last value sent for each axis, after the division. It starts at 0, so a centred stick
    // sends nothing.
    std::array<int, JOY_MAX_AXES> axis_value{};
    // By global number, with the four directions of a hat among the buttons.
    std::array<bool, JOY_MAX_BUTTONS> button_state{};
};

JoystickState Joystick;

// Drops the handles without closing them, so joy_close has to close them first.
void reset_joysticks()
{
    Joystick = {};
    num_joysticks = 0;
    joy_num_axes = 0;
    joyaxis_text.fill({});
    joybutton_text.fill({});
}

int supported_count(int count, int limit, const char* what)
{
    if (count > limit)
        Warning("sdl-joystick: found %d %s, only %d supported.\n", count, what, limit);
    return std::min(count, limit);
}

JoystickShape read_shape(SDL_Joystick* handle)
{
    const JoystickShape shape{supported_count(SDL_JoystickNumAxes(handle), MAX_AXES_PER_JOYSTICK, "axes"),
                              supported_count(SDL_JoystickNumButtons(handle), MAX_BUTTONS_PER_JOYSTICK, "buttons"),
                              supported_count(SDL_JoystickNumHats(handle), MAX_HATS_PER_JOYSTICK, "hats")};
    con_printf(CON_NORMAL, "sdl-joystick: %d axes\n", shape.axes);
    con_printf(CON_NORMAL, "sdl-joystick: %d buttons\n", shape.buttons);
    con_printf(CON_NORMAL, "sdl-joystick: %d hats\n", shape.hats);
    return shape;
}

// Numbers go on where the joystick before stopped, and a joystick's hats come after its buttons.
// If the first has 10 buttons and a hat, it takes 0 to 9 and 10 to 13, and the second starts at
// button 14, named "J2 B1".
void number_controls(Device& device, JoystickShape shape)
{
    const int shown_index = device.index + 1;
    for (int axis = 0; axis < shape.axes && joy_num_axes < JOY_MAX_AXES; ++axis) {
        device.axis_map.push_back(joy_num_axes);
        joyaxis_text[joy_num_axes++] = string_printf("J%d A%d", shown_index, axis + 1);
    }
    for (int button = 0; button < shape.buttons && Joystick.n_buttons < JOY_MAX_BUTTONS; ++button) {
        device.button_map.push_back(Joystick.n_buttons);
        joybutton_text[Joystick.n_buttons++] = string_printf("J%d B%d", shown_index, button + 1);
    }
    // A hat gets four numbers or none, so that joy_hat_handler can add a direction to the first
    // without a check. With 1020 buttons given out one more hat fits; with 1021 it does not.
    for (int hat = 0; hat < shape.hats && Joystick.n_buttons + HAT_DIRECTIONS <= JOY_MAX_BUTTONS; ++hat) {
        device.hat_map.push_back(Joystick.n_buttons);
        for (const int arrow : HAT_ARROWS)
            joybutton_text[Joystick.n_buttons++] = string_printf("J%d H%d%c", shown_index, hat + 1, arrow);
    }
}

void open_device(int index)
{
    const char* const name = SDL_JoystickName(index);
    con_printf(CON_NORMAL, "sdl-joystick %d: %s\n", index, name != nullptr ? name : "");
    // A joystick that fails to open gets no entry and is not counted, so joy_init can still try
    // later ones up to MAX_JOYSTICKS.
    if (SDL_Joystick* const handle = SDL_JoystickOpen(index)) {
        Device& device = Joystick.devices.emplace_back();
        device.index = index;
        device.handle = handle;
        number_controls(device, read_shape(handle));
        ++num_joysticks;
    } else {
        con_printf(CON_NORMAL, "sdl-joystick: initialization failed!\n");
    }
    con_printf(CON_NORMAL, "sdl-joystick: %d axes (total)\n", joy_num_axes);
    con_printf(CON_NORMAL, "sdl-joystick: %d buttons (total)\n", Joystick.n_buttons);
}

// The member pointer picks which of the device's maps to search. None for a joystick that was not
// opened and for a control beyond the limits, whose events the handlers then drop.
std::optional<int> global_number(int device_index, std::vector<int> Device::*map, int control)
{
    const auto device = std::ranges::find(Joystick.devices, device_index, &Device::index);
    if (device == Joystick.devices.end() || !is_index_of(control, (*device).*map))
        return std::nullopt;
    return ((*device).*map)[control];
}

// The release name goes to the log only; the event sent is the same for buttons and hats.
void send_button(int button, bool down, const char* release_name)
{
    con_printf(CON_DEBUG, "Sending event %s, button %d\n", down ? "EVENT_JOYSTICK_BUTTON_DOWN" : release_name, button);
    event_send({down ? EVENT_JOYSTICK_BUTTON_DOWN : EVENT_JOYSTICK_BUTTON_UP, d_event_joystick_button{button}});
}

} // namespace

void joy_init()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) < 0) {
        con_printf(CON_NORMAL, "sdl-joystick: initialisation failed: %s.", SDL_GetError());
        return;
    }
    reset_joysticks();
    const int found = SDL_NumJoysticks();
    con_printf(CON_NORMAL, "sdl-joystick: found %d joysticks\n", found);
    for (int index = 0; index < found && num_joysticks < MAX_JOYSTICKS; ++index)
        open_device(index);
}

void joy_close()
{
    // Before the reset, which empties the list that holds the handles.
    for (const Device& device : Joystick.devices)
        SDL_JoystickClose(device.handle);
    reset_joysticks();
}

void joy_flush()
{
    // Sends no release events. A hat direction still held counts as up from here, so the hat's
    // next event reports it as pressed again.
    Joystick.button_state.fill(false);
}

d_event_joystick_axis event_joystick_get_axis(const d_event& event)
{
    return std::get<d_event_joystick_axis>(event.detail);
}

int event_joystick_get_button(const d_event& event)
{
    return std::get<d_event_joystick_button>(event.detail).button;
}

bool joy_axis_handler(const SDL_JoyAxisEvent& event)
{
    const std::optional<int> axis = global_number(event.which, &Device::axis_map, event.axis);
    // Division rounds toward zero: -32768 becomes -128, 32767 becomes 127, and anything from -255
    // to 255 becomes 0.
    const int value = event.value / AXIS_DIVISOR;
    // The exchange stores the new value and yields the old one. A move from 300 to 500 stays at 1
    // and returns false, so the event loop does not take such jitter for input.
    if (!axis || std::exchange(Joystick.axis_value[*axis], value) == value)
        return false;
    con_printf(CON_DEBUG, "Sending event EVENT_JOYSTICK_MOVED, axis: %d, value: %d\n", *axis, value);
    event_send({EVENT_JOYSTICK_MOVED, d_event_joystick_axis{*axis, value}});
    return true;
}

void joy_button_handler(const SDL_JoyButtonEvent& event)
{
    const std::optional<int> button = global_number(event.which, &Device::button_map, event.button);
    if (!button)
        return;
    const bool down = event.type == SDL_JOYBUTTONDOWN;
    Joystick.button_state[*button] = down;
    send_button(*button, down, "EVENT_JOYSTICK_JOYSTICK_UP"); // sic, see docs/quirks.md
}

void joy_hat_handler(const SDL_JoyHatEvent& event)
{
    const std::optional<int> first = global_number(event.which, &Device::hat_map, event.hat);
    if (!first)
        return;
    for (int direction = 0; direction < HAT_DIRECTIONS; ++direction) {
        // Bit 0 is up, bit 1 right, and so on. When the hat goes from 1 (up) to 3 (up and right),
        // only the second of its four buttons changes, and only that one sends an event.
        const bool down = (event.value >> direction & 1) != 0;
        if (std::exchange(Joystick.button_state[*first + direction], down) != down)
            send_button(*first + direction, down, "EVENT_JOYSTICK_BUTTON_UP");
    }
}
