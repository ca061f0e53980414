/*
 * Shares out the moving of robots among the machines. A robot's remote_owner names the player who
 * moves it, and the slots hold those moved here. multi_can_move_robot decides whether a robot may
 * act here, claiming it if need be; the robot's position and shot then wait in its slot until
 * multi_send_robot_frame sends them. The receivers apply what the other machines claim, release
 * and report. A robot counts as held here only when its owner and a slot agree, so the two have to
 * be changed together.
 */
#include "game/multi/robot_control.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/robot_info.h"
#include "game/assets/weapon_ids.h"
#include "game/multi/object_numbers.h"
#include "game/multi/outgoing.h"
#include "game/multi/receivers.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/death.h"
#include "game/world/objects/packed_position.h"
#include "game/world/objects/physics.h"
#include "game/world/robots/animation.h"
#include "game/world/robots/boss.h"
#include "game/world/weapons/laser.h"

#include <algorithm>
#include <optional>
#include <utility>

// A robot's remote_slot is its slot while it is moved here. While nobody moves it, it is a counter: of the requests
// that this machine must sit out before claiming it, and of the positions that have come without a claim.

namespace {

constexpr int NUM_ROBOT_SLOTS = 3;
constexpr int NOBODY = -1;

constexpr int LEAST_AGITATION_TO_CLAIM = 60;
constexpr int MOST_AGITATION_TO_DISPLACE = 67;
constexpr int LEAST_AGITATION_TO_KEEP = 70;
constexpr int KEEPING_CHANCE = 17409; // of D_RAND_MAX

// Measured from the last permitted move when a slot is wanted for another robot, and from the last
// reported position in the timeout check.
constexpr fix IDLE_TIME = 3_fix;
constexpr fix SHORTEST_HOLD = 2_fix;
constexpr fix TIMEOUT_CHECK_INTERVAL = 1_fix;

// Each request to claim uses up one of these. With 5, five requests are refused and the sixth may
// succeed.
constexpr std::int8_t LOCKOUT_AFTER_STRIP = 4;
constexpr std::int8_t LOCKOUT_AFTER_YIELD = 5;
constexpr int POSITIONS_BEFORE_ADOPTION = 4;

enum PendingPosition { POSITION_NONE, POSITION_DUE, POSITION_URGENT };

struct RobotShot {
    int gun = 0;
    vms_vector direction;
};

// Times are game times.
struct RobotSlot {
    // Points into the object table and owns nothing.
    object* robot = nullptr; // its slot in the object table may have been reused since
    int agitation = 0;
    fix64 taken_time = 0;
    fix64 last_move_time = 0;
    fix64 last_position_time = 0;
    PendingPosition pending_position = POSITION_NONE;
    // Set while a shot waits for the next frame's sending; until then multi_can_move_robot refuses
    // the robot.
    std::optional<RobotShot> waiting_shot;

