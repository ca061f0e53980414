/*
 * Adds up, for each of the ship's six motions, what keys, buttons, joystick and mouse ask for, and
 * cuts the sum to what one frame allows. rebuild_movement() settles the cruise speed, then sends
 * each demand through limited() into its field of Controls. The axes arrive already scaled by the
 * frame's time, so FrameTime stands for full rate throughout. While the slide or bank modifier is
 * held, the pitch and turn inputs feed another motion instead of their own. Key ramps, overruns
 * and cruise speed live on between calls.
 */
#include "game/controls/movement.h"

#include "game/controls/bindings.h"
#include "game/state/cheats.h"
#include "game/state/controls.h"
#include "game/state/game_clock.h"

#include <algorithm>

namespace {

constexpr int FULL_KEY_SENSITIVITY = 16;
// An axis at this sensitivity passes through unchanged; 4 halves it and 16 doubles it.
constexpr int UNIT_AXIS_SENSITIVITY = 8;
constexpr int KEY_RAMP_SECONDS = 4;
constexpr int CRUISE_PERCENT_PER_SECOND = 80;
constexpr fix OVERRUN_PER_STEP = FIX_ONE / 16;

// Two keys that work against each other.
struct KeyPair {
    // The references reach into Controls, so even a constant pair sees each key's present state
    // and can change its ramp.
    struct Key {
        const std::uint8_t& state;
        float& ramp;
    };

    Key plus;
    Key minus;

