// The messages about robots that come and go: their destruction and what they drop, robot makers, and the boss.
#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/robot_info.h"
#include "game/multi/object_numbers.h"
#include "game/multi/outgoing.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/matcen.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/explosion.h"
#include "game/world/robots/boss.h"
#include "game/world/weapons/powerup.h"

namespace {

// Each machine that makes a drop restarts the random numbers from this same seed, so that the
// pieces scatter alike and the lists of object numbers pair up in order.
constexpr std::uint32_t ROBOT_DROP_SEED = 1245;
// The sender writes and the receiver reads a list of this length, so both ends have to use the
// same constant.
constexpr int MOST_LISTED_DROPS = 4;
constexpr int DROP_CHANCE_SCALE = 16;

struct Drop {
    int count = 0;
    int type = 0;
    int id = 0;
    int segnum = 0;
    vms_vector pos;
};

// From rest, since the robot's velocity does not travel with the message. False when nothing was made.
bool make_drop(const Drop& drop)
{
    // The count of created objects starts again from zero, so that the list holds this drop alone
    // when write_dropped_objects or adopt_dropped_objects uses it afterwards.
    Net_create_loc = 0;
    if (!is_droppable(drop.type, drop.id))
        return false;
    d_srand(ROBOT_DROP_SEED);
    drop_powerup(drop.type, drop.id, drop.count, vmd_zero_vector, drop.pos, drop.segnum);
    return Net_create_loc > 0;
}

bool carries_key(const object& robot)
{
    return robot.contains_count > 0 && robot.contains_type == OBJ_POWERUP && is_key_powerup(robot.contains_id);
}

// Fills in contents by chance for a robot that was placed without any. The robot stays empty if
// nobody controls it or if its kind has nothing to carry.
void draw_contents(object& robot)
{
    const robot_info& type = Robot_info[robot.id];
    if (robot.ai_info.remote_owner == -1 || type.contains_count == 0)
        return;
    // The clock may serve as seed here, though it differs between machines: only the machine that
    // decides the drop draws, and the result travels in its message.
    d_srand(static_cast<std::uint32_t>(timer_query()));
    // The chance is contains_prob in sixteen. With a value of 4, the draws 0 to 3 go on and 4 to
    // 15 leave the robot empty.
    if (type.contains_prob <= d_rand_below(DROP_CHANCE_SCALE))
        return;
    robot.contains_count = static_cast<std::int8_t>(d_rand_below(type.contains_count) + 1);
    robot.contains_type = static_cast<std::int8_t>(type.contains_type);
    robot.contains_id = static_cast<std::int8_t>(type.contains_id);
    maybe_replace_powerup_with_energy(robot);
}

// Settles what the robot holds, makes the drop here, then sends the drop with its object numbers,
// so that the others can repeat it and link their objects to these.
void multi_drop_robot_powerups(object& robot)
{
    if (robot.contains_count <= 0)
        draw_contents(robot);
    else if (carries_key(robot))
        robot.contains_count = 0; // in a fight everybody has the keys already
    else
        maybe_replace_powerup_with_energy(robot);

    const Drop drop{robot.contains_count, robot.contains_type, robot.contains_id, robot.segnum, robot.pos};
    // Nothing is sent unless an object was really made here, so no peer makes a drop that this
    // machine lacks.
    if (drop.count <= 0 || !make_drop(drop))
        return;

    OutgoingMessage message(MULTI_CREATE_ROBOT_POWERUPS);
    message.i8(drop.count);
    message.u8(drop.type);
    message.u8(drop.id);
    message.i16(drop.segnum);
    message.vector(drop.pos);
    write_dropped_objects(MOST_LISTED_DROPS, message);
    multi_send_data(message, SendPriority::reliable);
}

// A key is never removed in a cooperative game, so it needs no common number. Anything else is one machine's decision.
void drop_contents(object& robot)
{
    // The deciding machine is the robot's owner, or the host if the robot has none. The others
    // wait for the message.
    const int owner = robot.ai_info.remote_owner;
    if (carries_key(robot) && game_mode_has(GM_MULTI_COOP)) {
        Net_create_loc = 0;
        object_create_egg(robot);
    } else if (owner == Player_num || (owner == -1 && multi_i_am_master())) {
        // The drop comes first, while remote_owner still names the owner: draw_contents gives
        // nothing to a robot without one.
        multi_drop_robot_powerups(robot);
        multi_delete_controlled_robot(robot);
    }
}

// The index comes from the message, so both the index and the segment it leads to are checked
// before the boss moves. Afterwards the boss belongs to nobody, and any player may take control of
// it.
void teleport_for_peer(object& boss, int index, int sender)
{
    const object* ship = find_ship(sender);
    if (ship == nullptr || !is_index_of(index, Boss_teleport_segs) || !is_valid_segment(Boss_teleport_segs[index]))
        return;
    move_boss_to_segment(boss, Boss_teleport_segs[index], ship->pos);
    multi_delete_controlled_robot(boss);
    boss.ai_info.remote_owner = -1;
    boss.ai_info.remote_slot = 0;
}

// gate_in_robot stands last in the condition because it changes the mine: it runs only once the
// other checks have passed. The new robot is then the first created object, and is linked to the
// sender's number for it.
void gate_in_for_peer(int type, int segnum, RemoteObject robot)
{
    if (is_droppable(OBJ_ROBOT, type) && is_valid_segment(segnum) && is_valid_objnum(robot.objnum) &&
        gate_in_robot(type, segnum))
        map_objnum_local_to_remote(Net_create_objnums[0], robot.objnum, robot.owner);
}

} // namespace