    // The type is checked because the object may have become something else since. Such a slot
    // counts as free.
    bool holds_a_robot() const { return robot != nullptr && robot->type == OBJ_ROBOT; }
};

std::array<RobotSlot, NUM_ROBOT_SLOTS> slots;
int slot_sent_last = 0;
fix64 last_timeout_check = 0;

RobotSlot* slot_of(const object& robot)
{
    const auto slot = std::ranges::find(slots, &robot, &RobotSlot::robot);
    return slot != slots.end() ? &*slot : nullptr;
}

bool is_moved_here(const object& robot)
{
    return robot.type == OBJ_ROBOT && robot.ai_info.remote_owner == Player_num;
}

// A slot alone is not enough: the robot may have passed to another owner, or its object may have
// been reused.
RobotSlot* own_slot_of(const object& robot)
{
    return is_moved_here(robot) ? slot_of(robot) : nullptr;
}

// Leaving out the last argument also clears the counter, so any lockout has to be set afterwards
// or passed in.
void set_owner(object& robot, int owner, int slot_or_counter = 0)
{
    robot.ai_info.remote_owner = static_cast<std::int8_t>(owner);
    robot.ai_info.remote_slot = static_cast<std::int8_t>(slot_or_counter);
}

// Settles rival claims alike on every machine, and for different robots in favour of different players.
int claim_priority(RemoteObject robot, int player_num)
{
    // With 4 players and robot 6, players 0 to 3 get 2, 3, 0 and 1, so player 1 has the best
    // claim. Robot 7 favours player 0. The lower bound of 1 avoids dividing by zero when there are
    // no players.
    return (robot.objnum % 4 + player_num) % std::max(N_players, 1);
}

object* find_robot(RemoteObject remote)
{
    object* obj = find_remote_object(remote);
    return obj != nullptr && obj->type == OBJ_ROBOT ? obj : nullptr;
}

object* read_living_robot(ByteReader& in)
{
    object* robot = find_robot(read_remote_object(in));
    return robot != nullptr && !(robot->flags & OF_EXPLODING) ? robot : nullptr;
}

void write_robot(const object& robot, ByteWriter& out)
{
    write_remote_object(objnum_local_to_remote(object_number(robot)), out);
}

void send_change_of_hands(multi_message_type type, const object& robot)
{
    OutgoingMessage message(type);
    write_robot(robot, message);
    multi_send_data(message, SendPriority::reliable);
}

// Empties the slot as well, so the caller must not expect to find the robot in it afterwards.
void multi_send_release_robot(object& robot)
{
    multi_delete_controlled_robot(robot);
    send_change_of_hands(MULTI_ROBOT_RELEASE, robot);
}

void multi_send_robot_position_sub(const object& robot, bool urgent)
{
    OutgoingMessage message(MULTI_ROBOT_POSITION);
    write_robot(robot, message);
    write_shortpos(create_shortpos(robot), message);
    multi_send_data(message, urgent ? SendPriority::at_once : SendPriority::buffered);
}

void send_shot(const object& robot, const RobotShot& shot, SendPriority priority)
{
    OutgoingMessage message(MULTI_ROBOT_FIRE);
    write_robot(robot, message);
    message.i8(shot.gun);
    message.vector(shot.direction);
    multi_send_data(message, priority);
}

// A free or idle slot, or else the calmest one if the newcomer may displace its robot; or null.
RobotSlot* choose_slot(int agitation)
{
    RobotSlot* calmest = nullptr;
    for (RobotSlot& slot : slots) {
        // The first slot that is empty, or whose robot has not moved for IDLE_TIME, is taken
        // without comparing agitation.
        if (!slot.holds_a_robot() || slot.last_move_time + IDLE_TIME < GameTime64)
            return &slot;
        if (slot.taken_time + SHORTEST_HOLD < GameTime64 && (calmest == nullptr || slot.agitation < calmest->agitation))
            calmest = &slot;
    }
    // A robot can be displaced only after SHORTEST_HOLD, and only by a more agitated one. A robot
    // at 67 gives way to one at 68, but a robot at 68 gives way to none until it falls idle.
    const bool displaces =
        calmest != nullptr && agitation > calmest->agitation && calmest->agitation <= MOST_AGITATION_TO_DISPLACE;
    return displaces ? calmest : nullptr;
}

bool multi_add_controlled_robot(object& robot, int agitation)
{
    // While the robot has no owner this is the lockout counter, not a slot number.
    if (robot.ai_info.remote_slot > 0) {
        --robot.ai_info.remote_slot;
        return false;
    }
    RobotSlot* slot = choose_slot(agitation);
    if (slot == nullptr)
        return false;
    // The old robot is released to everyone before its slot is reused; otherwise the others would
    // go on taking this player for its owner.
    if (slot->holds_a_robot())
        multi_send_release_robot(*slot->robot);

    send_change_of_hands(MULTI_ROBOT_CLAIM, robot);
    *slot = {};
    slot->robot = &robot;
    slot->agitation = agitation;
    slot->taken_time = slot->last_move_time = slot->last_position_time = GameTime64;
    set_owner(robot, Player_num, static_cast<int>(slot - slots.data()));
    return true;
}

} // namespace

void multi_empty_robot_slots()
{
    slots.fill({});
}

void multi_delete_controlled_robot(object& robot)
{
    // Does nothing to a robot without a slot here, so an owner on another machine is left in
    // place.
    if (RobotSlot* slot = slot_of(robot)) {
        set_owner(robot, NOBODY);
        *slot = {};
    }
}

