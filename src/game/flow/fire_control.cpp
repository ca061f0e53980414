/*
 * Turns the state in Controls into shots. Once a frame, FireLaser counts the primary shots due,
 * charge_fusion puts the fusion shot off while the trigger is held, hold_or_release_fusion decides
 * whether it leaves now, and do_laser_firing_player fires what is counted. The secondary side
 * works from press counters, which are emptied as they are read so that no press acts twice.
 */
#include "game/flow/fire_control.h"

#include "engine/fixmath/random.h"
#include "engine/util/log.h"
#include "game/assets/sound_ids.h"
#include "game/assets/weapon_info.h"
#include "game/ports/multi.h"
#include "game/state/controls.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/world/objects/bump.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix FLARE_INTERVAL = 0.25_fix;
constexpr fix FUSION_START_ENERGY = 2_fix;
constexpr fix FUSION_SAFE_CHARGE = 2_fix;
constexpr fix FUSION_SOUND_INTERVAL = 0.125_fix; // and up to as much again
constexpr fix FUSION_CHARGE_PER_FLASH = FIX_ONE / 32;

fix64 Fusion_next_sound_time = 0;

void play_fusion_sound(sound_id sound)
{
    digi_play_sample(sound, FIX_ONE);
    if (is_multiplayer())
        multi_send_play_sound(sound, FIX_ONE);
}

// Runs at the pace of the charging sound, so an overcharge hurts in separate blows, four to eight
// a second, each between 0 and about 2 points.
void suffer_overcharge()
{
    play_fusion_sound(SOUND_BLAST);
    const fix damage = 4 * d_rand();
    if (is_multiplayer())
        con_printf(CON_NORMAL, "You took %0.1f damage from overcharging fusion!\n", fix_to_float(damage));
    apply_damage_to_player(*ConsoleObject, ConsoleObject, damage, false);
}

void sound_fusion_charge()
{
    // A time further ahead than an interval can be is left over from another level's clock.
    if (Fusion_next_sound_time >= GameTime64 && Fusion_next_sound_time < GameTime64 + 2 * FUSION_SOUND_INTERVAL)
        return;

    if (Fusion_charge > FUSION_SAFE_CHARGE) {
        suffer_overcharge();
    } else {
        create_awareness_event(*ConsoleObject, AWARE_WEAPON_HIT);
        play_fusion_sound(SOUND_FUSION_CHARGE);
    }
    Fusion_next_sound_time = GameTime64 + FUSION_SOUND_INTERVAL + d_rand() / 4;
}

// Starting a charge takes 2 units of energy, but one already under way, known by its nonzero
// firing time, goes on below that. The first frame costs the 2 units and every frame its own
// length, so 1.5 seconds cost 3.5. Energy stops at 0, which sets the firing time in the past and
// releases the shot in the same frame.
void charge_fusion()
{
    fix& energy = local_player().energy;
    if (energy < FUSION_START_ENERGY && Auto_fire_fusion_cannon_time == 0) {
        Global_laser_firing_count = 0;
        return;
    }

    if (Fusion_charge == 0)
        energy -= FUSION_START_ENERGY;
    Fusion_charge += FrameTime;
    energy = std::max(energy - FrameTime, 0);
    // Kept just out of reach, so that the shot leaves in the first frame that does not put it off again.
    Auto_fire_fusion_cannon_time = energy > 0 ? GameTime64 + FrameTime / 2 + 1 : GameTime64 - 1;

    // A charge of 1 gives a glow of 32 in red and blue; from 2 upwards, where overcharging begins,
    // it is red and green, starting at 64.
    const int glow = Fusion_charge / FUSION_CHARGE_PER_FLASH;
    if (Fusion_charge < FUSION_SAFE_CHARGE)
        PALETTE_FLASH_ADD(glow, 0, glow);
    else
        PALETTE_FLASH_ADD(glow, glow, 0);
    sound_fusion_charge();
}

