/*
 * Turns what an object contains, or what a pilot owned, into new objects that fly apart from its
 * position. Each kind of equipment is first written into the ship's own contains fields, then read
 * back from there and made one object at a time. In a network game every new object is also
 * entered in Net_create_objnums, which a player's drop restarts from zero. The random numbers are
 * drawn in a fixed order, so moving a draw or a drop changes all that follow it.
 */
#include "game/world/objects/drops.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/local_ship.h"
#include "game/world/robots/boss.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

namespace {

constexpr fix POWERUP_DRAG = 512;
constexpr std::uint32_t PLAYER_DROP_SEED = 0x156B;
// Limits the powerups of one secondary weapon in a single drop, however many missiles the pilot
// had.
constexpr int MOST_SINGLE_DROPS = 3;
constexpr int MOST_LOOSE_ROUNDS = 200;
constexpr int NEARBY_DEPTH = 3;

// Each component between -0.25 and 0.25, times the scale.
vms_vector random_offset(int scale)
{
    // Three statements rather than one expression keep the order of the draws plain: x, then y,
    // then z.
    const fix x = d_rand_signed() * scale;
    const fix y = d_rand_signed() * scale;
    const fix z = d_rand_signed() * scale;
    return {x, y, z};
}

// Null when the object table or, in a network game, the list of this drop is full.
object* create_dropped(object_type type, int id, int segnum, const vms_vector& pos, fix size)
{
    // Tested before obj_create, so that no object comes into being that the list has no room to
    // name.
    if (is_multiplayer() && Net_create_loc >= MAX_NET_CREATE_OBJECTS)
        return nullptr;
    const bool robot = type == OBJ_ROBOT;
    const int objnum = obj_create(type, id, segnum, pos, &vmd_identity_matrix, size, robot ? CT_AI : CT_POWERUP,
                                  MT_PHYSICS, robot ? RT_POLYOBJ : RT_POWERUP);
    if (objnum == -1)
        return nullptr;
    if (is_multiplayer())
        Net_create_objnums[Net_create_loc++] = objnum;
    return &Objects[objnum];
}

// Powerups not named here keep the IMMORTAL_TIME that obj_create gave them. Concussion missiles
// run out only where they do not respawn.
bool expires(int id)
{
    const bool concussion = id == POW_CONCUSSION_1 || id == POW_CONCUSSION_4;
    return id == POW_ENERGY || id == POW_SHIELD_BOOST || (concussion && !concussions_respawn());
}

// Looks up the id and its clip unchecked, so drop_powerup has to ask is_droppable first.
object* drop_one_powerup(int id, const vms_vector& velocity, const vms_vector& pos, int segnum)
{
    // Games without robots swap the extra life for invulnerability and double the scatter, from
    // 0.5 to 1 at most for each component.
    const bool players_only = !game_has_robots();
    if (players_only && id == POW_EXTRA_LIFE)
        id = POW_INVULNERABILITY;
    // Drawn before the object is made, and for keys that do not use it too, so this step always
    // takes the same three random numbers.
    const vms_vector scatter = random_offset(players_only ? 4 : 2);

    const powerup_type_info& info = Powerup_info[id];
    object* powerup = create_dropped(OBJ_POWERUP, id, segnum, pos, info.size);
    if (powerup == nullptr)
        return nullptr;

    // Keys must lie at the same place on every machine.
    if (!is_multiplayer() || !is_key_powerup(id))
        powerup->physics_info.velocity = vm_vec_scale_add(velocity, scatter, vm_vec_mag_quick(velocity) + 32_fix);
    powerup->physics_info.drag = POWERUP_DRAG;
    powerup->physics_info.mass = FIX_ONE;
    powerup->physics_info.flags = PF_BOUNCE;
    powerup->vclip_info.vclip_num = info.vclip_num;
    powerup->vclip_info.frametime = Vclip[info.vclip_num].frame_time;
    // As d_rand stays below half a unit, the sum lies between 3 and 3.5: a lifetime of 192 to 224
    // seconds alone, or 96 to 112 in a network game.
    if (expires(id))
        powerup->lifeleft = (d_rand() + 3_fix) * (is_multiplayer() ? 32 : 64);
    return powerup;
}

// Launches the robot roughly the way its parent was moving, but faster, and already alerted to the
// player.
object* drop_one_robot(int id, const vms_vector& velocity, const vms_vector& pos, int segnum)
{
    // The parent's velocity is normalized first, so the offset of up to 0.5 a component bends the
    // direction equally at any speed.
    const vms_vector direction =
        vm_vec_normalized_quick(vm_vec_add(vm_vec_normalized_quick(velocity), random_offset(2)));