void multi_yield_robot(object& robot)
{
    multi_delete_controlled_robot(robot);
    // Comes after the deletion, which sets the counter to zero.
    robot.ai_info.remote_slot = LOCKOUT_AFTER_YIELD;
}

bool multi_can_move_robot(int objnum, int agitation)
{
    object& robot = Objects[objnum];
    if (Player_exploded || (Boss_dying && is_boss(robot)))
        return false;

    if (RobotSlot* slot = own_slot_of(robot)) {
        // The robot holds still until its shot has gone out, so that it does not move on or fire
        // again first.
        if (slot->waiting_shot)
            return false;
        // Each permitted move renews both values, which protects the robot in choose_slot from
        // being taken for idle or calm.
        slot->agitation = agitation;
        slot->last_move_time = GameTime64;
        return true;
    }
    // The host's copy of the mine can name a returning player as the owner of a robot that has no slot.
    if (is_moved_here(robot))
        set_owner(robot, NOBODY);
    // Somebody else's robot may not be moved here but may fire. It has no slot, so
    // multi_send_robot_fire sends such a shot straight away.
    if (robot.ai_info.remote_owner != NOBODY)
        return agitation == AGITATION_FIRE;
    return agitation >= LEAST_AGITATION_TO_CLAIM && multi_add_controlled_robot(robot, agitation);
}

void multi_robot_request_change(object& robot, int playernum)
{
    const RobotSlot* slot = game_mode_has(GM_MULTI_ROBOTS) ? own_slot_of(robot) : nullptr;
    if (slot == nullptr)
        return;

    const RemoteObject remote = objnum_local_to_remote(object_number(robot));
    // The robot stays only if it is agitated enough, the other player has no better claim, and the
    // draw favours keeping it. The random number is drawn only when the first two hold.
    const bool kept = slot->agitation >= LEAST_AGITATION_TO_KEEP &&
                      claim_priority(remote, playernum) <= claim_priority(remote, Player_num) &&
                      d_rand() < KEEPING_CHANCE;
    if (!kept) {
        // The lockout set here keeps this machine from claiming the robot straight back before the
        // other player can.
        multi_yield_robot(robot);
        send_change_of_hands(MULTI_ROBOT_RELEASE, robot);
    }
}

void multi_strip_robots(int player_num)
{
    if (!game_mode_has(GM_MULTI_ROBOTS))
        return;
    const bool own = player_num == Player_num;
    // Searches all objects instead of the slots, because robots moved by other players have none
    // here. Only the local player's robots get a lockout, as the counter holds back this machine's
    // claims.
    for (object& obj : object_slots())
        if (obj.type == OBJ_ROBOT && obj.ai_info.remote_owner == player_num)
            set_owner(obj, NOBODY, own ? LOCKOUT_AFTER_STRIP : 0);
    if (own)
        multi_empty_robot_slots();
}

void multi_check_robot_timeout()
{
    if (!game_time_has_passed(last_timeout_check, TIMEOUT_CHECK_INTERVAL))
        return;
    last_timeout_check = GameTime64;

    for (RobotSlot& slot : slots) {
        if (slot.robot == nullptr || slot.last_position_time + IDLE_TIME >= GameTime64)
            continue;
        // The robot went to another owner or its object was reused, so there is nothing to release
        // and no message is sent. The remaining slots wait for the next check.
        if (!is_moved_here(*slot.robot)) {
            slot = {};
            return;
        }
        // Passes the robot and not the slot, as the slot is emptied on the way.
        multi_send_release_robot(*slot.robot);
    }
}

void multi_send_robot_position(int objnum, bool urgent)
{
    if (RobotSlot* slot = own_slot_of(Objects[objnum])) {
        slot->last_position_time = GameTime64;
        // Only a note: the position is read from the robot when the frame is sent, so several
        // reports in one frame make one message.
        slot->pending_position = urgent ? POSITION_URGENT : POSITION_DUE;
    }
}

void multi_send_robot_fire(int objnum, int gun, const vms_vector& direction)
{
    if (RobotSlot* slot = own_slot_of(Objects[objnum]))
        slot->waiting_shot = {gun, direction};
    else
        send_shot(Objects[objnum], {gun, direction}, SendPriority::buffered);
}

