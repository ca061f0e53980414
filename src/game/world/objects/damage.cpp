/*
 * Takes shields from ships, robots, the reactor and clutter, and starts their end when the shields
 * fall below zero; at exactly zero they survive. apply_force_damage turns a bump into points and
 * passes them to the function for the object's type. A ship is only flagged for death here, while
 * the others explode or, for a boss, enter a death sequence. Hits on the local ship also add to
 * total_ouch, which do_shield_warnings reads in later frames and clears once it has warned.
 */
#include "game/world/objects/damage.h"

#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "game/assets/robot_info.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/player_view.h"
#include "game/world/mine/reactor.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/robots/boss.h"

namespace {

constexpr int REACTOR_SCORE = 5000;
// Bumps worth less than a third of a point cost nothing.
constexpr fix LEAST_BUMP_DAMAGE = FIX_ONE / 3;
constexpr fix WARNING_DELAY = FIX_ONE / 12;

struct ShieldWarning {
    int below;
    const char* text;
};

// The lowest mark must come first, because shield_warning stops at the first one that the shields
// are below.
constexpr std::array<ShieldWarning, 3> SHIELD_WARNINGS = {
    {{10, "Shield critical!"}, {20, "Shields low."}, {40, "Shield warning."}}};

fix total_ouch = 0;         // taken since the last warning
fix64 last_damage_time = 0; // by the program's clock

void forget_damage()
{
    total_ouch = 0;
    last_damage_time = 0;
}

// The text for the lowest mark that the shields have just fallen through, or null.
const char* shield_warning(int before, int now)
{
    // From 45 to 15 the first mark above 15 is 20, and 45 was not below it, so the text is
    // "Shields low." and the mark at 40 is passed over. From 18 to 15 the answer is null, as 18
    // was already below 20.
    for (const ShieldWarning& warning : SHIELD_WARNINGS)
        if (now < warning.below)
            return before < warning.below ? nullptr : warning.text;
    return nullptr;
}

// The test of the shields covers a boss in its death sequence as well: its shields stay below
// zero, so further hits cannot destroy it again.
bool is_beyond_damage(const object& obj)
{
    return (obj.flags & OF_EXPLODING) != 0 || obj.shields < 0;
}

// How much longer the host's rules protect the reactor.
fix64 reactor_protection_left()
{
    // The hours are kept apart from time_level, and the product is taken in fix64 because a number
    // of hours in seconds can outgrow a fix.
    const fix64 time_on_level = local_player().time_level + fix64{3600_fix} * local_player().hours_level;
    // Zero or less means no protection, which covers games that are not competitive.
    return is_competitive() ? Netgame.control_invul_time - time_on_level : 0;
}

void destroy_reactor(object& reactor, int playernum, bool by_local_player)
{
    do_controlcen_destroyed_stuff(&reactor);
    if (by_local_player || !is_multiplayer())
        add_points_to_score(REACTOR_SCORE);
    if (is_multiplayer())
        multi_send_destroy_controlcen(object_number(reactor), playernum);
    play_sound_at(SOUND_EXPLOSION, reactor.segnum, reactor.pos);
    explode_object(reactor, 0);
}

void bump_damage_to_player(object& ship, fix damage, const object& other)
{
    // A clawing robot bumps in every frame, so its damage is by the second.
    if (other.type == OBJ_ROBOT && Robot_info[other.id].attack_type != 0)
        damage = fixmul(damage, 2 * FrameTime);
    if (is_multiplayer())
        con_printf(CON_NORMAL, "You took %0.1f damage from colliding with a ship!\n", fix_to_float(damage));
    // Passing false leaves friendly fire out of it, so a bump hurts even where friendly shots do
    // not.
    apply_damage_to_player(ship, &other, damage, false);
}

// Hits in quick succession add up to one warning, which do_shield_warnings gives in a later frame.
void shield_warning_damage(fix damage)
{
    total_ouch += damage;
    last_damage_time = timer_query();
}

} // namespace

void apply_damage_to_player(object& ship, const object* killer, fix damage, bool possibly_friendly)
{
    player& pilot = local_player();
    // Hits on another player's ship end here, because that player's own machine takes the shields.
    if (Player_is_dead || local_player_has(PLAYER_FLAGS_INVULNERABLE) || Endlevel_sequence != 0 ||
        ship.id != Player_num)
        return;
    if (possibly_friendly && multi_maybe_disable_friendly_fire(killer))
        return;

    // The player's record holds the true count, and the ship object gets a copy.
    pilot.shields -= damage;
    ship.shields = pilot.shields;
    // Dividing a fix by a fix gives a plain integer, so 10 points add 40 to the red and take 5
    // from the green and blue.
    PALETTE_FLASH_ADD(fix_to_int(damage) * 4, -(damage / 2_fix), -(damage / 2_fix));
    if (pilot.shields >= 0) {
        shield_warning_damage(damage);
        return;
    }
    pilot.killer_objnum = killer != nullptr ? object_number(*killer) : -1;
    // The flag only asks for the death; start_player_death_sequence clears it when the scene
    // begins.
    ship.flags |= OF_SHOULD_BE_DEAD;
    // A warning still pending would come too late for a ship that is lost.
    forget_damage();
}

