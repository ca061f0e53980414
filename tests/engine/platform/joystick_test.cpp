/*
 * Replaces SDL's joystick calls with a vector of fake devices and checks how the engine numbers
 * and reports their axes, buttons and hats. A test fills plugged_in, then calls joy_init, which
 * asks the fakes what is there. After that it sends SDL events, each with its own event_process
 * pass, and compares what the InputLog has noted.
 */
#include "engine/platform/input_log.h"
#include "engine/util/error.h"
#include "support/scripted_input.h"
#include "support/test_screen.h"

#include <SDL.h>
#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;
using testing::Field;

namespace {

struct FakeJoystick {
    int axes = 0;
    int buttons = 0;
    int hats = 0;
    bool opens = true;
    bool is_open = false;
};

constexpr FakeJoystick GAMEPAD{.axes = 2, .buttons = 10, .hats = 1};
constexpr FakeJoystick BROKEN{.opens = false};

std::vector<FakeJoystick> plugged_in;

// A handle is the address of an element of plugged_in, so the vector must not be resized or
// reassigned while a handle is still in use.
FakeJoystick& fake(SDL_Joystick* handle)
{
    return *reinterpret_cast<FakeJoystick*>(handle);
}

} // namespace

// The linker takes these in place of SDL's.
extern "C" {

int SDL_NumJoysticks()
{
    return static_cast<int>(plugged_in.size());
}

SDL_Joystick* SDL_JoystickOpen(int device_index)
{
    FakeJoystick& joystick = plugged_in.at(device_index);
    joystick.is_open = joystick.opens;
    return joystick.opens ? reinterpret_cast<SDL_Joystick*>(&joystick) : nullptr;
}

void SDL_JoystickClose(SDL_Joystick* joystick)
{
    fake(joystick).is_open = false;
}

int SDL_JoystickNumAxes(SDL_Joystick* joystick)
{
    return fake(joystick).axes;
}

int SDL_JoystickNumButtons(SDL_Joystick* joystick)
{
    return fake(joystick).buttons;
}

int SDL_JoystickNumHats(SDL_Joystick* joystick)
{
    return fake(joystick).hats;
}

} // extern "C"

namespace {

class Joysticks : public testing::Test {
protected:
    static void send(SDL_Event event)
    {
        SDL_PushEvent(&event);
        event_process();
    }
    static void move_axis(Uint8 device, Uint8 axis, Sint16 value)
    {
        send({.jaxis = {SDL_JOYAXISMOTION, device, axis, value}});
    }
    static void move_hat(Uint8 device, Uint8 hat, Uint8 value)
    {
        send({.jhat = {SDL_JOYHATMOTION, device, hat, value}});
    }
    static void push_button(Uint8 device, Uint8 button)
    {
        send({.jbutton = {SDL_JOYBUTTONDOWN, device, button, SDL_PRESSED}});
    }

    TestScreen screen;
    ScriptedInput input;
    InputLog log;
};

TEST_F(Joysticks, ControlsAreNumberedAcrossTheDevicesThatOpened)
{
    plugged_in = {GAMEPAD, BROKEN, GAMEPAD};
    joy_init();
    EXPECT_EQ(num_joysticks, 2);
    EXPECT_EQ(joy_num_axes, 4);
    EXPECT_EQ(joyaxis_text[3], "J3 A2");
    // A hat takes four numbers after the device's buttons, so a GAMEPAD takes 10 + 4 = 14: J1 has
    // 0 to 13 and J3 starts at 14. BROKEN takes none, but still counts in the J names.
    EXPECT_EQ(joybutton_text[14], "J3 B1");
    EXPECT_EQ(joybutton_text[10], "J1 H1\x82");

    push_button(2, 9);
    move_hat(2, 0, SDL_HAT_UP);
    // Up is still held here, so only right (25) goes down. The move to left then releases both and
    // presses 27.
    move_hat(2, 0, SDL_HAT_RIGHTUP);
    move_hat(2, 0, SDL_HAT_LEFT);
    EXPECT_THAT(log.take(),
                ElementsAre("joy down 23", "joy down 24", "joy down 25", "joy up 24", "joy up 25", "joy down 27"));

    // An axis value is divided by 256 towards zero: 255 and -255 both give 0, which is no change,
    // while -256 gives -1 and 32767 gives 127.
    for (const Sint16 value : {255, -255, -256, 32767})
        move_axis(2, 0, value);
    EXPECT_THAT(log.take(), ElementsAre("axis 2 = -1", "axis 2 = 127"));
    EXPECT_EQ(log.idle_passes, 2) << "a change too small for an event is no input";
}

TEST_F(Joysticks, ControlsWithoutANumberAreIgnored)
{
    // Static, because a lambda without captures could not count in an ordinary local.
    static int warnings = 0;
    set_warn_func([](const char*) { ++warnings; });
    plugged_in.assign(10, {.axes = 200, .buttons = 128, .hats = 4});
    plugged_in[0] = BROKEN;
    joy_init();
    EXPECT_EQ(warnings, 8);

    move_axis(0, 0, 9000);   // never opened
    move_axis(9, 0, 9000);   // one too many
    move_axis(1, 128, 9000); // cut off
    move_hat(1, 4, SDL_HAT_UP);
    push_button(8, 15); // seven devices took 1008 numbers, which leaves 16
    push_button(8, 16);
    // This hat would start at 1008 + 128 = 1136, past the last number, 1023.
    move_hat(8, 0, SDL_HAT_UP);
    EXPECT_THAT(log.take(), ElementsAre("joy down 1023"));

    joy_close();
    EXPECT_THAT(plugged_in, Each(Field(&FakeJoystick::is_open, false)));
}

} // namespace