void multi_send_robot_frame()
{
    // Starts after the slot that sent last, so that no slot is always first. After slot 0 the
    // order is 1, 2, 0, and every slot with something waiting gets its turn in the same call.
    const int first = slot_sent_last + 1;
    for (int turn = 0; turn < NUM_ROBOT_SLOTS; ++turn) {
        const int number = (first + turn) % NUM_ROBOT_SLOTS;
        RobotSlot& slot = slots[number];
        // Both are taken out before the slot is checked, so nothing left over from a vanished
        // robot is sent for the next one.
        const PendingPosition position = std::exchange(slot.pending_position, POSITION_NONE);
        const std::optional<RobotShot> shot = std::exchange(slot.waiting_shot, std::nullopt);
        if (!slot.holds_a_robot() || (position == POSITION_NONE && !shot))
            continue;

        const object& robot = *slot.robot;
        // The position goes ahead of the shot, because receivers work out where the shot starts
        // from where they have the robot.
        if (position != POSITION_NONE)
            multi_send_robot_position_sub(robot, position == POSITION_URGENT);
        if (shot)
            send_shot(robot, *shot, SendPriority::at_once);
        slot_sent_last = number;
    }
}

void multi_do_claim_robot(int sender, ByteReader in)
{
    const RemoteObject remote = read_remote_object(in);
    object* robot = find_robot(remote);
    if (robot == nullptr)
        return;
    const int owner = robot->ai_info.remote_owner;
    // On a tie the owner keeps the robot, which also makes a repeated claim by the owner harmless.
    if (owner != NOBODY && claim_priority(remote, sender) <= claim_priority(remote, owner))
        return;
    // If the robot was moved here its slot is freed silently; the claim has already told the
    // others who moves it now.
    multi_delete_controlled_robot(*robot);
    set_owner(*robot, sender);
}

void multi_do_release_robot(int sender, ByteReader in)
{
    object* robot = find_robot(read_remote_object(in));
    // A release from anyone but the present owner is ignored, so a late one cannot take the robot
    // from a player who has claimed it since.
    if (robot != nullptr && robot->ai_info.remote_owner == sender)
        set_owner(*robot, NOBODY);
}

void multi_do_robot_position(int sender, ByteReader in)
{
    object* robot = read_living_robot(in);
    const shortpos position = read_shortpos(in);
    if (robot == nullptr || !is_valid_segment(position.segment))
        return;

    object_ai_info& ai = robot->ai_info;
    // Positions from a sender without a claim are counted. From 0, four of them raise the counter
    // to 4 and the fifth makes the sender the owner. After a lockout of 4 or 5 the first one is
    // enough. The position is applied either way.
    if (ai.remote_owner == NOBODY) {
        // The claim was made before this machine joined, or was lost.
        if (ai.remote_slot < POSITIONS_BEFORE_ADOPTION)
            ++ai.remote_slot;
        else
            set_owner(*robot, sender);
    } else if (ai.remote_owner != sender) {
        return;
    }
    set_thrust_from_velocity(*robot);
    extract_shortpos(*robot, position);
}

// The sender need not own the robot, since multi_can_move_robot lets other machines fire it too.
void multi_do_robot_fire(int, ByteReader in)
{
    const object* robot = read_living_robot(in);
    // The braces guarantee that the gun is read before the direction, in the order send_shot wrote
    // them.
    const RobotShot shot{in.i8(), in.vector()};
    if (robot == nullptr)
        return;

    const robot_info& type = Robot_info[robot->id];
    // A bomb starts one length of the direction vector away from the robot's centre, and other
    // shots start at the gun. A gun number the robot type does not have creates nothing.
    if (shot.gun == ROBOT_BOMB_BAY)
        Laser_create_new_easy(shot.direction, vm_vec_add(robot->pos, shot.direction), object_number(*robot),
                              WEAPON_ID_PROXIMITY, true);
    else if (in_range(shot.gun, type.n_guns))
        Laser_create_new_easy(shot.direction, calc_gun_point(*robot, shot.gun), object_number(*robot), type.weapon_type,
                              true);
}