    // Turn right is the plus key for heading, but bank left is the plus key for banking, so the
    // turn keys swap places when they bank.
    constexpr KeyPair reversed() const { return {minus, plus}; }
};

constexpr KeyPair PITCH_KEYS = {{Controls.key_pitch_forward_state, Controls.key_ramp[0]},
                                {Controls.key_pitch_backward_state, Controls.key_ramp[1]}};
constexpr KeyPair TURN_KEYS = {{Controls.key_turn_right_state, Controls.key_ramp[3]},
                               {Controls.key_turn_left_state, Controls.key_ramp[2]}};
constexpr KeyPair SIDEWAYS_KEYS = {{Controls.key_slide_right_state, Controls.key_ramp[5]},
                                   {Controls.key_slide_left_state, Controls.key_ramp[4]}};
constexpr KeyPair VERTICAL_KEYS = {{Controls.key_slide_up_state, Controls.key_ramp[6]},
                                   {Controls.key_slide_down_state, Controls.key_ramp[7]}};
constexpr KeyPair BANK_KEYS = {{Controls.key_bank_left_state, Controls.key_ramp[8]},
                               {Controls.key_bank_right_state, Controls.key_ramp[9]}};

// One way of moving: the settings that tune it, and the row whose invert flag turns it round.
struct Motion {
    axis_setting setting;
    axis_row row;
};

constexpr Motion PITCH = {SETTING_PITCH, ROW_PITCH};
constexpr Motion TURN = {SETTING_TURN, ROW_TURN};
constexpr Motion SIDEWAYS = {SETTING_SLIDE_LEFT_RIGHT, ROW_SLIDE_LEFT_RIGHT};
constexpr Motion VERTICAL = {SETTING_SLIDE_UP_DOWN, ROW_SLIDE_UP_DOWN};
constexpr Motion BANK = {SETTING_BANK, ROW_BANK};
constexpr Motion THROTTLE = {SETTING_THROTTLE, ROW_THROTTLE};

// Turbo doubles what keys and buttons ask for, not what limited() grants, so a ramp at half is
// already enough for full rate.
fix full_rate()
{
    return cheats.turbo ? 2 * FrameTime : FrameTime;
}

// The share of its full rate that the key gives now. Its sensitivity is where the ramp starts.
double advance_ramp(const KeyPair::Key& key, int sensitivity)
{
    const fix growth = FrameTime / KEY_RAMP_SECONDS;
    // Sensitivity 8 starts the ramp at half, and each further call adds a quarter of the frame
    // time until it is full; 16 starts it at full. The added 1 keeps the ramp above zero at
    // sensitivity 0, since a zero ramp means a fresh press and would start over with each call.
    if (key.state == 0)
        key.ramp = 0;
    else if (key.ramp == 0)
        key.ramp = static_cast<float>(sensitivity) * FIX_ONE / FULL_KEY_SENSITIVITY + 1;
    else if (key.ramp < FIX_ONE)
        key.ramp += static_cast<float>(growth);
    return static_cast<double>(key.ramp) / FIX_ONE;
}

// The sum is cut to a whole number after each key.
void add_keys(fix& value, const KeyPair& keys, Motion motion, fix rate = full_rate())
{
    const int sensitivity = PlayerCfg.KeyboardSens[motion.setting];
    // Each advance_ramp() call also moves the ramp on, so both ramps run even when the two keys
    // cancel out.
    value = static_cast<fix>(static_cast<fix64>(value + advance_ramp(keys.plus, sensitivity) * rate));
    value = static_cast<fix>(static_cast<fix64>(value - advance_ramp(keys.minus, sensitivity) * rate));
}

// Buttons have no ramp and no sensitivity: one held asks for the full rate, both together for
// nothing.
fix buttons(std::uint8_t plus_state, std::uint8_t minus_state)
{
    return (plus_state != 0 ? full_rate() : 0) - (minus_state != 0 ? full_rate() : 0);
}

// The row's value is itself the index into the axes, so UNBOUND has to be caught first and other
// values must name an axis that exists.
fix bound_axis(std::span<const kc_item> table, axis_row row, std::span<const fix> axes)
{
    return table[row].value != UNBOUND ? axes[table[row].value] : 0;
}

// The flag belongs to the motion, not to the row the axis is bound in: a pitch axis that slides
// the ship follows the slide's flag.
int direction(std::span<const kc_item> table, Motion motion)
{
    return table[motion.row + 1].value == 1 ? -1 : 1;
}

// What the axis bound in that row gives to a motion: its own, or another while a modifier is held.
fix joystick(axis_row row, Motion motion)
{
    // Undercalibration multiplies the sensitivity: setting 1 with sensitivity 8 gives a gain of
    // 16, so a stick at half deflection asks for the full rate.
    const int gain = (PlayerCfg.JoystickUndercalibrate[motion.setting] + 1) * PlayerCfg.JoystickSens[motion.setting];
    return gain * bound_axis(kc_joystick, row, Controls.joy_axis) / UNIT_AXIS_SENSITIVITY *
           direction(kc_joystick, motion);
}

fix mouse(axis_row row, Motion motion)
{
    return bound_axis(kc_mouse, row, Controls.mouse_axis) * PlayerCfg.MouseSens[motion.setting] /
           UNIT_AXIS_SENSITIVITY * direction(kc_mouse, motion);
}

// Tests the axis before sensitivity is applied; the answer lets limited() carry a remainder over.
bool mouse_moves(axis_row row)
{
    return bound_axis(kc_mouse, row, Controls.mouse_axis) != 0;
}

bool sliding()
{
    return Controls.slide_on_state != 0;
}

bool banking()
{
    return Controls.bank_on_state != 0;
}

// A movement value before its limit. Only the mouse can ask for more than a frame holds and have it carried over.
struct Demand {
    fix value = 0;
    bool by_mouse = false;
};

Demand pitch_demand()
{
    if (sliding())
        return {};
    fix value = 0;
    // Half the rate, to match the half limit that limited() sets for pitch.
    add_keys(value, PITCH_KEYS, PITCH, full_rate() / 2);
    value -= joystick(ROW_PITCH, PITCH) + mouse(ROW_PITCH, PITCH);
    return {value, mouse_moves(ROW_PITCH)};
}

Demand vertical_demand()
{
    fix value = 0;
    // The borrowed pitch inputs use the vertical motion's sensitivity and invert flag, and add to
    // the vertical keys, buttons and axes below.
    if (sliding()) {
        add_keys(value, PITCH_KEYS, VERTICAL);
        value += joystick(ROW_PITCH, VERTICAL) - mouse(ROW_PITCH, VERTICAL);
    }
    add_keys(value, VERTICAL_KEYS, VERTICAL);
    value += buttons(Controls.btn_slide_up_state, Controls.btn_slide_down_state);
    value += joystick(ROW_SLIDE_UP_DOWN, VERTICAL) + mouse(ROW_SLIDE_UP_DOWN, VERTICAL);
    return {value, mouse_moves(ROW_SLIDE_UP_DOWN) || (sliding() && mouse_moves(ROW_PITCH))};
}

Demand heading_demand()
{
    // Sliding hands the turn inputs to sideways_demand(), banking hands them to bank_demand();
    // with both held they feed both.
    if (sliding() || banking())
        return {};
    fix value = 0;
    add_keys(value, TURN_KEYS, TURN);
    value += joystick(ROW_TURN, TURN) + mouse(ROW_TURN, TURN);
    return {value, mouse_moves(ROW_TURN)};
}

Demand sideways_demand()
{
    fix value = 0;
    if (sliding()) {
        add_keys(value, TURN_KEYS, SIDEWAYS);
        value += joystick(ROW_TURN, SIDEWAYS) + mouse(ROW_TURN, SIDEWAYS);
    }
    add_keys(value, SIDEWAYS_KEYS, SIDEWAYS);
    value += buttons(Controls.btn_slide_right_state, Controls.btn_slide_left_state);
    value += joystick(ROW_SLIDE_LEFT_RIGHT, SIDEWAYS) + mouse(ROW_SLIDE_LEFT_RIGHT, SIDEWAYS);
    return {value, mouse_moves(ROW_SLIDE_LEFT_RIGHT) || (sliding() && mouse_moves(ROW_TURN))};
}

Demand bank_demand()
{
    fix value = 0;
    // Joystick and mouse enter with opposite signs, for the borrowed turn axes as for the bank
    // axes.
    if (banking()) {
        add_keys(value, TURN_KEYS.reversed(), BANK);
        value += mouse(ROW_TURN, BANK) - joystick(ROW_TURN, BANK);
    }
    add_keys(value, BANK_KEYS, BANK);
    value += buttons(Controls.btn_bank_left_state, Controls.btn_bank_right_state);
    value += mouse(ROW_BANK, BANK) - joystick(ROW_BANK, BANK);
    return {value, mouse_moves(ROW_BANK) || (banking() && mouse_moves(ROW_TURN))};
}

void adjust_cruise_speed()
{
    // Going from 0 to 100 percent takes 1.25 seconds' worth of frame time, or half that with
    // turbo.
    Cruise_speed += CRUISE_PERCENT_PER_SECOND * buttons(Controls.cruise_plus_state, Controls.cruise_minus_state);
    // The off switch wins over plus and minus. Its count is cleared afterwards, or the speed could
    // not rise again.
    Cruise_speed = Controls.cruise_off_count != 0 ? 0 : std::clamp(Cruise_speed, 0, 100_fix);
    Controls.cruise_off_count = 0;
}

Demand forward_demand()
{
    fix value = buttons(Controls.accelerate_state, Controls.reverse_state);
    value -= joystick(ROW_THROTTLE, THROTTLE) + mouse(ROW_THROTTLE, THROTTLE);
    // Cruise speed stands in only when the sum is exactly zero and is not added to other thrust.
    // At 50 percent it gives half of FrameTime. Opposing buttons that cancel out also let it
    // through.
    if (value == 0)
        value = fixmul(Cruise_speed, FrameTime) / 100;
    return {value, mouse_moves(ROW_THROTTLE)};
}

// Pays out what was carried over and cuts the sum to the frame. Pitch runs at half the rate of the others.
fix limited(Demand demand, fix& overrun, Motion motion)
{
    const int divisor = motion.setting == SETTING_PITCH ? 2 : 1;
    const fix limit = FrameTime / divisor;
    // The maximum with 0 keeps the bounds of the clamp below in order, even for a negative
    // setting.
    const fix most_carried = std::max(PlayerCfg.MouseOverrun[motion.setting] * OVERRUN_PER_STEP / divisor, 0);

    // A remainder is still paid out after the mouse stops, until it is used up. With a limit of
    // 1000, a mouse demand of 1500 grants 1000 and carries 500 if the buffer holds that much; a
    // next demand of 200 grants 700 and leaves none. Without the mouse or a remainder, the excess
    // is lost.
    const bool carries = demand.by_mouse || overrun != 0;
    const fix wanted = demand.value + overrun;
    const fix granted = std::max(std::min(wanted, limit), -limit);
    overrun = carries ? std::clamp(wanted - granted, -most_carried, most_carried) : 0;
    return granted;
}

} // namespace

void rebuild_movement()
{
    // Comes first so that forward_demand() works with this call's speed.
    adjust_cruise_speed();
    // Results replace the former values instead of adding to them, so the latest call decides;
    // only the overruns are read back.
    Controls.pitch_time = limited(pitch_demand(), Controls.pitch_overrun, PITCH);
    Controls.vertical_thrust_time = limited(vertical_demand(), Controls.vertical_overrun, VERTICAL);
    Controls.heading_time = limited(heading_demand(), Controls.heading_overrun, TURN);
    Controls.sideways_thrust_time = limited(sideways_demand(), Controls.sideways_overrun, SIDEWAYS);
    Controls.bank_time = limited(bank_demand(), Controls.bank_overrun, BANK);
    Controls.forward_thrust_time = limited(forward_demand(), Controls.forward_overrun, THROTTLE);
}
