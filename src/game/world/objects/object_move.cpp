/*
 * Runs one frame of the object table. object_move_all() thins out a crowded table, deletes what is
 * flagged, sets the ship's levelling and the homing clock, and then takes the slots in order. Each
 * object ages, is run by its controller, may expire, and is moved last; it can drop out after any
 * of these steps. Objects that end during the pass are flagged with OF_SHOULD_BE_DEAD and keep
 * their slot until the next call. A change of Mine_generation means that the table now belongs to
 * another level, so the loops stop there.
 */
#include "game/world/objects/object_move.h"

#include "engine/util/error.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/controls.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/mine/fuelcen.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/objects/death.h"
#include "game/world/objects/debris.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/physics.h"
#include "game/world/robots/ai.h"
#include "game/world/robots/morph.h"
#include "game/world/weapons/laser.h"
#include "game/world/weapons/powerup.h"

#include <algorithm>

namespace {

// Above this slot, short-lived objects give way.
constexpr int CROWDED_OBJECT_INDEX = 330;

// Fuel centres fill up to this and no further; energy above it is kept.
constexpr fix FUEL_CENTER_ENERGY_LIMIT = 100.0_fix;

// Homing weapons steer 25 times a second whatever the frame rate.
struct HomingClock {
    // A 25th of a second: 65536 / 25 = 2621, rounded down.
    static constexpr fix TICK = 0xa3d;
    // Bounds the catching up after a stall. A frame of a whole second leaves 7863 owed, three
    // ticks, instead of 24.
    static constexpr fix MAX_BACKLOG = 3 * TICK;

    fix owed = 0;
    int ticks = 0;
    bool ticked = false; // in this frame

    // At most one tick falls in a frame, and the remainder carries over. At 60 frames a second
    // each adds 1092: the third reaches 3276, ticks, and leaves 655.
    void advance(fix frame_time)
    {
        owed += frame_time;
        ticked = owed >= TICK;
        if (ticked) {
            ++ticks;
            owed = std::min(owed - TICK, MAX_BACKLOG);
        }
    }
};

// One clock for all weapons, advanced once before the pass, so that each weapon run in a frame
// sees the same answer.
HomingClock Homing_clock;

// In the order in which they are given up.
constexpr std::array<bool (*)(const object&), 4> EXPENDABLE_KINDS{
    [](const object& obj) { return obj.type == OBJ_DEBRIS; },
    [](const object& obj) { return obj.type == OBJ_FIREBALL && obj.explosion_info.delete_objnum == -1; },
    [](const object& obj) { return obj.type == OBJ_WEAPON && obj.id == WEAPON_ID_FLARE; },
    [](const object& obj) { return obj.type == OBJ_WEAPON && obj.id != WEAPON_ID_FLARE; },
};

// Flags short-lived objects until at most `wanted_in_use` slots would be taken.
void free_object_slots(int wanted_in_use)
{
    FixedVector<object*, MAX_OBJECTS> candidates;
    int in_use = 0;
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_NONE || (obj.flags & OF_SHOULD_BE_DEAD))
            continue;
        ++in_use;
        if (obj.type == OBJ_FIREBALL || obj.type == OBJ_WEAPON || obj.type == OBJ_DEBRIS)
            candidates.push_back(&obj);
    }

    // Each pass looks only at the first `to_free` candidates, fewer as it goes, and so may free too few.
    int to_free = std::min(in_use - wanted_in_use, static_cast<int>(candidates.size()));
    // With 340 slots taken and 330 wanted, to_free starts at 10; once 4 are flagged, this and
    // later passes stop before candidate 6. No object is of two kinds, so none is counted twice. A
    // negative to_free flags nothing.
    for (const auto is_of_kind : EXPENDABLE_KINDS) {
        for (int i = 0; i < to_free; ++i) {
            if (is_of_kind(*candidates[i])) {
                candidates[i]->flags |= OF_SHOULD_BE_DEAD;
                --to_free;
            }
        }
    }
}

void obj_delete_all_that_should_be_dead()
{
    bool local_ship_died = false;
    for (int objnum = 0; objnum <= Highest_object_index; ++objnum) {
        object& obj = Objects[objnum];
        if (obj.type == OBJ_NONE || !(obj.flags & OF_SHOULD_BE_DEAD))
            continue;
        // A player's object is never deleted here. The local ship starts its death sequence
        // instead, at most once in a pass.
        if (obj.type != OBJ_PLAYER) {
            obj_delete(objnum);
        } else if (is_local_ship(obj) && !local_ship_died) {
            start_player_death_sequence(obj);
            local_ship_died = true;
        }
    }
}

void refuel_local_ship(const object& ship)
{
    fix& energy = local_player().energy;
    // At 150 energy the request is -50; the test below keeps an answer of zero or less from
    // changing anything.
    const fix given = fuelcen_give_fuel(Segments[ship.segnum], FUEL_CENTER_ENERGY_LIMIT - energy);
    if (given > 0)
        energy += given;
}

