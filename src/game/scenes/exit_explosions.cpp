/*
 * Sets off explosions around a flying object at random points and intervals. Both functions count
 * their own timer down by FrameTime and do nothing until it falls below zero, then set off at most
 * one explosion and draw a new wait. The timers and the count of silent explosions outlive the
 * call, so they carry over from one flight to the next.
 */
#include "game/scenes/exit_explosions.h"

#include "engine/fixmath/random.h"
#include "game/assets/clip_ids.h"
#include "game/assets/sound_ids.h"
#include "game/state/game_clock.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"

namespace {

// Scatters and reaches multiply a random number, so 2 stands for one unit.
constexpr int CHASE_RADII_BEHIND = 5;
// The random number is centred on zero, so 15 spreads the point by up to about 3.75 units either
// way.
constexpr int CHASE_SCATTER = 15;
constexpr fix CHASE_SIZE = 20_fix;
constexpr fix CHASE_LEAST_WAIT = 0.125_fix;
constexpr int CHASE_SOUND_CHANCE = 10000; // of D_RAND_MAX
constexpr int CHASE_SOUND_AT_LEAST_EVERY = 7;

constexpr int WALL_SCATTER = 100;
constexpr int WALL_REACH_FOR_PILOT = 200;
constexpr int WALL_REACH_FOR_CAMERA = 60;
constexpr fix WALL_LEAST_SIZE = 3_fix;
constexpr int WALL_SIZE_SCATTER = 6;
constexpr fix WALL_LEAST_WAIT = 1280;

fix explosion_wait1 = 0;
fix explosion_wait2 = 0;
int sound_count = 0; // silent explosions in a row

// Across the ship's line of flight.
vms_vector scattered(vms_vector point, const vms_matrix& orient, int scatter)
{
    vm_vec_scale_add2(point, orient.rvec, (d_rand() - D_RAND_MAX / 2) * scatter);
    vm_vec_scale_add2(point, orient.uvec, (d_rand() - D_RAND_MAX / 2) * scatter);
    return point;
}

} // namespace

void explode_behind_ship(const object& ship)
{
    explosion_wait1 -= FrameTime;
    if (explosion_wait1 >= 0)
        return;
    const vms_vector behind = vm_vec_scale_add(ship.pos, ship.orient.fvec, -CHASE_RADII_BEHIND * ship.size);
    const vms_vector point = scattered(behind, ship.orient, CHASE_SCATTER);
    if (const int segnum = find_point_seg(point, ship.segnum); segnum != -1) {
        object_create_explosion(segnum, point, CHASE_SIZE, VCLIP_LARGE_EXPLOSION);
        // About three in ten are heard by chance. After six silent ones in a row the seventh is
        // heard regardless.
        if (d_rand() < CHASE_SOUND_CHANCE || ++sound_count == CHASE_SOUND_AT_LEAST_EVERY) {
            play_sound_at(SOUND_EXPLOSION, segnum, point);
            sound_count = 0;
        }
    }
    // The wait, 0.125 to 0.25 seconds, starts anew even when the point fell outside the mine.
    explosion_wait1 = CHASE_LEAST_WAIT + d_rand() / 4;
}

void explode_on_tunnel_walls(const object& ship, bool seen_from_ship)
{
    explosion_wait2 -= FrameTime;
    if (explosion_wait2 >= 0)
        return;
    vms_vector aim = scattered(ship.pos, ship.orient, WALL_SCATTER);
    vm_vec_scale_add2(aim, ship.orient.fvec,
                      d_rand() * (seen_from_ship ? WALL_REACH_FOR_PILOT : WALL_REACH_FOR_CAMERA));
    // The ray runs from the ship to the aim. When it meets no wall on the way, nothing goes off,
    // but the wait still starts anew.
    const fvi_info hit =
        find_vector_intersection({.p0 = ship.pos, .p1 = aim, .startseg = ship.segnum, .thisobjnum = 0});
    if (hit.hit_type == HIT_WALL && hit.hit_seg != -1)
        object_create_explosion(hit.hit_seg, hit.hit_pnt, WALL_LEAST_SIZE + d_rand() * WALL_SIZE_SCATTER,
                                VCLIP_SMALL_EXPLOSION);
    explosion_wait2 = WALL_LEAST_WAIT + d_rand() / 16;
}