// True only if this call began the robot's destruction. A robot that is already exploding gives
// false, so a repeated message neither drops the contents twice nor scores twice.
bool multi_explode_robot_sub(int objnum)
{
    object* robot = object_or_null(objnum);
    if (robot == nullptr || robot->type != OBJ_ROBOT || (robot->flags & OF_EXPLODING))
        return false;
    // A boss goes through a death sequence instead of exploding at once, so Boss_dying has to be
    // checked as well as the exploding flag.
    if (is_boss(*robot) && Boss_dying)
        return false;

    // This comes before the drop and the explosion, which change the objects that a transfer would
    // be sending.
    net_udp_restart_object_transfer();
    drop_contents(*robot);
    if (is_boss(*robot))
        start_boss_death_sequence(*robot);
    else
        explode_object(*robot, STANDARD_EXPLOSION_DELAY);
    return true;
}

// The killer is written before the robot, and multi_do_robot_explode reads them in that order. The
// robot's number indexes Objects directly, so it must be valid.
void multi_send_robot_explode(int objnum, int killer)
{
    OutgoingMessage message(MULTI_ROBOT_EXPLODE);
    write_remote_object(objnum_local_to_remote(killer), message);
    write_remote_object(objnum_local_to_remote(objnum), message);
    multi_send_data(message, SendPriority::reliable);
    multi_delete_controlled_robot(Objects[objnum]);
}

// Destroys the robot here too. If this machine is the one that controls it, drop_contents makes
// the drop and sends it from here.
void multi_do_robot_explode(int, ByteReader in)
{
    const RemoteObject killer = read_remote_object(in);
    const int objnum = objnum_remote_to_local(read_remote_object(in));
    // A killer of -1 means that no object is to be credited, and is let through.
    if (killer.objnum != -1 && !is_valid_objnum(killer.objnum))
        return;
    // Only the machine whose own ship made the kill adds the points, and only if the robot was not
    // already being destroyed.
    if (multi_explode_robot_sub(objnum) && objnum_remote_to_local(killer) == local_player().objnum)
        add_points_to_score(Robot_info[Objects[objnum].id].score_value);
}

void multi_do_create_robot_powerups(int sender, ByteReader in)
{
    // Braces evaluate their values from left to right, so the fields of Drop have to stay in the
    // order in which the message was written.
    const Drop drop{in.i8(), in.u8(), in.u8(), in.i16(), in.vector()};
    const auto numbers = read_dropped_objects<MOST_LISTED_DROPS>(in);
    if (in.ok() && is_valid_segment(drop.segnum) && make_drop(drop))
        adopt_dropped_objects(numbers, sender);
}

void multi_send_create_robot(int station, int objnum, int type)
{
    // A robot made here is known to all by this machine's own number for it. The receivers link
    // theirs to that number.
    map_objnum_local_to_local(objnum);

    OutgoingMessage message(MULTI_CREATE_ROBOT);
    message.u8(station);
    message.i16(objnum);
    message.u8(type);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_create_robot(int sender, ByteReader in)
{
    const int station_num = in.u8();
    const int remote_objnum = in.i16();
    const int type = in.u8();
    if (sender >= N_players || station_num >= Num_fuelcenters || !is_valid_objnum(remote_objnum) ||
        !is_droppable(OBJ_ROBOT, type))
        return;

    // The station goes idle, pays the energy and clears its timer here as well, whether or not a
    // robot can then be made.
    fuelcen& station = Station[station_num];
    const segment& seg = Segments[station.segnum];
    show_robot_appearing(seg);
    station.Flag = MATCEN_IDLE;
    station.Capacity -= EnergyToCreateOneRobot;
    station.Timer = 0;

    if (object* robot = create_morph_robot(seg, compute_segment_center(seg), type)) {
        launch_made_robot(*robot, station);
        map_objnum_local_to_remote(object_number(*robot), remote_objnum, sender);
    }
}

// For a teleport, detail is an index into Boss_teleport_segs; for a gate it is the type of the new
// robot. objnum is looked up only for a gate, and other actions send 0 as the segment.
void multi_send_boss_actions(int boss_objnum, boss_action action, int detail, int objnum)
{
    OutgoingMessage message(MULTI_BOSS_ACTIONS);
    message.i16(boss_objnum);
    message.u8(action);
    message.u8(detail);
    message.i16(objnum);
    message.i16(action == BOSS_ACTION_GATE ? Objects[objnum].segnum : 0);
    if (action == BOSS_ACTION_TELEPORT)
        multi_yield_robot(Objects[boss_objnum]);
    multi_send_data(message, SendPriority::reliable);
}

// The whole message is read before the action is chosen, since its layout is the same for each. An
// unknown action does nothing.
void multi_do_boss_actions(int sender, ByteReader in)
{
    object* boss = object_or_null(in.u16());
    const int action = in.u8();
    const int detail = in.u8();
    const int remote_objnum = in.i16();
    const int segnum = in.i16();
    if (boss == nullptr || !is_boss(*boss))
        return;

    switch (action) {
    case BOSS_ACTION_TELEPORT:
        teleport_for_peer(*boss, detail, sender);
        break;
    case BOSS_ACTION_CLOAK:
        cloak_boss(*boss);
        break;
    case BOSS_ACTION_GATE:
        gate_in_for_peer(detail, segnum, {remote_objnum, sender});
        break;
    case BOSS_ACTION_START_EFFECT:
        restart_effect(ECLIP_BOSS);
        break;
    case BOSS_ACTION_STOP_EFFECT:
        stop_effect(ECLIP_BOSS);
        break;
    }
}
