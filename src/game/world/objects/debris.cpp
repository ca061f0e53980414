/*
 * Breaks a polygon model into pieces that fly apart. explode_model makes one debris object for
 * every submodel but the first and leaves only that one visible on the original. Each piece
 * inherits the parent's motion and has a random life, and do_debris_frame explodes it when that
 * life has run out.
 */
#include "game/world/objects/debris.h"

#include "engine/fixmath/random.h"
#include "game/assets/polymodel.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object.h"

namespace {

constexpr int SLOWEST_DEBRIS = 10; // units a second
constexpr int DEBRIS_SPEED_RANGE = 30;
constexpr fix PERSISTENT_DEBRIS_DRAG = 128;

vms_vector random_velocity()
{
    vms_vector direction;
    direction.x = D_RAND_MAX / 2 - d_rand();
    direction.y = D_RAND_MAX / 2 - d_rand();
    direction.z = D_RAND_MAX / 2 - d_rand();
    // From 10 to 40 units a second.
    const int speed = SLOWEST_DEBRIS + d_rand() * DEBRIS_SPEED_RANGE / D_RAND_MAX;
    return vm_vec_copy_scale(vm_vec_normalized_quick(direction), int_to_fix(speed));
}

vms_vector random_tumble()
{
    vms_vector rotvel;
    // The fixed parts keep the spin above zero on every axis, so no piece hangs still.
    rotvel.z = d_rand() * 3 + 0x2000;
    rotvel.y = d_rand() * 2 + 0x4000;
    rotvel.x = d_rand() + 0x1000;
    return rotvel;
}

// As a fix, a draw is at most 0.5.
fix random_lifetime()
{
    // This gives 45 to 75 seconds for persistent debris and 1.5 to 2.5 otherwise.
    return debris_is_persistent() ? 45_fix + fixmul(d_rand(), 60_fix) : 1.5_fix + fixmul(d_rand(), 2_fix);
}

} // namespace

void explode_model(object& obj)
{
    polyobj_info& model = obj.polyobj_info;
    // The swap comes first so that the pieces are cut from the dying model; -1 means that there is
    // none.
    if (Dying_modelnums[model.model_num] != -1)
        model.model_num = Dying_modelnums[model.model_num];

    const int submodels = Polygon_models[model.model_num].n_models;
    if (submodels <= 1)
        return;
    for (int submodel = 1; submodel < submodels; ++submodel)
        object_create_debris(obj, submodel);
    // With four submodels the pieces show bits 2, 4 and 8, and the original keeps bit 1. A piece
    // that could not be created just disappears.
    model.subobj_flags = 1;
}

// Returns null when no object can be created.
object* object_create_debris(const object& parent, int submodel)
{
    const fix size = Polygon_models[parent.polyobj_info.model_num].submodel_rads[submodel];
    const int objnum =
        obj_create(OBJ_DEBRIS, 0, parent.segnum, parent.pos, &parent.orient, size, CT_DEBRIS, MT_PHYSICS, RT_POLYOBJ);
    if (objnum == -1)
        return nullptr;

    object& debris = Objects[objnum];
    debris.polyobj_info.model_num = parent.polyobj_info.model_num;
    debris.polyobj_info.tmap_override = parent.polyobj_info.tmap_override;
    debris.polyobj_info.subobj_flags = 1 << submodel;

    physics_info& physics = debris.physics_info;
    physics.velocity = vm_vec_add(random_velocity(), parent.physics_info.velocity);
    physics.rotvel = random_tumble();
    debris.lifeleft = random_lifetime();
    // Mass is shared by radius, not volume: a piece of radius 1 from a parent of size 4 and mass 8
    // weighs 2.
    physics.mass = fixmuldiv(parent.physics_info.mass, size, parent.size);
    if (debris_is_persistent()) {
        physics.flags |= PF_BOUNCE;
        physics.drag = PERSISTENT_DEBRIS_DRAG;
    }
    return &debris;
}

void do_debris_frame(object& debris)
{
    if (debris.lifeleft < 0)
        explode_object(debris, 0);
}

// In multiplayer the player's setting is ignored and debris is short-lived.
bool debris_is_persistent()
{
    return PlayerCfg.PersistentDebris && !is_multiplayer();
}
