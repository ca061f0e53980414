// What happens when a ship touches a robot, another ship or something that stands in the mine, and when a robot maker
// finds a ship or a robot in its way.
#include "game/world/objects/contacts.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/clip_ids.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/bump.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/damage_log.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/hostage.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_attack.h"
#include "game/world/weapons/powerup.h"

#include <algorithm>

namespace {

constexpr fix BUMP_SOUND_INTERVAL = FIX_ONE / 3;
constexpr fix SHIP_HIT_FLASH_SIZE = 5_fix;
constexpr int HOSTAGE_SCORE = 1000;

constexpr fix MAKER_SHIP_PUSH = 64_fix;
constexpr fix MAKER_SHIP_DAMAGE = 4_fix;
constexpr fix MAKER_ROBOT_PUSH = 8_fix;
constexpr fix MAKER_ROBOT_DAMAGE = 1_fix;

// One clock for all bump sounds, whichever objects touch.
fix64 last_play_time = 0;
std::array<fix64, MAX_PLAYERS> last_player_bump{};

// Whether the sound of a bump may play now. A yes starts the wait for the next one.
bool check_collision_delayfunc_exec()
{
    if (!game_time_has_passed(last_play_time, BUMP_SOUND_INTERVAL))
        return false;
    last_play_time = GameTime64 - d_rand() / 2; // so that a long scrape does not tick like a clock
    return true;
}

void maybe_play_bump_sound(const object& ship, const vms_vector& point)
{
    if (check_collision_delayfunc_exec())
        play_sound_at(SOUND_SHIP_BUMP, ship.segnum, point);
}

void remove_everywhere(object& obj)
{
    obj.flags |= OF_SHOULD_BE_DEAD;
    if (is_multiplayer())
        multi_send_remobj(object_number(obj));
}

// The other ship stays where its last packet put it, so until the next one it is still the same bump.
BumpDamage damage_of_bump_with(int playernum)
{
    // At 10 packets a second this is 0.1 seconds. A setting of 0 counts as 1, so that the division
    // holds.
    const fix packet_interval = FIX_ONE / std::max<int>(Netgame.PacketsPerSec, 1);
    if (!game_time_has_passed(last_player_bump[playernum], packet_interval))
        return BumpDamage::none;
    // Stamped only when damage is granted, so a lasting contact hurts once per interval; a stamp
    // at each contact would put the next damage off for ever.
    last_player_bump[playernum] = GameTime64;
    return BumpDamage::by_force;
}

std::uint32_t key_flag(int powerup_id)
{
    switch (powerup_id) {
    case POW_KEY_BLUE:
        return PLAYER_FLAGS_BLUE_KEY;
    case POW_KEY_RED:
        return PLAYER_FLAGS_RED_KEY;
    case POW_KEY_GOLD:
        return PLAYER_FLAGS_GOLD_KEY;
    default:
        // No key: the caller can OR this in without changing the player's flags.
        return 0;
    }
}

// Towards the last side that leads out of the object's segment; zero when none does. A ship's way is scattered, with
// a draw for every side that leads out.
vms_vector way_out(const object& obj)
{
    const segment& seg = Segments[obj.segnum];
    vms_vector direction;
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if (!(side_doorway(seg, sidenum) & WID_FLY_FLAG))
            continue;
        direction = vm_vec_normalized_dir_quick(compute_center_point_on_side(seg, sidenum), obj.pos).dir;
        if (obj.type == OBJ_PLAYER)
            direction = vm_vec_normalized_quick(vm_vec_add(direction, vm_vec_divided_by_int(make_random_vector(), 4)));
    }
    return direction;
}

} // namespace

void play_ship_sound(int sound, int segnum, const vms_vector& point, fix volume)
{
    // The sound is placed at the point here, while the message to the others carries just the
    // sound and its volume.
    digi_link_sound_to_pos(sound, segnum, 0, point, false, volume);
    if (is_multiplayer())
        multi_send_play_sound(sound, volume);
}

void show_ship_hit(const object& ship, const vms_vector& point)
{
    object_create_explosion(ship.segnum, point, SHIP_HIT_FLASH_SIZE, VCLIP_SHIP_HIT);
}

object* show_robot_hit(const object& robot, int segnum, const vms_vector& point)
{
    const int clip = Robot_info[robot.id].exp1_vclip_num;
    // Three eighths of the robot's size, so 8 gives 3. The result is null when the robot has no
    // clip, so a caller that uses it must test it.
    return clip < 0 ? nullptr : object_create_explosion(segnum, point, robot.size / 2 * 3 / 4, clip);
}

