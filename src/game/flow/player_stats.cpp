/*
 * Resets the player record at three depths. A new game clears the scores and totals and then goes
 * on to the new-ship reset, which gives the starting weapons and ammunition. A new level keeps
 * what the ship carries, tops up what is low and counts the robots and hostages afresh. The
 * new-ship and level resets share clear_passing_state. Between resets, update_player_stats adds
 * each frame's time.
 */
#include "game/flow/player_stats.h"

#include "game/hud/gauges.h"
#include "game/ports/demo.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

namespace {

constexpr int INITIAL_LIVES = 3;
constexpr fix ONE_HOUR = 3600_fix;

// Harder levels give fewer. Level 0 gives NUM_DIFFICULTY_LEVELS + 2 missiles, and the highest
// level, NUM_DIFFICULTY_LEVELS - 1, gives 3.
std::uint16_t initial_concussions()
{
    return static_cast<std::uint16_t>(2 + NUM_DIFFICULTY_LEVELS - Difficulty_level);
}

int count_of(object_type type)
{
    return static_cast<int>(std::ranges::count(object_slots(), type, &object::type));
}

// Raises each value to its starting amount but never lowers it, so a pilot who ends a level with
// more keeps the surplus.
void init_ammo_and_energy(player& p)
{
    p.energy = std::max(p.energy, INITIAL_ENERGY);
    p.shields = std::max(p.shields, StartingShields);
    p.secondary_ammo[CONCUSSION_INDEX] = std::max(p.secondary_ammo[CONCUSSION_INDEX], initial_concussions());
}

// What neither a new level nor a new ship inherits.
void clear_passing_state(player& p)
{
    p.flags &= ~(PLAYER_FLAGS_INVULNERABLE | PLAYER_FLAGS_CLOAKED);
    p.cloak_time = p.invulnerable_time = 0;
    // Object number 0 is a real object, so -1 stands for no killer.
    p.killer_objnum = -1;
    p.hostages_on_board = 0;
    p.homing_object_dist = NO_HOMING_THREAT;
}

// The level counts are replaced but the totals grow, so a second call for the same level would
// count its robots and hostages twice. The objects must be loaded first.
void count_level_population(player& p)
{
    p.num_kills_level = 0;
    p.num_robots_level = static_cast<std::int16_t>(count_of(OBJ_ROBOT));
    p.num_robots_total += p.num_robots_level;
    p.hostages_level = static_cast<std::uint8_t>(count_of(OBJ_HOSTAGE));
    p.hostages_total += p.hostages_level;
}

void revive_local_player()
{
    // The demo gets the old laser level along with the new one, 0. This has to run before
    // init_player_stats_new_ship clears the level in the record.
    newdemo_record_laser_level(local_player().laser_level, 0);
    newdemo_record_player_weapon(false, LASER_INDEX);
    newdemo_record_player_weapon(true, CONCUSSION_INDEX);
    Global_laser_firing_count = 0;
    Primary_weapon = LASER_INDEX;
    Secondary_weapon = CONCUSSION_INDEX;

    dead_player_end();
    Player_is_dead = Player_exploded = Player_eggs_dropped = false;
    // After a preview it tells InitPlayerPosition that there has been one.
    if (!previews_spawn_point())
        Dead_player_camera = nullptr;
}

// Keeps `time` at one hour or less by moving a full hour into `hours`. At 3599.5 seconds, a frame
// of 1 second leaves 0.5 and adds an hour.
void add_frame_time(fix& time, std::uint8_t& hours)
{
    time += FrameTime;
    if (time > ONE_HOUR) {
        time -= ONE_HOUR;
        ++hours;
    }
}

} // namespace

void init_player_stats_game(int pnum)
{
    player& p = Players[pnum];
    p.score = p.last_score = 0;
    p.lives = INITIAL_LIVES;
    p.level = 1;
    p.time_level = p.time_total = 0;
    p.hours_level = p.hours_total = 0;
    p.net_killed_total = p.net_kills_total = p.kill_goal_count = 0;
    p.num_kills_level = p.num_kills_total = p.num_robots_level = p.num_robots_total = 0;
    p.hostages_rescued_total = p.hostages_total = p.hostages_level = 0;
    p.laser_level = 0;
    p.flags = 0;
    init_player_stats_new_ship(pnum);
}

void init_player_stats_level()
{
    player& me = local_player();
    // Keeps the score with which the level begins.
    me.last_score = me.score;
    me.level = static_cast<std::int8_t>(Current_level_num);
    // A player who comes back to a network game keeps the time already spent on the level.
    if (!Network_rejoined)
        me.time_level = me.hours_level = 0;

    init_ammo_and_energy(me);
    clear_passing_state(me);
    count_level_population(me);
    // Competitive games open every coloured door from the start; in others the keys must be found
    // again on each level.
    if (is_competitive())
        me.flags |= PLAYER_FLAGS_ALL_KEYS;
    else
        me.flags &= ~PLAYER_FLAGS_ALL_KEYS;

    Player_is_dead = false;
    Dead_player_camera = nullptr;
    // With all of these at the present time, no delay from the level before holds back the first
    // shot.
    Next_laser_fire_time = Next_missile_fire_time = Next_flare_fire_time = Last_laser_fired_time = GameTime64;
    init_gauges();
}

void init_player_stats_new_ship(int pnum)
{
    // The weapon selection, the death flags and the death camera are globals of the local player,
    // so the reset of another player must leave them alone.
    if (pnum == Player_num)
        revive_local_player();

    player& p = Players[pnum];
    p.energy = INITIAL_ENERGY;
    p.shields = StartingShields;
    p.laser_level = 0;
    p.flags &= ~PLAYER_FLAGS_QUAD_LASERS;
    p.primary_weapon_flags = weapon_bit(LASER_INDEX);
    p.secondary_weapon_flags = weapon_bit(CONCUSSION_INDEX);
    p.primary_ammo = {};
    p.secondary_ammo = {};
    p.secondary_ammo[CONCUSSION_INDEX] = initial_concussions();
    clear_passing_state(p);

    RespawningConcussions[pnum] = 0;
    // A sound tied to the old ship would otherwise play on with the new one. The record's objnum
    // must already name the ship's object.
    digi_kill_sound_linked_to_object(p.objnum);
}

void update_player_stats()
{
    player& me = local_player();
    add_frame_time(me.time_level, me.hours_level);
    add_frame_time(me.time_total, me.hours_total);
}
