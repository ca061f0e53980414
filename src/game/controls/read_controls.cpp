/*
 * Feeds one input event at a time into Controls, then has rebuild_movement() work out the motion
 * from it. Key and button events go through read_switch(), which updates the state of the rows
 * bound to them and may choose a weapon; axis motion is scaled by FrameTime into the axis arrays.
 * Joystick and mouse count only when the pilot's ControlType includes them. The mouse acts either
 * as a speed that runs out after a short rest, timed by mouse_delta_time, or as a stick whose
 * position is kept in Controls.
 */
#include "game/controls/read_controls.h"

#include "engine/platform/joy.h"
#include "engine/platform/key.h"
#include "engine/platform/mouse.h"
#include "engine/platform/timer.h"
#include "game/controls/bindings.h"
#include "game/controls/movement.h"
#include "game/state/game_clock.h"

#include <algorithm>

namespace {

constexpr int JOYSTICK_RANGE = 128;
constexpr int FLIGHT_SIM_RANGE = 512;
// For the joystick's range of 128 the setting must stay below 16, as 16 steps of 8 would make the
// divisor in beyond_dead_zone() zero.
constexpr int DEAD_ZONE_STEP = 8;
constexpr int THROTTLE_DEAD_ZONE_STEP = 3;
constexpr int WHEEL_DEAD_ZONE = 16;

constexpr int MOUSE_COUNTS_FOR_FULL_RATE = 8;
constexpr fix MOUSE_REST_TIME = FIX_ONE / 30;
constexpr fix OLD_SCHOOL_FRAME_TIME = FIX_ONE / 20;
constexpr int FULL_MOUSE_IMPULSE = 15;

// The mouse sends nothing when it stops, so its last movement counts until this time on the program clock.
fix64 mouse_delta_time = 0;

bool uses(std::uint8_t device)
{
    return (PlayerCfg.ControlType & device) != 0;
}

// A key or a button that went down or up.
struct Switch {
    kc_item_type type;
    int input;
    bool pressed;
    int top_row = 0; // the digit key at the place of a key, when the layout gives it another symbol (key.h)
};

bool choose_weapon_bound_to(kc_item_type type, int input)
{
    // A weapon's three rows follow each other, so row 7 gives 7 / 3 + 1, weapon 3; numbers start
    // at 1. The first matching row decides.
    const auto row = std::ranges::find_if(kc_krx, [=](const kc_item& item) { return item.is_bound_to(type, input); });
    if (row != kc_krx.end())
        Controls.chosen_weapon = static_cast<std::uint8_t>((row - kc_krx.begin()) / ROWS_PER_WEAPON + 1);
    return row != kc_krx.end();
}

// The weapon keys are the top row on any layout: a key bound to no weapon chooses the one bound to its place there.
void choose_weapon(Switch change)
{
    // Buttons carry a top_row of 0 and so get no second try.
    if (!choose_weapon_bound_to(change.type, change.input) && change.top_row != 0)
        choose_weapon_bound_to(change.type, change.top_row);
}

void read_switch(std::span<const kc_item> table, Switch change, bool automap_flag)
{
    for (const kc_item& row : table) {
        // The loop goes on after a match, so one input can drive several rows.
        if (!row.is_bound_to(change.type, change.input))
            continue;
        // Only this table's own bit changes, so letting go of a key does not end a control that a
        // joystick button still holds.
        if (row.state_ptr != nullptr && change.pressed)
            *row.state_ptr |= row.state_bit;
        else if (row.state_ptr != nullptr)
            *row.state_ptr &= ~row.state_bit;
        // Counts go up on presses only and are left for their reader to clear, as
        // adjust_cruise_speed() does with cruise_off_count.
        if (row.count_ptr != nullptr && change.pressed)
            ++*row.count_ptr;
    }
    if (change.pressed && !automap_flag)
        choose_weapon(change);
}

// Stretches what lies outside the dead zone over the whole range.
int beyond_dead_zone(int value, int dead_zone, int range)
{
    // Movement starts from zero at the edge of the zone instead of jumping. With range 128 and
    // dead zone 16, a value of 16 gives 0, 72 gives 56 x 128 / 112 = 64, and 128 gives 128.
    if (value > dead_zone)
        return (value - dead_zone) * range / (range - dead_zone);
    if (value < -dead_zone)
        return (value + dead_zone) * range / (range - dead_zone);
    return 0;
}

// Of several rows with the same axis the last decides.
int joystick_dead_zone(int axis)
{
    struct Zone {
        axis_row row;
        axis_setting setting;
        int step = DEAD_ZONE_STEP;
    };
    static constexpr Zone ZONES[] = {
        {ROW_PITCH, SETTING_PITCH},
        {ROW_TURN, SETTING_TURN},
        {ROW_SLIDE_LEFT_RIGHT, SETTING_SLIDE_LEFT_RIGHT},
        {ROW_SLIDE_UP_DOWN, SETTING_SLIDE_UP_DOWN},
        {ROW_BANK, SETTING_BANK},
        {ROW_THROTTLE, SETTING_THROTTLE, THROTTLE_DEAD_ZONE_STEP},
    };
    // An axis bound to none of these rows has no dead zone. A setting of 2 means 16 units, or 6
    // for the throttle.
    int dead_zone = 0;
    for (const Zone& zone : ZONES)
        if (kc_joystick[zone.row].is_bound_to(BT_JOY_AXIS, axis))
            dead_zone = PlayerCfg.JoystickDead[zone.setting] * zone.step;
    return dead_zone;
}

void read_joystick_axis(d_event_joystick_axis moved)
{
    const int value = beyond_dead_zone(moved.value, joystick_dead_zone(moved.axis), JOYSTICK_RANGE);
    Controls.raw_joy_axis[moved.axis] = value;
    // Full deflection, 128, gives exactly FrameTime, which is the full rate in movement.cpp.
    Controls.joy_axis[moved.axis] = value * FrameTime / JOYSTICK_RANGE;
}

// The ship turns for as long as the mouse moves.
void read_mouse_as_speed(MouseDelta delta, int gain)
{
    Controls.raw_mouse_axis = {delta.dx, delta.dy, delta.dz};
    // At gain 1, eight counts give the full rate and four give half. The wheel is neither divided
    // nor given the gain, so a single count is the full rate.
    Controls.mouse_axis = {delta.dx * FrameTime / MOUSE_COUNTS_FOR_FULL_RATE * gain,
                           delta.dy * FrameTime / MOUSE_COUNTS_FOR_FULL_RATE * gain, delta.dz * FrameTime};
    // Each movement puts off the moment at which notice_resting_mouse() clears the axes.
    mouse_delta_time = timer_query() + MOUSE_REST_TIME;
}

// Makes up for the smaller movement that falls into each frame above 20 frames a second.
int old_school_gain()
{
    if (FrameTime == 0) // before the first frame
        return 0;
    // A frame of a sixtieth of a second fits three times into a twentieth, so full impulse gives
    // (3 - 1) x 15 / 15 + 1 = 3, while impulse 0 leaves the gain at 1.
    return (OLD_SCHOOL_FRAME_TIME / FrameTime - 1) * PlayerCfg.MouseImpulse / FULL_MOUSE_IMPULSE + 1;
}

// The mouse moves a stick that stays where it is left.
void read_mouse_as_stick(MouseDelta delta)
{
    const std::array moved = {delta.dx, delta.dy, delta.dz};
    for (int axis = 0; axis < control_state::NUM_MOUSE_AXES; ++axis) {
        // Here raw_mouse_axis holds a position that builds up over calls, whereas
        // read_mouse_as_speed() stores just the last movement in it.
        fix& position = Controls.raw_mouse_axis[axis];
        // The clamp keeps motion past the edge from piling up, so the stick comes back as soon as
        // the mouse turns round.
        position = std::clamp(position + moved[axis], -FLIGHT_SIM_RANGE, FLIGHT_SIM_RANGE);
        const int dead_zone = axis == MOUSE_AXIS_WHEEL ? WHEEL_DEAD_ZONE : PlayerCfg.MouseFSDead * DEAD_ZONE_STEP;
        // A position of 272 with a dead zone of 32 becomes 240 x 512 / 480 = 256, half the rate.
        Controls.mouse_axis[axis] =
            beyond_dead_zone(position, dead_zone, FLIGHT_SIM_RANGE) * FrameTime / FLIGHT_SIM_RANGE;
    }
}

void read_mouse_motion(MouseDelta delta)
{
    switch (PlayerCfg.MouseFlightSim) {
    case MOUSE_CONTROL_NORMAL:
        read_mouse_as_speed(delta, 1);
        break;
    case MOUSE_CONTROL_OLD_SCHOOL:
        read_mouse_as_speed(delta, old_school_gain());
        break;
    case MOUSE_CONTROL_FLIGHT_SIM:
        read_mouse_as_stick(delta);
        break;
    }
}

void notice_resting_mouse()
{
    // The stick is left out because it must hold its position while the mouse is still.
    if (PlayerCfg.MouseFlightSim != MOUSE_CONTROL_FLIGHT_SIM && timer_query() > mouse_delta_time) {
        Controls.mouse_axis = {};
        mouse_delta_time = timer_query() + MOUSE_REST_TIME;
    }
}

void read_event(const d_event& event, bool automap_flag)
{
    switch (event.type) {
    case EVENT_KEY_COMMAND:
    case EVENT_KEY_RELEASE:
        read_switch(kc_keyboard,
                    {BT_KEY, event_key_get_raw(event), event.type == EVENT_KEY_COMMAND, event_key_top_row(event)},
                    automap_flag);
        break;
    case EVENT_JOYSTICK_BUTTON_DOWN:
    case EVENT_JOYSTICK_BUTTON_UP:
        if (const bool pressed = event.type == EVENT_JOYSTICK_BUTTON_DOWN; uses(CONTROL_USING_JOYSTICK))
            read_switch(kc_joystick, {BT_JOY_BUTTON, event_joystick_get_button(event), pressed}, automap_flag);
        break;
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP:
        if (const bool pressed = event.type == EVENT_MOUSE_BUTTON_DOWN; uses(CONTROL_USING_MOUSE))
            read_switch(kc_mouse, {BT_MOUSE_BUTTON, event_mouse_get_button(event), pressed}, automap_flag);
        break;
    case EVENT_JOYSTICK_MOVED:
        if (uses(CONTROL_USING_JOYSTICK))
            read_joystick_axis(event_joystick_get_axis(event));
        break;
    case EVENT_MOUSE_MOVED:
        if (uses(CONTROL_USING_MOUSE))
            read_mouse_motion(event_mouse_get_delta(event));
        break;
    // The idle pass lands here, which is how a resting mouse gets noticed without an event of its
    // own.
    default:
        notice_resting_mouse();
        break;
    }
}

} // namespace

