// From the movement values of Controls to the thrust of the player's ship.
#include "game/assets/object_info.h"
#include "game/ports/controls.h"
#include "game/state/controls.h"
#include "game/state/game_clock.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"

namespace {

// The wiggle in the ship's data is what it gains in one frame at this rate.
constexpr int WIGGLE_FRAME_RATE = 30;

vms_vector wanted_thrust(const vms_matrix& orient)
{
    vms_vector thrust = vm_vec_copy_scale(orient.fvec, Controls.forward_thrust_time);
    vm_vec_scale_add2(thrust, orient.rvec, Controls.sideways_thrust_time);
    vm_vec_scale_add2(thrust, orient.uvec, Controls.vertical_thrust_time);
    return thrust;
}

// The ship bobs up and down once a second.
void wiggle(object& ship)
{
    fix swing = fix_fastsincos(static_cast<fixang>(GameTime64)).sin;
    if (FrameTime < FIX_ONE)
        swing = fixmul(swing * WIGGLE_FRAME_RATE, FrameTime);
    vm_vec_scale_add2(ship.physics_info.velocity, ship.orient.uvec, fixmul(swing, Player_ship->wiggle));
}

// What turns seconds of full thrust in this frame into a force. A frame too short for the quotient to fit counts as
// the shortest for which it does.
fix force_per_second(fix maximum)
{
    constexpr int WHOLE_BITS = 15;
    const bool overflows = FrameTime < FIX_ONE / 2 && maximum >= FrameTime << WHOLE_BITS;
    return fixdiv(maximum, overflows ? (maximum >> WHOLE_BITS) + 1 : FrameTime);
}

} // namespace

void read_flying_controls(object& ship)
{
    physics_info& physics = ship.physics_info;
    physics.rotthrust = {Controls.pitch_time, Controls.heading_time, Controls.bank_time};
    vm_vec_scale(physics.rotthrust, force_per_second(Player_ship->max_rotthrust));

    if (Player_is_dead)
        physics.thrust = {};
    else
        physics.thrust = vm_vec_copy_scale(wanted_thrust(ship.orient), force_per_second(Player_ship->max_thrust));

    if ((physics.flags & PF_WIGGLE) != 0)
        wiggle(ship);
}