void FireLaser()
{
    const weapon_info& weapon = Weapon_info[Primary_weapon_to_weapon_info[Primary_weapon]];
    Global_laser_firing_count = Controls.fire_primary_state ? weapon.fire_count : 0;
    if (Primary_weapon == FUSION_INDEX && Global_laser_firing_count != 0)
        charge_fusion();
}

void shake_charging_ship(object& ship)
{
    ship.physics_info.rotvel.x += d_rand_signed() / 8;
    ship.physics_info.rotvel.z += d_rand_signed() / 8;
    // The push is a steady 4 up to the limit and then grows with the charge: 2.5 gives 10.
    bump_one_object(ship, make_random_vector(), Fusion_charge > FUSION_SAFE_CHARGE ? 4 * Fusion_charge : 4_fix);
}

// With frames of 1000 units, charge_fusion sets the time to now + 501, just past the limit of now
// + 500, so the shot waits. If the next frame does not charge, that time is already 499 behind and
// the shot leaves.
void hold_or_release_fusion()
{
    // Changing to another weapon drops the pending shot.
    if (Primary_weapon != FUSION_INDEX) {
        Auto_fire_fusion_cannon_time = 0;
    } else if (Auto_fire_fusion_cannon_time <= GameTime64 + FrameTime / 2) {
        Auto_fire_fusion_cannon_time = 0;
        Global_laser_firing_count = 1;
    } else {
        Global_laser_firing_count = 0;
        // Tied to the tick so that the shaking does not grow with the frame rate.
        if (d_tick_step)
            shake_charging_ship(*ConsoleObject);
    }
}

// A true answer also starts the next interval, so ask only when a flare is really to be fired.
bool allowed_to_fire_flare()
{
    if (Next_flare_fire_time > GameTime64)
        return false;
    Next_flare_fire_time = GameTime64 + FLARE_INTERVAL;
    return true;
}

void fire_missile()
{
    if (allowed_to_fire_missile() && Controls.fire_secondary_state)
        Global_missile_firing_count += Weapon_info[Secondary_weapon_to_weapon_info[Secondary_weapon]].fire_count;
    if (Global_missile_firing_count != 0) {
        do_missile_firing(false);
        // One is taken off for each call, so a weapon with a fire_count of 2 fires over two calls,
        // even if the control is let go in between.
        Global_missile_firing_count = std::max(Global_missile_firing_count - 1, 0);
    }
}

void change_weapons()
{
    for (int presses = std::exchange(Controls.cycle_primary_count, 0); presses > 0; --presses)
        CyclePrimary();
    for (int presses = std::exchange(Controls.cycle_secondary_count, 0); presses > 0; --presses)
        CycleSecondary();

    // The control holds the weapon number plus one, and 0 for no choice. Secondary weapons follow
    // the primary ones, so MAX_PRIMARY_WEAPONS + 1 selects secondary weapon 0.
    const int chosen = std::exchange(Controls.chosen_weapon, 0) - 1;
    if (chosen >= MAX_PRIMARY_WEAPONS)
        do_weapon_select(chosen - MAX_PRIMARY_WEAPONS, WeaponKind::secondary);
    else if (chosen >= 0)
        do_weapon_select(chosen, WeaponKind::primary);
}

} // namespace

void do_primary_fire_frame()
{
    if (allowed_to_fire_laser())
        FireLaser();
    // Has to follow FireLaser, whose count it replaces with 0 to wait or 1 to fire.
    if (Auto_fire_fusion_cannon_time != 0)
        hold_or_release_fusion();
    if (Global_laser_firing_count != 0) {
        const int fired = do_laser_firing_player();
        Global_laser_firing_count = std::max(Global_laser_firing_count - fired, 0);
    }
}

void do_weapon_n_item_stuff()
{
    if (std::exchange(Controls.fire_flare_count, 0) != 0 && allowed_to_fire_flare())
        Flare_create(*ConsoleObject);
    fire_missile();
    change_weapons();
    for (int presses = std::exchange(Controls.drop_bomb_count, 0); presses > 0; --presses)
        do_missile_firing(true);
}
