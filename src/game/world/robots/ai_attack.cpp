/*
 * Turns a robot's view of the player into raised guns, shots and claw blows. do_firing_stuff moves
 * the goal state toward firing, and ai_do_actual_firing_stuff later makes the attack, picking one
 * routine for a player in view and another for blind fire. A shot or blow sets next_action_time,
 * which holds back the next one, and a completed attack puts the robot into recoil and passes the
 * turn to its next gun. Shots aim at Believed_player_pos, so that must be set for this robot
 * first.
 */
#include "game/world/robots/ai_attack.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/weapon_info.h"
#include "game/ports/multi.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/death.h"
#include "game/world/robots/boss.h"
#include "game/world/weapons/laser.h"

namespace {

// Cosines of the angle between the robot's nose and the player.
constexpr fix FIRE_DOT = 0.875_fix;
constexpr fix LOCK_DOT = 0.5_fix;

constexpr fix CLAW_REACH = 2_fix;
constexpr fix BURST_WAIT = 0.125_fix;
constexpr fix MIN_BLIND_FIRE_DIST = 40_fix; // of free flight, for a homing weapon to find its way in
// Before this much time without news of a cloaked player, a robot fires as if it had no doubt.
constexpr fix CLOAK_DOUBT_TIME = CLOAK_TIME_MAX / 4;

fix facing_player(const object& robot, const PlayerSighting& sighting)
{
    return vm_vec_dotprod(robot.orient.fvec, sighting.direction);
}

bool within_claw_reach(const object& robot, fix dist)
{
    return dist < robot.size + ConsoleObject->size + CLAW_REACH;
}

// Spaces shots into bursts. With a rapidfire count of 3 and a wait of 2 seconds, the first two
// shots are each followed by 0.125 seconds and the third by the full 2. A count of 0 or 1 gives
// the full wait after each shot.
void set_next_fire_time(const object& robot)
{
    const robot_info& type = robot_type_of(robot);
    const fix wait = type.firing_wait[Difficulty_level];
    ai_local& local = ai_local_of(robot);
    if (++local.rapidfire_count < type.rapidfire_count[Difficulty_level]) {
        local.next_action_time = std::min(wait / 2, BURST_WAIT);
    } else {
        local.rapidfire_count = 0;
        local.next_action_time = wait;
    }
}

void start_recoil(object& robot)
{
    // The robot and its current gun get the same goal, so this must run before the gun is
    // advanced.
    robot.ai_info.goal_state = ai_local_of(robot).goal_state[robot.ai_info.current_gun] = AIS_RECOIL;
}

// A robot that has not heard from a cloaked player for a while mostly holds its fire, but less and less.
bool doubts_cloaked_player(const object& robot)
{
    // The limit the roll must exceed grows with the silence: 0.125 at a quarter of CLOAK_TIME_MAX,
    // 0.25 at half of it. A longer silence therefore makes holding fire less likely.
    const fix64 unseen = GameTime64 - cloak_info_of(robot).last_time;
    return local_player_is_cloaked() && unseen > CLOAK_DOUBT_TIME &&
           d_rand() > fixdiv(static_cast<fix>(unseen), CLOAK_TIME_MAX) / 2;
}

vms_vector draw_aim_point()
{
    // Scatter shrinks by 4 with each difficulty level and is 0 on the highest, where the aim point
    // is exactly the believed position.
    const int scatter = (NUM_DIFFICULTY_LEVELS - 1 - Difficulty_level) * 4;
    const fix x = d_rand_signed() * scatter;
    const fix y = d_rand_signed() * scatter;
    const fix z = d_rand_signed() * scatter;
    d_rand(); // Odd, and kept: robots never lead their target, but still toss the coin for it.
    return vm_vec_add(Believed_player_pos, {x, y, z});
}

void ai_fire_laser_at_player(object& robot, const vms_vector& fire_point)
{
    if (cheats.robots_dont_fire || robot.control_type == CT_MORPH || Player_exploded)
        return;
    if (doubts_cloaked_player(robot)) {
        // Holding fire costs the same wait as a shot. Without it the robot would roll again the
        // next time it came to shoot, and soon fire anyway.
        set_next_fire_time(robot);
        return;
    }

    const robot_info& type = robot_type_of(robot);
    // Aimed from the gun, not from the robot's centre, so guns set to the side still point at the
    // aim point.
    const vms_vector direction = vm_vec_normalized_dir(draw_aim_point(), fire_point).dir;
    Laser_create_new_easy(direction, fire_point, object_number(robot), type.weapon_type, true);
    if (is_multiplayer()) {
        ai_multi_send_robot_position(robot);
        multi_send_robot_fire(object_number(robot), robot.ai_info.current_gun, direction);
    }

    create_awareness_event(robot, AWARE_ROBOT_FIRED);
    set_next_fire_time(robot);
    if (type.boss_flag)
        Last_teleport_time -= Boss_teleport_interval / 2;
}

// This and the next two return false when the robot has to wait, and so stays with its gun.
bool use_current_gun(object& robot, fix dist_to_player, const vms_vector& gun_point)
{
    // A robot with an attack type strikes and does not shoot. For the others a zero gun point
    // means no shot, yet the call still succeeds and the gun gives up its turn.
    if (robot_type_of(robot).attack_type) {
        if (Player_exploded || !within_claw_reach(robot, dist_to_player) ||
            !ai_multiplayer_awareness(robot, AGITATION_STRIKE))
            return false;
        do_ai_robot_hit_attack(robot, *ConsoleObject, robot.pos);
    } else if (gun_point != vmd_zero_vector) {
        if (!ai_multiplayer_awareness(robot, AGITATION_FIRE))
            return false;
        ai_fire_laser_at_player(robot, gun_point);
    }

    // Having attacked, a hunter that stood still or followed a path turns to the chase. Robots
    // bound to a post or a route keep their mode.
    ai_mode& mode = ai_local_of(robot).mode;
    if (is_hunter(robot) && (mode == AIM_FOLLOW_PATH || mode == AIM_STILL))
        mode = AIM_CHASE_PLAYER;
    return true;
}

bool attack_in_view(object& robot, const PlayerSighting& sighting, fix dist_to_player, const vms_vector& gun_point,
                    bool animates)
{
    // The timer is tested here just for animated robots. For the rest, the claw blow tests it
    // itself, and locate_player works out a gun point only once the timer has run out.
    if ((animates && ai_local_of(robot).next_action_time > 0) || facing_player(robot, sighting) < FIRE_DOT)
        return false;
    // A robot without guns skips the attack but still goes into recoil.
    const bool has_gun = robot.ai_info.current_gun < robot_type_of(robot).n_guns;
    if (has_gun && !use_current_gun(robot, dist_to_player, gun_point))
        return false;
    start_recoil(robot);
    return true;
}

bool attack_blindly(object& robot, const PlayerSighting& sighting, const vms_vector& gun_point, bool animates)
{
    const int weapon_type = robot_type_of(robot).weapon_type;
    // The index test must come first, since a weapon type outside the table would read past its
    // end.
    if (!is_index_of(weapon_type, Weapon_info) || !Weapon_info[weapon_type].homing_flag)
        return false;

    const ai_local& local = ai_local_of(robot);
    const bool gun_raised = !animates || local.achieved_state[robot.ai_info.current_gun] == AIS_FIRE;
    // Returning true without a shot passes the turn on, so a gun that is not raised, has no known
    // place or has too short a flight does not block the others.
    if (!gun_raised || local.next_action_time > 0 || gun_point == vmd_zero_vector ||
        vm_vec_dist(sighting.sight_end, robot.pos) <= MIN_BLIND_FIRE_DIST)
        return true;
    if (!ai_multiplayer_awareness(robot, AGITATION_FIRE))
        return false;
    ai_fire_laser_at_player(robot, gun_point);
    start_recoil(robot);
    return true;
}

} // namespace