    const robot_info& info = Robot_info[id];
    object* robot = create_dropped(OBJ_ROBOT, id, segnum, pos, Polygon_models[info.model_num].rad);
    if (robot == nullptr)
        return nullptr;

    robot->polyobj_info.model_num = info.model_num;
    robot->polyobj_info.subobj_flags = 0;
    // A parent at speed 30 throws the robot out at about 124; one at rest still gives a speed of
    // 64.
    robot->physics_info.velocity = vm_vec_copy_scale(direction, 2 * vm_vec_mag_quick(velocity) + 64_fix);
    robot->physics_info.mass = info.mass;
    robot->physics_info.drag = info.drag;
    robot->physics_info.flags |= PF_LEVELLING;
    robot->shields = info.strength;
    robot->ai_info.behavior = AIB_NORMAL;
    robot->ai_info.current_state = robot->ai_info.goal_state = AIS_LOCK;
    robot->ai_info.remote_owner = -1;
    // Awareness starts as if a weapon had just hit the robot.
    ai_local_of(*robot).player_awareness_type = AWARE_WEAPON_HIT;
    ai_local_of(*robot).player_awareness_time = 3_fix;
    return robot;
}

// Searches depth first without marking the segments it has seen, so some are searched more than
// once; the falling depth is what ends the recursion. A depth of 3 covers the segment itself, its
// neighbours and their neighbours. Negative children lead to no segment and are skipped.
bool object_nearby_aux(int segnum, object_type type, int id, int depth)
{
    if (depth == 0)
        return false;
    const segment& seg = Segments[segnum];
    for (int objnum = seg.objects; objnum != -1; objnum = Objects[objnum].next)
        if (Objects[objnum].type == type && Objects[objnum].id == id)
            return true;
    return std::ranges::any_of(seg.children,
                               [&](int child) { return child >= 0 && object_nearby_aux(child, type, id, depth - 1); });
}

bool weapon_nearby(const object& obj, int id)
{
    return object_nearby_aux(obj.segnum, OBJ_POWERUP, id, NEARBY_DEPTH);
}

// Whether the object would drop a gun that the player has, or could pick up a few steps from here.
bool contains_spare_gun(const object& obj)
{
    const std::int8_t id = obj.contains_id;
    if (id == POW_QUAD_LASER)
        return local_player_has(PLAYER_FLAGS_QUAD_LASERS) || weapon_nearby(obj, id);
    // Starts at VULCAN_INDEX, so weapons with a lower index do not count as spare here.
    for (int index = VULCAN_INDEX; index < MAX_PRIMARY_WEAPONS; ++index)
        if (id == Primary_weapon_to_powerup[index])
            return (player_has_weapon(index, WeaponKind::primary) & HAS_WEAPON_FLAG) != 0 || weapon_nearby(obj, id);
    return false;
}

// Overwrites what the ship contains. A count of 0 or less changes nothing and gives -1, so callers
// can pass counts unchecked.
int drop_from(object& ship, int count, int id)
{
    return call_object_create_egg(ship, count, OBJ_POWERUP, id);
}

// Gives -1 both when the pilot lacks the weapon and when the powerup could not be made.
int maybe_drop_primary_weapon_egg(object& ship, int index)
{
    const bool owned = (Players[ship.id].primary_weapon_flags & weapon_bit(index)) != 0;
    return owned ? drop_from(ship, 1, Primary_weapon_to_powerup[index]) : -1;
}

void maybe_drop_secondary_weapon_egg(object& ship, int index, int count)
{
    if ((Players[ship.id].secondary_weapon_flags & weapon_bit(index)) == 0)
        return;
    // Separate calls of one, so a failure does not keep the next from being tried.
    for (int i = 0; i < std::min(count, MOST_SINGLE_DROPS); ++i)
        drop_from(ship, 1, Secondary_weapon_to_powerup[index]);
}

// Relies on the id of a pack being one above that of the single missile. If PACK_SIZE is 4, seven
// missiles become one pack and three singles. The weapon flag is not asked: the count alone
// decides.
void drop_missile_1_or_4(object& ship, int index, bool remote)
{
    // Where concussions respawn, the local ship takes its count from RespawningConcussions instead
    // of its ammunition. A remote ship uses its ammunition in either case.
    const bool respawning = index == CONCUSSION_INDEX && !remote && concussions_respawn();
    const int count = respawning ? RespawningConcussions[ship.id] : Players[ship.id].secondary_ammo[index];
    drop_from(ship, count / PACK_SIZE, Secondary_weapon_to_powerup[index] + 1);
    drop_from(ship, count % PACK_SIZE, Secondary_weapon_to_powerup[index]);
}

void drop_guns(object& ship, const player& pilot)
{
    // The powerup was made with a count of 1, so the cannon's rounds are written into it
    // afterwards, through the object number returned.
    if (const int cannon = maybe_drop_primary_weapon_egg(ship, VULCAN_INDEX); cannon != -1)
        Objects[cannon].powerup_info.count = vulcan_cannon_rounds(pilot.primary_ammo[VULCAN_INDEX]);
    for (const int index : {SPREADFIRE_INDEX, PLASMA_INDEX, FUSION_INDEX})
        maybe_drop_primary_weapon_egg(ship, index);
}

void drop_missiles(object& ship, const player& pilot, bool remote)
{
    // Divided before the call, so the limit in maybe_drop_secondary_weapon_egg applies to packs
    // and not to single bombs.
    maybe_drop_secondary_weapon_egg(ship, PROXIMITY_INDEX, pilot.secondary_ammo[PROXIMITY_INDEX] / PACK_SIZE);
    for (const int index : {SMART_INDEX, MEGA_INDEX})
        maybe_drop_secondary_weapon_egg(ship, index, pilot.secondary_ammo[index]);
    drop_missile_1_or_4(ship, HOMING_INDEX, remote);
    drop_missile_1_or_4(ship, CONCUSSION_INDEX, remote);
}

void drop_loose_rounds(object& ship, const player& pilot)
{
    // A pilot with the cannon has its rounds dropped inside it by drop_guns; boxes as well would
    // drop them twice.
    if ((pilot.primary_weapon_flags & weapon_bit(VULCAN_INDEX)) != 0)
        return;
    // A last portion smaller than a box still makes a whole box.
    for (int rounds = std::min<int>(pilot.primary_ammo[VULCAN_INDEX], MOST_LOOSE_ROUNDS); rounds > 0;
         rounds -= VULCAN_BOX_ROUNDS)
        drop_from(ship, 1, POW_VULCAN_AMMO);
}

} // namespace

