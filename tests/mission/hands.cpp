/*
 * Flies the ship by holding or letting go opposed pairs of keys until an error, measured along the
 * ship's own axes, is within its tolerance. Nothing is remembered between calls, so the steering
 * functions have to run again in each frame, or a key stays down after the error is gone.
 */
#include "hands.h"

#include "engine/platform/key.h"
#include "game/world/objects/object.h"
#include "support/scripted_input.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double COASTING_SECONDS = 0.15; // a turn goes on for about this long after the key is let go
constexpr double ANGLE_TOLERANCE = 0.004; // in turns
constexpr double SPEED_TOLERANCE = 3;

void hold_either(int plus_key, int minus_key, double error, double tolerance)
{
    hold_key(plus_key, error > tolerance);
    hold_key(minus_key, error < -tolerance);
}

// In turns, from where the ship would come to rest.
double angle_left(double across, double ahead, fix spin)
{
    // A point due right is 0.25 turns away. A spin of 1 turn a second towards it takes off 0.15
    // and leaves 0.10, so the key is let go before the nose arrives.
    return std::atan2(across, ahead) / (2 * std::numbers::pi) - fix_to_float(spin) * COASTING_SECONDS;
}

} // namespace

void hold_key(int code, bool down)
{
    if (keyd_pressed[code] != down)
        ScriptedInput::send_key(code, down);
}

void tap_key(int code)
{
    ScriptedInput::send_key(code, true);
    ScriptedInput::send_key(code, false);
}

void turn_toward(const vms_vector& point)
{
    const object& ship = *ConsoleObject;
    const vms_vector to = vm_vec_rotate(vm_vec_sub(point, ship.pos), ship.orient);
    const vms_vector& spin = ship.physics_info.rotvel;
    hold_either(KEY_RIGHT, KEY_LEFT, angle_left(to.x, to.z, spin.y), ANGLE_TOLERANCE);
    // The distance ahead cannot be negative here, so a point behind the ship asks for no more than
    // a quarter turn of pitch.
    hold_either(KEY_UP, KEY_DOWN, angle_left(-to.y, std::hypot(to.x, to.z), spin.x), ANGLE_TOLERANCE);
}

void match_velocity(const vms_vector& wanted)
{
    const object& ship = *ConsoleObject;
    const vms_vector error = vm_vec_rotate(vm_vec_sub(wanted, ship.physics_info.velocity), ship.orient);
    hold_either(KEY_PAD3, KEY_PAD1, fix_to_float(error.x), SPEED_TOLERANCE);
    hold_either(KEY_PADMINUS, KEY_PADPLUS, fix_to_float(error.y), SPEED_TOLERANCE);
    hold_either(KEY_A, KEY_Z, fix_to_float(error.z), SPEED_TOLERANCE);
}
