/*
 * Creates the shots of ships' primary weapons, secondary weapons and flares, for the local player
 * and for other ships in a network game. do_laser_firing_player, do_missile_firing and
 * Flare_create take the cost from the local player; do_laser_firing and net_missile_firing only
 * make the shots for a given ship. Each shot ends in Laser_player_fire_spread_delay, which puts
 * the weapon at a gun point. The next fire times, Missile_gun and Network_laser_track carry state
 * from one shot to the next, and what the local player fires is reported through multi_send_fire.
 */
#include "game/world/weapons/firing.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "game/assets/object_info.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/fvi.h"
#include "game/world/objects/death.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/physics.h"
#include "game/world/objects/respawn.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/homing.h"
#include "game/world/weapons/laser.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

fix64 Last_laser_fired_time = 0;
// Rises by one with each launcher shot; fire_secondary uses only its lowest bit.
int Missile_gun = 0;
int Proximity_dropped = 0;
// The target of the latest homing shot, or -1. The local ship's shot writes it, while another
// ship's shot reads it, so it has to be set before such a shot is created.
int Network_laser_track = -1;
int Player_fired_laser_this_frame = -1;

namespace {

// Indices of the ship's gun points. Each of the first three is the first of a pair.
enum ShipGun { GUN_LASERS = 0, GUN_QUAD_LASERS = 2, GUN_LAUNCHERS = 4, GUN_NOSE = 6, GUN_BAY = 7 };

constexpr fix MAX_GUN_REACH = 5_fix;
constexpr fix GUN_SWEEP_RADIUS = 0x10;
constexpr fix RAPID_FIRE_WAIT = FIX_ONE / 25;
constexpr fix RECOIL_FORCE = 128_fix;
constexpr fix SPREADFIRE_SPREAD = FIX_ONE / 16;
constexpr int MAX_VULCAN_BURST = 3;

// Flips with each spreadfire shot of the local player, so that upright and flat fans take turns.
bool Spreadfire_toggle = false;

// Given when a supply falls to the level.
struct SupplyWarning {
    int level;
    const char* text;
};
using SupplyWarnings = std::array<SupplyWarning, 3>;

constexpr SupplyWarnings VULCAN_WARNINGS{
    {{79, "Vulcan ammo warning."}, {39, "Vulcan ammo low."}, {19, "Vulcan ammo critical!"}}};
constexpr SupplyWarnings ENERGY_WARNINGS{{{19, "Energy warning."}, {9, "Energy low."}, {4, "Energy critical!"}}};

void aim_homing_weapon(object& weapon, const object& shooter, const vms_vector& gun_pos)
{
    // Only the local ship looks for a target itself, and leaves it where do_missile_firing picks
    // it up to send. For another ship the number already there is used.
    if (is_local_ship(shooter))
        Network_laser_track = find_homing_object(gun_pos, weapon);
    weapon.laser_info.track_goal =
        static_cast<std::int16_t>(is_valid_objnum(Network_laser_track) ? Network_laser_track : -1);
}

// One shot from one of the ship's guns. The spreads bend it along the ship's right and up; a delay starts it as far
// back as it flies in that time.
void Laser_player_fire_spread_delay(const object& shooter, int weapon_type, int gun, fix spread_right, fix spread_up,
                                    fix delay, bool make_sound, vms_vector direction)
{
    // The gun points are given in the ship's own axes; the transposed orientation turns them into
    // the mine's.
    const vms_vector offset = vm_vec_rotate(Player_ship->gun_points[gun], vm_copy_transpose_matrix(shooter.orient));
    // A delay of 0.02 seconds at a speed of 100 units a second puts the start 2 units back.
    const fix setback = fixmul(delay, Weapon_info[weapon_type].speed[Difficulty_level]);
    const vms_vector gun_pos = vm_vec_scale_add(vm_vec_add(shooter.pos, offset), direction, -setback);

    // Sweeps from the ship's centre to the gun, which may stick through a wall when the ship is
    // close to it. The sweep also finds the segment in which the weapon has to be created.
    const fvi_info hit = find_vector_intersection({.p0 = shooter.pos,
                                                   .p1 = gun_pos,
                                                   .startseg = shooter.segnum,
                                                   .rad = GUN_SWEEP_RADIUS,
                                                   .thisobjnum = object_number(shooter),
                                                   .flags = FQ_CHECK_OBJS});
    // An object in the way does not stop the shot, only a wall does. The reach test also drops a
    // shot that its setback has carried too far from the ship.
    if (hit.hit_seg == -1 || hit.hit_type == HIT_WALL || vm_vec_dist(gun_pos, shooter.pos) > MAX_GUN_REACH)
        return;

    // Bent only now, as the setback above needs the straight direction. A spread of a sixteenth
    // turns the shot by about 3.6 degrees.
    vm_vec_scale_add2(direction, shooter.orient.rvec, spread_right);
    vm_vec_scale_add2(direction, shooter.orient.uvec, spread_up);
    const int objnum =
        Laser_create_new(direction, gun_pos, hit.hit_seg, object_number(shooter), weapon_type, make_sound);
    if (objnum == -1)
        return;

    object& weapon = Objects[objnum];
    if (!make_sound)
        weapon.flags |= OF_SILENT;
    if (&shooter == ConsoleObject)
        Player_fired_laser_this_frame = objnum;
    if (Weapon_info[weapon.id].homing_flag)
        aim_homing_weapon(weapon, shooter, gun_pos);
}

void Laser_player_fire_spread(const object& shooter, int weapon_type, int gun, fix spread_right, fix spread_up,
                              bool make_sound, const vms_vector& direction)
{
    Laser_player_fire_spread_delay(shooter, weapon_type, gun, spread_right, spread_up, 0, make_sound, direction);
}

void fire_straight(const object& ship, int weapon_type, int gun, bool make_sound, const vms_vector& direction)
{
    Laser_player_fire_spread(ship, weapon_type, gun, 0, 0, make_sound, direction);
}

void recoil(object& ship)
{
    const vms_vector force = vm_vec_copy_scale(ship.orient.fvec, -RECOIL_FORCE);
    phys_apply_force(ship, force);

    // Drawn in the fixed order x, y, z, so the same random sequence gives the same kick. Each part
    // is a sixteenth of the push plus chance, which turns the ship as well as driving it back.
    const fix x = force.x / 16 + d_rand_signed();
    const fix y = force.y / 16 + d_rand_signed();
    const fix z = force.z / 16 + d_rand_signed();
    phys_apply_rot(ship, {x, y, z});
}

void fire_lasers(const object& ship, int level, bool quad, const vms_vector& direction)
{
    // Without quad lasers this is gun 1, so guns 0 and 1 fire; with them it is gun 3, so 0 to 3
    // fire. Gun 0 alone makes the sound, and the salvo is heard once.
    const int last_gun = (quad ? GUN_QUAD_LASERS : GUN_LASERS) + 1;
    for (int gun = GUN_LASERS; gun <= last_gun; ++gun)
        fire_straight(ship, WEAPON_ID_LASER_1 + level, gun, gun == GUN_LASERS, direction);
}

// About a thirty-second either way.
fix draw_vulcan_spread()
{
    return d_rand() / 8 - 0x7ff;
}

void fire_vulcan(const object& ship, int shots, const vms_vector& direction)
{
    for (int shot = 0; shot < std::min(shots, MAX_VULCAN_BURST); ++shot) {
        // Two statements, because the order in which call arguments are evaluated is not fixed and
        // the two draws could change places.
        const fix right = draw_vulcan_spread();
        const fix up = draw_vulcan_spread();
        Laser_player_fire_spread(ship, WEAPON_ID_VULCAN, GUN_NOSE, right, up, shot == 0, direction);
    }
}

void fire_spreadfire(const object& ship, bool flat, const vms_vector& direction)
{
    // The straight shot comes last and is the one that makes the sound.
    for (const fix spread : {SPREADFIRE_SPREAD, -SPREADFIRE_SPREAD, 0}) {
        Laser_player_fire_spread(ship, WEAPON_ID_SPREADFIRE_SHOT, GUN_NOSE, flat ? spread : 0, flat ? 0 : spread,
                                 spread == 0, direction);
    }
}

void fire_plasma_pair(const object& ship, fix delay, const vms_vector& direction)
{
    for (const int gun : {0, 1})
        Laser_player_fire_spread_delay(ship, WEAPON_ID_PLASMA, GUN_LASERS + gun, 0, 0, delay, gun == 0, direction);
}

// Returns the charge as the network carries it. Odd, and kept: that is one byte, which wraps at 16.0.
int fire_fusion(object& ship, const vms_vector& direction)
{
    for (const int gun : {0, 1})
        fire_straight(ship, WEAPON_ID_FUSION, GUN_LASERS + gun, true, direction);
    // Has to be packed before the charge is cleared. do_laser_firing sends it to the other
    // machines in place of the flags.
    const auto packed_charge = static_cast<std::int8_t>(Fusion_charge >> FUSION_CHARGE_SHIFT);
    Fusion_charge = 0;
    recoil(ship);
    return packed_charge;
}

bool uses_launchers(int secondary_index)
{
    return secondary_index == CONCUSSION_INDEX || secondary_index == HOMING_INDEX;
}

void fire_secondary(const object& ship, int index, int gun_choice, const vms_vector& direction)
{
    // Only the lowest bit counts, so a counter that keeps rising is enough: 6 gives gun 4 and 7
    // gives gun 5. Other weapons leave from the bay whatever the choice.
    const int gun = uses_launchers(index) ? GUN_LAUNCHERS + (gun_choice & 1) : GUN_BAY;
    fire_straight(ship, Secondary_weapon_to_weapon_info[index], gun, true, direction);
}

// The two easiest levels pay a half and three quarters.
fix energy_cost(const weapon_info& info)
{
    // Made a fix before the division, since 2 / 4 and 3 / 4 in whole numbers would both be 0.
    return Difficulty_level < 2 ? fixmul(info.energy_usage, int_to_fix(Difficulty_level + 2) / 4) : info.energy_usage;
}

fix fire_wait(const weapon_info& info)
{
    return cheats.rapid_fire ? RAPID_FIRE_WAIT : info.fire_wait;
}

// A shot that fell due during this frame is counted from then, so that the rate does not depend on the frame rate.
fix64 next_fire_time(fix64 due, const weapon_info& info)
{
    // A shot due at 10.00 and fired at 10.02, in a frame of 0.05 with a wait of 0.25, makes the
    // next one due at 10.25 and not 10.27. A lateness of more than a frame means that the gun
    // stood idle, and the wait then counts from now.
    const fix64 lateness = GameTime64 - due;
    return GameTime64 + fire_wait(info) - (lateness > FrameTime ? 0 : lateness);
}

// Warns only when a level is crossed: going from 85 to 75 passes 79, while 75 to 65 says nothing.
// A drop past two levels gives both messages.
void warn_of_low_supply(const SupplyWarnings& warnings, int before, int after)
{
    for (const SupplyWarning& warning : warnings) {
        if (before > warning.level && after <= warning.level) {
            digi_play_sample(SOUND_WARNING_BEEP, 1_fix);
            HUD_init_message_literal(HUD_MSG_MULTI, warning.text);
        }
    }
}

bool can_pay_for_primary(const weapon_info& info)
{
    const player& me = local_player();
    return me.energy >= energy_cost(info) ||
           (Primary_weapon == VULCAN_INDEX && me.primary_ammo[VULCAN_INDEX] >= info.ammo_usage);
}

void pay_for_primary(const weapon_info& info)
{
    player& me = local_player();
    const fix energy = energy_cost(info);
    std::uint16_t& ammo = me.primary_ammo[Primary_weapon];
    // Despite its name, this setting governs the energy warnings too.
    if (PlayerCfg.VulcanAmmoWarnings) {
        if (Primary_weapon == VULCAN_INDEX)
            warn_of_low_supply(VULCAN_WARNINGS, ammo, ammo - info.ammo_usage);
        else
            warn_of_low_supply(ENERGY_WARNINGS, fix_to_int(me.energy), fix_to_int(me.energy - energy));
    }
    // The cost is spread over the weapon's fire_count; a count below 1 is taken as 1, so the
    // division is always possible.
    me.energy = std::max(me.energy - energy / std::max<int>(info.fire_count, 1), 0);
    // Worked out as an int and clamped before the cast: 3 rounds less 5 give 0, where 16 bits
    // would wrap to 65534.
    ammo = static_cast<std::uint16_t>(std::max(ammo - info.ammo_usage, 0));
}

void fire_selected_primary()
{
    const player& me = local_player();
    int flags = local_player_has(PLAYER_FLAGS_QUAD_LASERS) ? LASER_QUAD : 0;
    if (Primary_weapon == SPREADFIRE_INDEX) {
        // Passed on as a flag because the flags are sent with the shot, so that other machines can
        // fire the same fan.
        if (Spreadfire_toggle)
            flags |= LASER_SPREADFIRE_TOGGLED;
        Spreadfire_toggle = !Spreadfire_toggle;
    }
    do_laser_firing(me.objnum, Primary_weapon, me.laser_level, flags, 1, Objects[me.objnum].orient.fvec);
}

// In a network game what is fired reappears in the mine.
void restock_secondary(int index)
{
    switch (index) {
    case CONCUSSION_INDEX:
        // A concussion missile comes back only while the player's count lasts, and each one takes
        // one off it.
        if (concussions_respawn() && RespawningConcussions[Player_num] > 0) {
            maybe_drop_net_powerup(POW_CONCUSSION_1);
            --RespawningConcussions[Player_num];
        }
        break;
    case PROXIMITY_INDEX:
        // Bombs come back as a pack: the count runs up to PACK_SIZE, then one powerup is dropped
        // and the count starts again.
        if (++Proximity_dropped == PACK_SIZE) {
            Proximity_dropped = 0;
            maybe_drop_net_powerup(POW_PROXIMITY);
        }
        break;
    default:
        maybe_drop_net_powerup(Secondary_weapon_to_powerup[index]);
        break;
    }
}

} // namespace