// A powerup needs a valid clip besides a valid id, because drop_one_powerup reads the frame time
// from Vclip.
bool is_droppable(int type, int id)
{
    if (type == OBJ_POWERUP)
        return is_index_of(id, Powerup_info) && is_index_of(Powerup_info[id].vclip_num, Vclip);
    return type == OBJ_ROBOT && in_range(id, N_robot_types) && Robot_info[id].model_num != -1;
}

// Stops at the first object that cannot be made and returns -1, though those made before it stay
// in the world.
int drop_powerup(int type, int id, int count, const vms_vector& velocity, const vms_vector& pos, int segnum)
{
    // Comes before the type check, so an empty request is not fatal whatever its type.
    if (count <= 0)
        return 0;
    if (type != OBJ_POWERUP && type != OBJ_ROBOT)
        Error("Error: Illegal type (%i) in object spawning.\n", type);
    if (!is_droppable(type, id))
        return -1;

    const object* last = nullptr;
    for (int i = 0; i < count; ++i) {
        last = type == OBJ_POWERUP ? drop_one_powerup(id, velocity, pos, segnum)
                                   : drop_one_robot(id, velocity, pos, segnum);
        if (last == nullptr)
            return -1;
    }
    return object_number(*last);
}

int object_create_egg(const object& obj)
{
    return drop_powerup(obj.contains_type, obj.contains_id, obj.contains_count, obj.physics_info.velocity, obj.pos,
                        obj.segnum);
}

