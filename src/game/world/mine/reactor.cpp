/*
 * Runs a reactor that idles until it is hit or sees the local player, then shoots until its target
 * is too far away. init_controlcen_for_level has to come first, since it places the guns in the
 * world and resets the shared state. After that do_controlcen_frame is the driver: while idle it
 * looks for the player now and then, and once awake it runs down Control_center_next_fire_time and
 * fires when that is below zero. Either of the hit and seen flags keeps it awake, and calm_down
 * clears both.
 */
#include "game/world/mine/reactor.h"

#include "engine/fixmath/random.h"
#include "game/assets/object_info.h"
#include "game/assets/weapon_ids.h"
#include "game/ports/multi.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/death.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/robots/boss.h"
#include "game/world/weapons/laser.h"

#include <algorithm>

bool Control_center_present = false;
bool Control_center_been_hit = false;
int Control_center_player_been_seen = 0;
fix Control_center_next_fire_time = 0;

namespace {

constexpr fix BASE_SHIELDS = 200_fix;
constexpr fix SHIELDS_PER_LEVEL = 50_fix;
constexpr fix SHIELDS_PER_SECRET_LEVEL = 100_fix;

constexpr int TICKS_BETWEEN_LOOKS = 8;
// Shorter than FIRING_RANGE, so a ship 250 units away does not wake the reactor but is still shot
// at once it is awake.
constexpr fix SIGHT_RANGE = 200_fix;
constexpr fix FIRING_RANGE = 300_fix;
constexpr fix FIRES_ON_WRECK_FOR = 2_fix;
// About one chance in four, as d_rand stops at 0x7fff.
constexpr int SECOND_SHOT_CHANCE = 0x1fff; // of d_rand's range
constexpr fix SECOND_SHOT_SCATTER = 0.25_fix;

fix controlcen_death_silence = 0; // how long the local player has been dead

fix shields_for_level(int level)
{
    // Level 3 gets 200 + 3 * 50 = 350, and secret level -2 gets 200 + 2 * 100 = 400.
    return BASE_SHIELDS + (level >= 0 ? level * SHIELDS_PER_LEVEL : -level * SHIELDS_PER_SECRET_LEVEL);
}

void calm_down()
{
    Control_center_been_hit = false;
    Control_center_player_been_seen = 0;
}

void look_for_player(object& obj)
{
    // Stored before the checks below can return, because fire_at_player aims at this position
    // while the ship is cloaked.
    if (is_multiplayer())
        Believed_player_pos = ConsoleObject->pos;
    if (std::ranges::count(Segments[obj.segnum].children, CHILD_NONE) == SIDES_PER_SEGMENT)
        return;

    const Bearing to_player = vm_vec_normalized_dir(ConsoleObject->pos, obj.pos);
    if (to_player.dist >= SIGHT_RANGE)
        return;
    Control_center_player_been_seen = player_is_visible_from_object(obj, obj.pos, 0, to_player.dir);
    // Shots need a timer below zero, so the first awake frame only takes FrameTime off and the
    // next one can fire.
    Control_center_next_fire_time = 0;
}

void fire_gun(const object& obj, int gun, const vms_vector& direction)
{
    if (is_multiplayer())
        multi_send_controlcen_fire(direction, gun, object_number(obj));
    Laser_create_new_easy(direction, obj.reactor_gun_info.gun_pos[gun], object_number(obj), WEAPON_ID_REACTOR, true);
}

// Each player's machine fires at its own ship, so the guns are slower where there are several.
fix time_between_shots()
{
    return (NUM_DIFFICULTY_LEVELS - Difficulty_level) * (is_multiplayer() ? 0.5_fix : 0.25_fix);
}

void fire_at_player(const object& obj)
{
    const vms_vector target = local_player_is_cloaked() ? Believed_player_pos : ConsoleObject->pos;
    const int gun = calc_best_gun(Reactors[0].n_guns, obj, target);
    // The timer stays below zero, so a gun is sought again on the next frame.
    if (gun == -1)
        return;

    const Bearing aim = vm_vec_normalized_dir(target, obj.reactor_gun_info.gun_pos[gun]);
    if (aim.dist > FIRING_RANGE) {
        calm_down();
        return;
    }
    fire_gun(obj, gun, aim.dir);
    if (d_rand() < SECOND_SHOT_CHANCE)
        fire_gun(obj, gun, vm_vec_normalized(vm_vec_scale_add(aim.dir, make_random_vector(), SECOND_SHOT_SCATTER)));
    Control_center_next_fire_time = time_between_shots();
}

} // namespace

void init_controlcen_for_level()
{
    object* const obj = obj_find_first_of_type(OBJ_CNTRLCEN);
    if (game_has_robots() && std::ranges::any_of(object_slots(), is_boss)) {
        Control_center_present = false;
        if (obj) {
            obj->type = OBJ_GHOST;
            obj->render_type = RT_NONE;
        }
    } else if (obj) {
        Control_center_present = true;
        // The guns are placed once here; if the object moves or turns later, they must be worked
        // out again.
        calc_controlcen_gun_points(*obj);
        obj->shields = shields_for_level(Current_level_num);
    }

    calm_down();
    Control_center_next_fire_time = 0;
    Dead_controlcen_object_num = -1;
}

namespace {

// Puts one of the model's guns into the object's reactor_gun_info.
void calc_controlcen_gun_point(const reactor& model, object& obj, int gun_num)
{
    // Positions are turned and then shifted by the object's place, directions only turned.
    const vms_matrix to_world = vm_copy_transpose_matrix(obj.orient);
    obj.reactor_gun_info.gun_pos[gun_num] = vm_vec_add(vm_vec_rotate(model.gun_points[gun_num], to_world), obj.pos);
    obj.reactor_gun_info.gun_dir[gun_num] = vm_vec_rotate(model.gun_dirs[gun_num], to_world);
}

} // namespace

void calc_controlcen_gun_points(object& obj)
{
    for (int gun = 0; gun < Reactors[0].n_guns; ++gun)
        calc_controlcen_gun_point(Reactors[0], obj, gun);
}

int calc_best_gun(int num_guns, const object& obj, const vms_vector& target)
{
    const reactor_gun_info& guns = obj.reactor_gun_info;
    int best_gun = -1;
    // Lower than the dot product of any two unit vectors, so the first gun is always taken, and
    // with no guns the answer stays -1. On a tie the lower index wins.
    fix best_dot = -2_fix;
    for (int gun = 0; gun < num_guns; ++gun) {
        const fix dot = vm_vec_dotprod(guns.gun_dir[gun], vm_vec_normalized_dir(target, guns.gun_pos[gun]).dir);
        if (dot > best_dot) {
            best_dot = dot;
            best_gun = gun;
        }
    }
    return best_dot < 0 ? -1 : best_gun;
}

void do_controlcen_frame(object& obj)
{
    if (!Control_center_present || cheats.robots_dont_fire)
        return;

    if (!Control_center_been_hit && !Control_center_player_been_seen) {
        if (d_tick_count % TICKS_BETWEEN_LOOKS == 0)
            look_for_player(obj);
        return;
    }

    controlcen_death_silence = Player_is_dead ? controlcen_death_silence + FrameTime : 0;
    // The timer keeps falling during the silence, so shooting can resume as soon as the player is
    // alive again.
    if (Control_center_next_fire_time >= 0 || controlcen_death_silence > FIRES_ON_WRECK_FOR)
        Control_center_next_fire_time -= FrameTime;
    else
        fire_at_player(obj);
}