int do_laser_firing(int objnum, int weapon_index, int level, int flags, int shots, vms_vector direction)
{
    // A weapon or level out of range fires nothing, sends nothing and returns 0. MAX_LASER_LEVEL
    // itself is still allowed.
    if (!in_range(weapon_index, MAX_PRIMARY_WEAPONS) || !in_range(level, MAX_LASER_LEVEL + 1))
        return 0;

    object& ship = Objects[objnum];
    switch (weapon_index) {
    case LASER_INDEX:
        fire_lasers(ship, level, flags & LASER_QUAD, direction);
        break;
    case VULCAN_INDEX:
        fire_vulcan(ship, shots, direction);
        break;
    case SPREADFIRE_INDEX:
        fire_spreadfire(ship, flags & LASER_SPREADFIRE_TOGGLED, direction);
        break;
    case PLASMA_INDEX:
        fire_plasma_pair(ship, 0, direction);
        // The second pair starts half a frame's flight behind, so that the two do not lie on top
        // of each other.
        if (shots > 1)
            fire_plasma_pair(ship, FrameTime / 2, direction);
        break;
    case FUSION_INDEX:
        flags = fire_fusion(ship, direction);
        break;
    }

    // Only the local ship's shots are sent; one made here for another ship is not reported again.
    if (is_multiplayer() && is_local_ship(ship))
        multi_send_fire(weapon_index, level, flags, shots, -1);
    return shots;
}