void collide_robot_and_player(object& robot, object& ship, const vms_vector& point)
{
    if (!is_local_ship(ship)) {
        // A ship flown elsewhere is neither bumped nor attacked here; this machine at most asks
        // for a change of the robot to that player.
        if (is_multiplayer())
            multi_robot_request_change(robot, ship.id);
        return;
    }

    create_awareness_event(ship, AWARE_PLAYER_COLLISION);
    do_ai_robot_hit_attack(robot, ship, point);
    do_ai_robot_hit(robot, AWARE_WEAPON_HIT);
    // Sound and sparks share the delay, while the attack and the bump happen at each contact.
    if (check_collision_delayfunc_exec()) {
        play_sound_at(SOUND_SHIP_BUMP, ship.segnum, point);
        const weapon_info& sparks = Weapon_info[WEAPON_ID_LASER_1];
        // The contact point may lie in another segment than the ship, or in none, and then there
        // are no sparks.
        if (const int segnum = find_point_seg(point, ship.segnum); segnum != -1)
            object_create_explosion(segnum, point, sparks.impact_size, sparks.wall_hit_vclip);
    }
    bump_two_objects(robot, ship, BumpDamage::by_force);
}

void collide_player_and_nasty_robot(object& ship, object& robot, const vms_vector& point)
{
    play_sound_at(Robot_info[robot.id].claw_sound, ship.segnum, point);
    show_ship_hit(ship, point);
    // The bump just pushes here. The harm is set by the difficulty below, and a bump by force
    // would add to it.
    bump_two_objects(ship, robot, BumpDamage::none);

    // Difficulty 0 costs 1 and difficulty 4 costs 5.
    const fix damage = int_to_fix(Difficulty_level + 1);
    log_damage_from("bumping a robot", damage);
    apply_damage_to_player(ship, &robot, damage, false);
}

void collide_hostage_and_player(object& hostage, const object& ship)
{
    // Points and rescue belong to the machine whose ship touched the hostage; its message then
    // removes the hostage from the others.
    if (!is_local_ship(ship))
        return;
    add_points_to_score(HOSTAGE_SCORE);
    hostage_rescue(hostage.id);
    remove_everywhere(hostage);
}

void collide_player_and_player(object& a, object& b, const vms_vector& point)
{
    maybe_play_bump_sound(a, point);
    if (!is_multiplayer()) {
        bump_two_objects(a, b, BumpDamage::by_force);
        return;
    }
    // If neither ship is local this is the first one's id, but the next test then fails and
    // nothing is bumped.
    const int other = is_local_ship(a) ? b.id : a.id;
    // The id becomes an index into last_player_bump, so its range is checked before the call.
    if ((is_local_ship(a) || is_local_ship(b)) && is_index_of(other, Players))
        bump_two_objects(a, b, damage_of_bump_with(other));
}

void collide_player_and_powerup(object& ship, object& powerup)
{
    if (is_local_ship(ship)) {
        // The powerup stays unless do_powerup() returns true. The tests before it keep a dead
        // player, or one who is leaving the level, from taking anything.
        if (!Endlevel_sequence && !Player_is_dead && do_powerup(powerup))
            remove_everywhere(powerup);
    } else if (game_mode_has(GM_MULTI_COOP) && is_index_of(ship.id, Players)) {
        // In a cooperative game the keys of a distant player are recorded here too. This branch
        // leaves the powerup alone, since the machine of the player who took it sends the removal.
        Players[ship.id].flags |= key_flag(powerup.id);
    }
}

void collide_player_and_controlcen(object& ship, object& reactor_obj, const vms_vector& point)
{
    // A distant ship still makes the sound and the bump, but does not mark the reactor as hit on
    // this machine.
    if (is_local_ship(ship)) {
        Control_center_been_hit = true;
        ai_do_cloak_stuff();
    }
    maybe_play_bump_sound(ship, point);
    bump_two_objects(ship, reactor_obj, BumpDamage::by_force);
}

void collide_player_and_clutter(object& ship, object& clutter, const vms_vector& point)
{
    maybe_play_bump_sound(ship, point);
    // The sound has its delay, but the bump happens at each contact.
    bump_two_objects(clutter, ship, BumpDamage::by_force);
}

void collide_player_and_materialization_center(object& ship)
{
    play_sound_at(SOUND_SHIP_HIT, ship.segnum, ship.pos);
    show_ship_hit(ship, ship.pos);
    // The flash and the sound come for any ship, but only its own machine pushes and hurts it, so
    // the damage is not counted several times.
    if (!is_local_ship(ship))
        return;
    bump_one_object(ship, way_out(ship), MAKER_SHIP_PUSH);
    apply_damage_to_player(ship, nullptr, MAKER_SHIP_DAMAGE, false);
}

void collide_robot_and_materialization_center(object& robot)
{
    play_sound_at(SOUND_ROBOT_HIT, robot.segnum, robot.pos);
    show_robot_hit(robot, robot.segnum, robot.pos);
    // A robot gets an eighth of the push and a quarter of the damage that a ship gets: 8 against
    // 64, and 1 against 4.
    bump_one_object(robot, way_out(robot), MAKER_ROBOT_PUSH);
    apply_damage_to_robot(robot, MAKER_ROBOT_DAMAGE, -1);
}