void do_firing_stuff(object& robot, const PlayerSighting& sighting)
{
    if (sighting.visibility == PLAYER_HIDDEN)
        return;
    ai_state& goal = robot.ai_info.goal_state;
    const fix dot = facing_player(robot, sighting);
    // The nose must be within about 29 degrees of the player to go for firing, and within 60
    // degrees to lock. A cloaked player lifts the first limit, as his direction is uncertain.
    // Goals beyond AIS_LOCK are left alone.
    if ((dot >= FIRE_DOT || local_player_is_cloaked()) && goal <= AIS_LOCK) {
        goal = AIS_FIRE;
        ai_local& local = ai_local_of(robot);
        // Renews the lowest level of awareness so that it does not fade while the robot is about
        // to fire; a higher level keeps its own timer.
        if (local.player_awareness_type <= AWARE_ROBOT_FIRED) {
            local.player_awareness_type = AWARE_ROBOT_FIRED;
            local.player_awareness_time = AWARENESS_TIME;
        }
    } else if (dot >= LOCK_DOT && goal <= AIS_SEARCH) {
        goal = AIS_LOCK;
    }
}

void ai_do_actual_firing_stuff(object& robot, const PlayerSighting& sighting, fix dist_to_player,
                               const vms_vector& gun_point, bool animates)
{
    const bool gun_had_its_turn = sighting.visibility == PLAYER_IN_VIEW
                                      ? attack_in_view(robot, sighting, dist_to_player, gun_point, animates)
                                      : attack_blindly(robot, sighting, gun_point, animates);
    if (gun_had_its_turn)
        advance_current_gun(robot);
}

void do_ai_robot_hit_attack(object& robot, object& ship, const vms_vector& collision_point)
{
    if (cheats.robots_dont_fire || ConsoleObject->type == OBJ_GHOST || !robot_type_of(robot).attack_type ||
        ai_local_of(robot).next_action_time > 0)
        return;
    // A cloaked player or one out of reach takes no blow, but the robot recoils and waits all the
    // same.
    if (!local_player_is_cloaked() && within_claw_reach(robot, vm_vec_dist(ship.pos, robot.pos)))
        collide_player_and_nasty_robot(ship, robot, collision_point);
    robot.ai_info.goal_state = AIS_RECOIL;
    set_next_fire_time(robot);
}

// Odd, and kept: this compares the behaviour with numbers of modes, which no behaviour has.
void do_ai_robot_hit(object& robot, awareness_type type)
{
    if (robot.control_type != CT_AI || type < AWARE_PLAYER_COLLISION)
        return;
    const int behavior = robot.ai_info.behavior;
    if (behavior == AIM_STILL)
        ai_local_of(robot).mode = AIM_CHASE_PLAYER;
    else if (behavior == AIM_HIDE)
        robot.ai_info.submode = PATH_TO_PLAYER;
}

void advance_current_gun(object& robot)
{
    std::int8_t& gun = robot.ai_info.current_gun;
    // Goes round the guns: with three, 0, 1, 2, then 0 again. With no guns the index stays at 0.
    if (++gun >= robot_type_of(robot).n_guns)
        gun = 0;
}
