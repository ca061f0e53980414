/*
 * Turns the contact of two objects into one impulse and gives each its share. bump_two_objects
 * works the impulse out once, from both velocities and masses; bump_this_object then decides for
 * either side whether it takes the force whole, reduced or not at all, and push turns it into
 * motion, spin and damage. A side that takes nothing does not change what the other gets.
 */
#include "game/world/objects/bump.h"

#include "engine/util/bounds.h"
#include "game/assets/robot_info.h"
#include "game/state/game_mode.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/physics.h"

namespace {

void stop_dead(object& obj)
{
    phys_apply_force(obj, vm_vec_copy_scale(obj.physics_info.velocity, -obj.physics_info.mass));
}

void push(object& obj, const object& other, const vms_vector& force, BumpDamage damage)
{
    phys_apply_force(obj, force);
    // Ships get no spin from a bump. Others spin less as Difficulty_level rises: by a quarter of
    // the force at 0, by an eighth at 4.
    if (obj.type != OBJ_PLAYER)
        phys_apply_rot(obj, vm_vec_divided_by_int(force, Difficulty_level + 4));
    if (damage == BumpDamage::by_force)
        apply_force_damage(obj, vm_vec_mag_quick(force), other);
}

// Clutter and the reactor too count as the robot type with their id.
bool stands_firm(const object& obj)
{
    return is_index_of(obj.id, Robot_info) && Robot_info[obj.id].boss_flag;
}

} // namespace

void bump_one_object(object& obj, const vms_vector& direction, fix magnitude)
{
    phys_apply_force(obj, vm_vec_copy_scale(direction, magnitude));
}

namespace {

// One object's share of a bump.
void bump_this_object(object& obj, object& other, const vms_vector& force, BumpDamage damage)
{
    if (obj.physics_info.flags & PF_PERSISTENT)
        return;
    // A ship's damage follows from the quarter too, since push sees only the reduced force.
    if (obj.type == OBJ_PLAYER)
        push(obj, other, vm_vec_divided_by_int(force, 4), damage);
    else if ((obj.type == OBJ_ROBOT || obj.type == OBJ_CLUTTER || obj.type == OBJ_CNTRLCEN) && !stands_firm(obj))
        push(obj, other, force, damage);
}

} // namespace

void bump_two_objects(object& a, object& b, BumpDamage damage)
{
    if (a.movement_type != MT_PHYSICS || b.movement_type != MT_PHYSICS) {
        stop_dead(a.movement_type != MT_PHYSICS ? b : a);
        return;
    }

    const fix mass_a = a.physics_info.mass;
    const fix mass_b = b.physics_info.mass;
    vms_vector force = vm_vec_sub(a.physics_info.velocity, b.physics_info.velocity);
    // Two masses of 4 closing at 10 give a factor of 2 * 16 / 8 = 4 and a force of 40, enough for
    // them to swap velocities.
    vm_vec_scale2(force, 2 * fixmul(mass_a, mass_b), mass_a + mass_b);
    bump_this_object(b, a, force, damage);
    bump_this_object(a, b, vm_vec_negated(force), damage);
}