int do_laser_firing_player()
{
    if (!in_range(Primary_weapon, MAX_PRIMARY_WEAPONS))
        Primary_weapon = LASER_INDEX;

    int shots = 0;
    // Fires as many shots as fell due. With a wait of 0.04, a frame of 0.1 and a due time 0.09
    // ago, shots go off 0.09, 0.05 and 0.01 late, and the next is due in 0.03.
    while (!Player_is_dead && GameTime64 >= Next_laser_fire_time) {
        // Looked up again for each shot, since auto_select_weapon may have changed the weapon
        // after the last one.
        const weapon_info& info = Weapon_info[Primary_weapon_to_weapon_info[Primary_weapon]];
        if (!can_pay_for_primary(info))
            break;
        Next_laser_fire_time = next_fire_time(Next_laser_fire_time, info);
        Last_laser_fired_time = GameTime64;
        fire_selected_primary();
        ++shots;
        // Comes before auto_select_weapon, so that the ammunition is taken from the weapon that
        // fired.
        pay_for_primary(info);
        auto_select_weapon(WeaponKind::primary);
        if (fire_wait(info) <= 0)
            break; // it would never be done
    }
    Global_laser_firing_count = 0;
    return shots;
}

void do_missile_firing(bool drop_bomb)
{
    const int index = drop_bomb ? PROXIMITY_INDEX : Secondary_weapon;
    // Cleared first, so that a shot that does not home is sent with -1 and not with the target of
    // an earlier one.
    Network_laser_track = -1;
    std::uint16_t& ammo = local_player().secondary_ammo[index];
    if (Player_is_dead || ammo == 0)
        return;

    --ammo;
    Next_missile_fire_time =
        next_fire_time(Next_missile_fire_time, Weapon_info[Secondary_weapon_to_weapon_info[index]]);
    object& ship = *ConsoleObject;
    fire_secondary(ship, index, Missile_gun, ship.orient.fvec);
    if (uses_launchers(index))
        ++Missile_gun;
    restock_secondary(index);
    if (index == MEGA_INDEX)
        recoil(ship);

    // A launcher shot has already moved Missile_gun on, so one less names the launcher used. For
    // weapons from the bay the number makes no difference.
    if (is_multiplayer())
        multi_send_fire(NET_WEAPON_FIRST_SECONDARY + index, 0, Missile_gun - 1, 1, Network_laser_track);
    // A bomb dropped while another weapon is selected leaves the selection alone, even if it was
    // the last one.
    if (index == Secondary_weapon)
        auto_select_weapon(WeaponKind::secondary);
}