void do_shield_warnings()
{
    // Each new hit restarts the delay, so the warning waits for a pause in the fire.
    if (total_ouch <= 0 || timer_query() - last_damage_time <= WARNING_DELAY || PlayerCfg.ShieldWarnings == 0)
        return;

    const fix shields = local_player().shields;
    // Adding the total back gives the level before the hits. It is kept while no mark is crossed,
    // so 60 falling to 45 and then to 38 is judged as 60 to 38 and warns at 40.
    if (const char* text = shield_warning((shields + total_ouch) / FIX_ONE, shields / FIX_ONE)) {
        HUD_init_message_literal(HUD_MSG_MULTI, text);
        digi_play_sample(SOUND_WARNING_BEEP, FIX_ONE);
        forget_damage();
    }
}

bool apply_damage_to_robot(object& robot, fix damage, int killer_objnum)
{
    if (is_beyond_damage(robot))
        return false;

    const bool boss = is_boss(robot);
    // Set by any hit that counts, even one that the boss survives.
    if (boss)
        Boss_been_hit = true;
    robot.shields -= damage;
    if (robot.shields >= 0)
        return false;

    if (is_multiplayer()) {
        // In multiplayer this call can refuse the destruction; then nothing is sent and the robot
        // does not count as destroyed. The kill counters below are for single player.
        if (!multi_explode_robot_sub(object_number(robot)))
            return false;
        multi_send_robot_explode(object_number(robot), killer_objnum);
        return true;
    }

    ++local_player().num_kills_level;
    ++local_player().num_kills_total;
    if (boss)
        start_boss_death_sequence(robot);
    else
        explode_object(robot, STANDARD_EXPLOSION_DELAY);
    return true;
}

void apply_damage_to_controlcen(object& reactor, fix damage, int attacker_objnum)
{
    // A missing attacker, such as -1, fails the range test before it can index Objects.
    if (!in_range(attacker_objnum, Highest_object_index + 1) || Objects[attacker_objnum].type != OBJ_PLAYER)
        return;
    const int playernum = Objects[attacker_objnum].id;
    const bool by_local_player = playernum == Player_num;

    if (const fix64 left = reactor_protection_left(); left > 0) {
        // 125 seconds are shown as 2:05. Only the player who fired sees the message, but the hit
        // is lost for everyone.
        const auto seconds = static_cast<int>(left / FIX_ONE);
        if (by_local_player)
            HUD_init_message(HUD_MSG_DEFAULT, "%s %d:%02d.", game_text(TXT_REACTOR_INVULNERABLE_FOR), seconds / 60,
                             seconds % 60);
        return;
    }

    // Hits by other players take shields but do not rouse the robots on this machine.
    if (by_local_player) {
        Control_center_been_hit = true;
        ai_do_cloak_stuff();
    }
    if (reactor.shields >= 0)
        reactor.shields -= damage;
    // The flags keep later hits from destroying it twice, as its shields stay below zero.
    if (reactor.shields < 0 && (reactor.flags & (OF_EXPLODING | OF_DESTROYED)) == 0)
        destroy_reactor(reactor, playernum, by_local_player);
}

namespace {

bool apply_damage_to_clutter(object& clutter, fix damage)
{
    if (is_beyond_damage(clutter))
        return false;
    clutter.shields -= damage;
    if (clutter.shields >= 0)
        return false;
    explode_object(clutter, 0);
    return true;
}

} // namespace

void apply_force_damage(object& obj, fix force, const object& other)
{
    // Force over mass is the change of speed, and an eighth of it is the damage. A force of 40 on
    // a mass of 4 costs 10 / 8 = 1.25 points; a robot then takes half of that, or a quarter if its
    // attack_type is 1.
    const fix damage = fixdiv(force, obj.physics_info.mass) / 8;
    if ((obj.flags & (OF_EXPLODING | OF_SHOULD_BE_DEAD)) != 0 || damage < LEAST_BUMP_DAMAGE)
        return;

    switch (obj.type) {
    case OBJ_ROBOT:
        apply_damage_to_robot(obj, damage / (Robot_info[obj.id].attack_type == 1 ? 4 : 2),
                              other.type == OBJ_WEAPON ? other.laser_info.parent_num : object_number(other));
        break;
    case OBJ_PLAYER:
        bump_damage_to_player(obj, damage, other);
        break;
    case OBJ_CLUTTER:
        apply_damage_to_clutter(obj, damage);
        break;
    case OBJ_CNTRLCEN:
        // The bumping object itself is named as the attacker, so only the touch of a ship counts.
        apply_damage_to_controlcen(obj, damage, object_number(other));
        break;
    default:
        break;
    }
}
