/*
 * Turns a frame of flight controls into a new position and orientation for the map's eye. In orbit
 * the matrix and position are worked out afresh from the target, angles and distance, which are
 * what is kept between frames. In free flight the matrix and position themselves are carried on
 * and changed. Both take their turn from turn_of and their sideways and vertical movement from
 * slid.
 */
#include "game/scenes/automap_camera.h"

#include "game/state/controls.h"
#include "game/state/player_config.h"
#include "game/world/objects/object.h"
#include "game/world/objects/physics.h"

#include <algorithm>
#include <utility>

namespace {

// Out of 65536 for a full circle, so about 49 degrees.
constexpr fixang START_PITCH = 9000;
constexpr fix START_DISTANCE = 200_fix;
constexpr fix NEAREST_ORBIT = 100_fix;
constexpr fix FARTHEST_ORBIT = 2000_fix;
constexpr fix FARTHEST_TARGET = 1000_fix; // from the ship
constexpr fix WORLD_LIMIT = 32000_fix;

constexpr int FORWARD_SPEED = 500; // units a second
constexpr int SLIDE_SPEED = 350;
constexpr fix TURN_TIME = 115000; // for a full circle
constexpr fix BANK_TIME = 230000;

vms_angvec turn_of(const control_state& controls)
{
    // The quotient is the fraction of a circle in fix, whose low 16 bits are the angle. A quarter
    // of TURN_TIME, 28750, gives 16384, or 90 degrees.
    return {static_cast<fixang>(fixdiv(controls.pitch_time, TURN_TIME)),
            static_cast<fixang>(fixdiv(controls.bank_time, BANK_TIME)),
            static_cast<fixang>(fixdiv(controls.heading_time, TURN_TIME))};
}

vms_vector slid(vms_vector point, const vms_matrix& view, const control_state& controls)
{
    vm_vec_scale_add2(point, view.uvec, controls.vertical_thrust_time * SLIDE_SPEED);
    vm_vec_scale_add2(point, view.rvec, controls.sideways_thrust_time * SLIDE_SPEED);
    return point;
}

void orbit(AutomapCamera& camera, const control_state& controls, const object& ship)
{
    const vms_angvec turn = turn_of(controls);
    camera.tangles = {static_cast<fixang>(camera.tangles.p + turn.p), static_cast<fixang>(camera.tangles.b + turn.b),
                      static_cast<fixang>(camera.tangles.h + turn.h)};
    camera.view_matrix = vm_matrix_x_matrix(ship.orient, vm_angles_2_matrix(camera.tangles));

    const vms_vector target = slid(camera.view_target, camera.view_matrix, controls);
    // A step that would take the target too far is dropped whole, and the target stays where it
    // was.
    if (vm_vec_dist_quick(target, ship.pos) <= FARTHEST_TARGET)
        camera.view_target = target;

    // Thrusting forward shortens the distance: 0.1 seconds take off 50 units, so 120 would become
    // 70 and is held at 100.
    camera.view_dist =
        std::clamp(camera.view_dist - controls.forward_thrust_time * FORWARD_SPEED, NEAREST_ORBIT, FARTHEST_ORBIT);
    camera.view_position = vm_vec_scale_add(camera.view_target, camera.view_matrix.fvec, -camera.view_dist);
}

void fly_freely(AutomapCamera& camera, const control_state& controls)
{
    if (const vms_angvec turn = turn_of(controls); turn != vms_angvec{}) {
        camera.view_matrix = vm_matrix_x_matrix(camera.view_matrix, vm_angles_2_matrix(turn));
        // This matrix is multiplied again and again, so rounding errors would add up and skew it
        // if it were not straightened.
        check_and_fix_matrix(camera.view_matrix);
    }

    vms_vector& position = camera.view_position;
    vm_vec_scale_add2(position, camera.view_matrix.fvec, controls.forward_thrust_time * FORWARD_SPEED);
    position = slid(position, camera.view_matrix, controls);
    // Keeps each coordinate short of 32768, where a fix would overflow.
    for (fix* coordinate : {&position.x, &position.y, &position.z})
        *coordinate = std::clamp(*coordinate, -WORLD_LIMIT, WORLD_LIMIT);
}

} // namespace

AutomapCamera automap_start_camera(const object& ship)
{
    // The pitch is not yet in view_matrix; orbit applies it on the first move, while free flight
    // starts level with the ship.
    return {.view_position = vm_vec_scale_add(ship.pos, ship.orient.fvec, -START_DISTANCE),
            .view_matrix = ship.orient,
            .view_target = ship.pos,
            .tangles = {.p = START_PITCH},
            .view_dist = START_DISTANCE};
}

void automap_move_camera(AutomapCamera& camera, control_state& controls, const object& ship)
{
    if (std::exchange(controls.fire_primary_count, 0) != 0)
        camera = automap_start_camera(ship);
    if (PlayerCfg.AutomapFreeFlight)
        fly_freely(camera, controls);
    else
        orbit(camera, controls, ship);
}