void kconfig_read_controls(const d_event& event, bool automap_flag)
{
    // Must come before the rebuild, so that the movement values already reflect this event.
    read_event(event, automap_flag);
    rebuild_movement();
}

bool is_flight_event(const d_event& event)
{
    switch (event.type) {
    case EVENT_IDLE:
    case EVENT_JOYSTICK_BUTTON_DOWN:
    case EVENT_JOYSTICK_BUTTON_UP:
    case EVENT_JOYSTICK_MOVED:
    case EVENT_MOUSE_BUTTON_DOWN:
    case EVENT_MOUSE_BUTTON_UP:
    case EVENT_MOUSE_MOVED:
        return true;
    default:
        return false;
    }
}

void capture_flight_input(bool on)
{
    event_toggle_focus(on);
    key_toggle_repeat(!on);
}

bool is_key_rotate_event(const d_event& event)
{
    static constexpr std::array ROTATIONS = {
        &Controls.key_pitch_forward_state, &Controls.key_pitch_backward_state, &Controls.key_turn_left_state,
        &Controls.key_turn_right_state,    &Controls.key_bank_left_state,      &Controls.key_bank_right_state,
    };
    // Recognises a row by the address of the state it drives, so the answer follows the pilot's
    // own key bindings. Releases give false, and joystick and mouse rows are not looked at.
    return event.type == EVENT_KEY_COMMAND && std::ranges::any_of(kc_keyboard, [&](const kc_item& row) {
               return row.is_bound_to(BT_KEY, event_key_get_raw(event)) &&
                      std::ranges::count(ROTATIONS, row.state_ptr) != 0;
           });
}

void reset_cruise()
{
    // Cruise_speed lies outside Controls, so game_flush_inputs() does not clear it.
    Cruise_speed = 0;
}

void game_flush_inputs()
{
    event_flush();
    key_flush();
    joy_flush();
    mouse_flush();
    mouse_get_delta(); // forgets the motion so far
    // Drops held switches, key ramps, overruns, the mouse stick's position and a chosen weapon as
    // well. A key held down through this counts again only with another press event.
    Controls = {};
}
