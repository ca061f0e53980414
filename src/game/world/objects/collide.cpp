/*
 * Decides which types of object touch and sends each contact to its handler. collide_init fills
 * CollisionResult from the list of pairs and must run before the table is used, as until then it
 * says that nothing touches. collide_two_objects puts the two objects in type order, so that one
 * switch case serves a pair whichever of them moved. The destruction of the reactor by another
 * machine is also carried out here.
 */
#include "game/world/objects/collide.h"

#include "game/assets/sound_ids.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/bump.h"
#include "game/world/objects/contacts.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"

#include <utility>

std::array<std::array<bool, MAX_OBJECT_TYPES>, MAX_OBJECT_TYPES> CollisionResult;

namespace {

// Each pair stands here once, in either order, because collide_init mirrors it. A pair in this
// list without a case in collide_in_type_order is a contact that has no effect there.
constexpr std::pair<object_type, object_type> TOUCHING_PAIRS[] = {
    {OBJ_WALL, OBJ_ROBOT},     {OBJ_WALL, OBJ_PLAYER},    {OBJ_WALL, OBJ_WEAPON},     {OBJ_WALL, OBJ_POWERUP},
    {OBJ_WALL, OBJ_DEBRIS},    {OBJ_ROBOT, OBJ_ROBOT},    {OBJ_ROBOT, OBJ_PLAYER},    {OBJ_ROBOT, OBJ_WEAPON},
    {OBJ_ROBOT, OBJ_CNTRLCEN}, {OBJ_HOSTAGE, OBJ_PLAYER}, {OBJ_HOSTAGE, OBJ_WEAPON},  {OBJ_PLAYER, OBJ_PLAYER},
    {OBJ_PLAYER, OBJ_WEAPON},  {OBJ_PLAYER, OBJ_POWERUP}, {OBJ_PLAYER, OBJ_CNTRLCEN}, {OBJ_PLAYER, OBJ_CLUTTER},
    {OBJ_WEAPON, OBJ_WEAPON},  {OBJ_WEAPON, OBJ_DEBRIS},  {OBJ_WEAPON, OBJ_CNTRLCEN}, {OBJ_WEAPON, OBJ_CLUTTER},
};

// Packs two types into one number that can label a case. The order counts: types 2 and 4 give 516,
// but 4 and 2 give 1026, so the case labels must name the lower type first.
constexpr int pair_of(object_type first, object_type second)
{
    return first << 8 | second;
}

// The first object has the lower type number. Shots pass through hostages and robots through the reactor.
void collide_in_type_order(object& a, object& b, const vms_vector& point)
{
    switch (pair_of(a.type, b.type)) {
    case pair_of(OBJ_ROBOT, OBJ_ROBOT):
        return bump_two_objects(a, b, BumpDamage::by_force);
    case pair_of(OBJ_ROBOT, OBJ_PLAYER):
        return collide_robot_and_player(a, b, point);
    case pair_of(OBJ_ROBOT, OBJ_WEAPON):
        return collide_robot_and_weapon(a, b, point);
    case pair_of(OBJ_HOSTAGE, OBJ_PLAYER):
        return collide_hostage_and_player(a, b);
    case pair_of(OBJ_PLAYER, OBJ_PLAYER):
        return collide_player_and_player(a, b, point);
    case pair_of(OBJ_PLAYER, OBJ_WEAPON):
        return collide_player_and_weapon(a, b, point);
    case pair_of(OBJ_PLAYER, OBJ_POWERUP):
        return collide_player_and_powerup(a, b);
    case pair_of(OBJ_PLAYER, OBJ_CNTRLCEN):
        return collide_player_and_controlcen(a, b, point);
    case pair_of(OBJ_PLAYER, OBJ_CLUTTER):
        return collide_player_and_clutter(a, b, point);
    case pair_of(OBJ_WEAPON, OBJ_WEAPON):
        return collide_weapon_and_weapon(a, b, point);
    case pair_of(OBJ_WEAPON, OBJ_DEBRIS):
        return collide_weapon_and_debris(a, b, point);
    case pair_of(OBJ_WEAPON, OBJ_CNTRLCEN):
        return collide_weapon_and_controlcen(a, b, point);
    case pair_of(OBJ_WEAPON, OBJ_CLUTTER):
        return collide_weapon_and_clutter(a, b, point);
    default:
        return;
    }
}

} // namespace

void collide_init()
{
    // Clearing first drops whatever an earlier call or other code has set.
    CollisionResult = {};
    for (const auto& [first, second] : TOUCHING_PAIRS)
        CollisionResult[first][second] = CollisionResult[second][first] = true;
}

void collide_two_objects(object& a, object& b, const vms_vector& point)
{
    // Two objects of the same type keep the order in which they came.
    if (a.type <= b.type)
        collide_in_type_order(a, b, point);
    else
        collide_in_type_order(b, a, point);
}

// Unlike destroy_reactor in damage.cpp, this gives no score and sends no message, since the news
// came from elsewhere.
void net_destroy_controlcen(object* reactor_obj)
{
    if (Control_center_destroyed)
        return;
    do_controlcen_destroyed_stuff(reactor_obj);
    // The consequences for the mine above take place even without an object; only the sound and
    // the explosion need one, and one that is not already blowing up.
    if (reactor_obj && !(reactor_obj->flags & (OF_EXPLODING | OF_DESTROYED))) {
        play_sound_at(SOUND_EXPLOSION, reactor_obj->segnum, reactor_obj->pos);
        explode_object(*reactor_obj, 0);
    }
}