// False when robots are suspended: the robot then stands still and does not expire.
bool run_robot(object& robot)
{
    if (Game_suspended & SUSP_ROBOTS)
        return false;
    do_ai_frame(robot);
    return true;
}

// False when the object's frame ends here.
bool run_controller(object& obj)
{
    switch (obj.control_type) {
    case CT_NONE:
    case CT_LIGHT:
    case CT_REMOTE:
        break;
    // The morph goes on even while robots are suspended; only the AI part is held back.
    case CT_MORPH:
        do_morph_frame(obj);
        return run_robot(obj);
    case CT_AI:
        return run_robot(obj);
    case CT_EXPLOSION:
        do_explosion_sequence(obj);
        break;
    case CT_FLYING:
        read_flying_controls(obj);
        break;
    case CT_WEAPON:
        Laser_do_weapon_sequence(obj, Homing_clock.ticked, HomingClock::TICK, Homing_clock.ticks);
        break;
    case CT_POWERUP:
    case CT_ANIMATED:
        do_powerup_frame(obj);
        break;
    case CT_DEBRIS:
        do_debris_frame(obj);
        break;
    case CT_CNTRLCEN:
        do_controlcen_frame(obj);
        break;
    // CT_SLEW has no case of its own and lands here, as does a number that is no enumerator.
    default:
        Error("Unknown control type %d in object %d, sig/type/id = %d/%d/%d", obj.control_type, object_number(obj),
              obj.signature, obj.type, obj.id);
    }
    return true;
}

void expire(object& obj)
{
    // Flagging leaves the slot filled, so the blast below can still read the weapon.
    obj.flags |= OF_SHOULD_BE_DEAD;
    // Its own controller has just made it explode too. The double blast is part of the game's balance.
    if (obj.type == OBJ_WEAPON && Weapon_info[obj.id].damage_radius != 0)
        explode_badass_weapon(obj);
}

// Must follow do_physics_sim(), while phys_seglist still describes this ship's move. For a path 4,
// 7, 9 it tries the side of 4 that leads to 7, then the side of 7 that leads to 9.
void fire_crossed_triggers(int ship_objnum)
{
    const int generation = Mine_generation;
    // A copy, so that nothing a trigger sets off can change the list under the loop.
    const SegmentList passed = phys_seglist;
    for (std::size_t i = 0; i + 1 < passed.size(); ++i) {
        const segment& left = Segments[passed[i]];
        const int sidenum = find_connect_side(Segments[passed[i + 1]], left);
        if (sidenum != -1)
            check_trigger(left, sidenum, ship_objnum);
        // After a level change the remaining numbers would name segments of another mine.
        if (Mine_generation != generation || game_mode_has(GM_GAME_OVER))
            return;
    }
}

void spin_object(object& obj)
{
    turn_object(obj, turn_of_frame(obj.spin_rate));
    // Rounding errors of the small turns add up over the frames and would skew the axes.
    check_and_fix_matrix(obj.orient);
}

void object_move_one(object& obj)
{
    const int start_segnum = obj.segnum;
    obj.last_pos = obj.pos;
    if (is_local_ship(obj))
        refuel_local_ship(obj);
    // Comes before the controller, which thus sees a lifetime that runs out in this very frame. At
    // exactly 0 the object still lives.
    if (obj.lifeleft != IMMORTAL_TIME)
        obj.lifeleft -= FrameTime;

    if (!run_controller(obj))
        return;
    if (obj.lifeleft < 0)
        expire(obj);
    // The controller, or expire(), may have ended the object; it must not move any more.
    if (obj.type == OBJ_NONE || (obj.flags & OF_SHOULD_BE_DEAD))
        return;

    if (obj.movement_type == MT_SPINNING) {
        spin_object(obj);
    } else if (obj.movement_type == MT_PHYSICS) {
        do_physics_sim(obj);
        if (obj.type == OBJ_PLAYER && obj.segnum != start_segnum)
            fire_crossed_triggers(object_number(obj));
    }
}

} // namespace

void object_move_all()
{
    // The highest index can be above the limit while fewer slots are taken; then nothing is
    // flagged. The deletion must follow, as flagging alone frees no slot.
    if (Highest_object_index > CROWDED_OBJECT_INDEX)
        free_object_slots(CROWDED_OBJECT_INDEX);
    obj_delete_all_that_should_be_dead();

    // Copied from the setting every frame, so a change takes effect at once.
    if (PlayerCfg.AutoLeveling)
        ConsoleObject->physics_info.flags |= PF_LEVELLING;
    else
        ConsoleObject->physics_info.flags &= ~PF_LEVELLING;
    Homing_clock.advance(FrameTime);

    const int generation = Mine_generation;
    // The bound is read afresh each turn, so an object created in a higher slot runs in this frame
    // already, one in a lower slot only in the next.
    for (int objnum = 0; objnum <= Highest_object_index && Mine_generation == generation; ++objnum) {
        object& obj = Objects[objnum];
        if (obj.type != OBJ_NONE && !(obj.flags & OF_SHOULD_BE_DEAD))
            object_move_one(obj);
    }
}