// Secondary weapons and the flare share one range of numbers. Subtracting
// NET_WEAPON_FIRST_SECONDARY undoes what do_missile_firing added; a number that is neither fires
// nothing. No ammunition is taken and nothing is sent on.
void net_missile_firing(int player_num, int net_weapon, int gun_choice, const vms_vector& direction)
{
    const object& ship = Objects[Players[player_num].objnum];
    const int index = net_weapon - NET_WEAPON_FIRST_SECONDARY;
    if (in_range(index, MAX_SECONDARY_WEAPONS))
        fire_secondary(ship, index, gun_choice, direction);
    else if (net_weapon == NET_WEAPON_FLARE)
        fire_straight(ship, WEAPON_ID_FLARE, GUN_NOSE, true, direction);
}

void Flare_create(const object& shooter)
{
    player& me = local_player();
    // Any energy above 0 is enough for a flare. If the cost is more than what is left, the energy
    // ends at 0 and another primary weapon may be picked.
    if (me.energy <= 0)
        return;

    me.energy -= energy_cost(Weapon_info[WEAPON_ID_FLARE]);
    if (me.energy <= 0) {
        me.energy = 0;
        auto_select_weapon(WeaponKind::primary);
    }
    fire_straight(shooter, WEAPON_ID_FLARE, GUN_NOSE, true, Objects[me.objnum].orient.fvec);
    if (is_multiplayer())
        multi_send_fire(NET_WEAPON_FLARE, 0, 0, 1, -1);
}

// More than a question: while the player is dead it also sets Global_missile_firing_count to 0.
bool allowed_to_fire_laser()
{
    if (Player_is_dead) {
        Global_missile_firing_count = 0;
        return false;
    }
    return Next_laser_fire_time <= GameTime64;
}

// Looks only at the time; do_missile_firing itself tests for a dead player and for ammunition.
bool allowed_to_fire_missile()
{
    return Next_missile_fire_time <= GameTime64;
}