int call_object_create_egg(object& obj, int count, int type, int id)
{
    if (count <= 0)
        return -1;
    // The fields hold 8 bits, so a count has to be at most 127 to arrive unchanged.
    obj.contains_count = static_cast<std::int8_t>(count);
    obj.contains_type = static_cast<std::int8_t>(type);
    obj.contains_id = static_cast<std::int8_t>(id);
    return object_create_egg(obj);
}

// Works on the contains fields alone and makes nothing, so it must run before object_create_egg
// reads them.
void maybe_replace_powerup_with_energy(object& obj)
{
    if (obj.contains_type != OBJ_POWERUP)
        return;

    const std::int8_t id = obj.contains_id;
    const bool vulcan_full = local_player().primary_ammo[VULCAN_INDEX] >= VULCAN_AMMO_MAX;
    // Full ammunition is tested before spare guns; otherwise a Vulcan could turn into rounds that
    // the player has no room for.
    if ((id == POW_CLOAK && weapon_nearby(obj, id)) || ((id == POW_VULCAN || id == POW_VULCAN_AMMO) && vulcan_full)) {
        obj.contains_count = 0;
    } else if (contains_spare_gun(obj)) {
        // About an even chance that a spare gun leaves anything. A Vulcan then becomes its
        // ammunition and other guns become energy.
        obj.contains_count = d_rand() > 0x4000 ? 1 : 0;
        if (obj.contains_count == 1)
            obj.contains_id = id == POW_VULCAN ? POW_VULCAN_AMMO : POW_ENERGY;
    }

    // Otherwise a boss that summons robots would be an endless source of energy.
    if (obj.matcen_creator == GATED_IN && obj.contains_id == POW_ENERGY)
        obj.contains_count = 0;
    // Covers network games with robots too, where drop_one_powerup would let the extra life
    // through.
    if (is_multiplayer() && obj.contains_id == POW_EXTRA_LIFE)
        obj.contains_id = POW_INVULNERABILITY;
}

void drop_player_eggs(object& ship)
{
    drop_player_eggs_remote(ship, false);
}

void drop_player_eggs_remote(object& ship, bool remote)
{
    // A ghost is accepted as well as a player; other types drop nothing.
    if (ship.type != OBJ_PLAYER && ship.type != OBJ_GHOST)
        return;

    // Every machine makes this drop for itself, so the seed and the order below are part of the protocol.
    if (is_multiplayer()) {
        // Both restart here: the list then names only the objects of this drop, and the random
        // sequence begins at the same point on each machine.
        Net_create_loc = 0;
        d_srand(PLAYER_DROP_SEED);
    }

    const player& pilot = Players[ship.id];
    // One powerup for each laser level, so level 0 drops none.
    drop_from(ship, pilot.laser_level, POW_LASER);
    if ((pilot.flags & PLAYER_FLAGS_QUAD_LASERS) != 0)
        drop_from(ship, 1, POW_QUAD_LASER);
    if ((pilot.flags & PLAYER_FLAGS_CLOAKED) != 0)
        drop_from(ship, 1, POW_CLOAK);
    drop_guns(ship, pilot);
    drop_missiles(ship, pilot, remote);
    drop_loose_rounds(ship, pilot);
    if (is_multiplayer()) {
        // Made last, so these two are the first to be lost when the list fills up.
        drop_from(ship, 1, POW_SHIELD_BOOST);
        drop_from(ship, 1, POW_ENERGY);
    }
}
