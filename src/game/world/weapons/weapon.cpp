/*
 * Answers which weapons can fire and switches between them, with the same code for primaries and
 * secondaries. rack_of gathers the globals of one kind, and the switching goes through that.
 * Weapon keys, cycling and automatic choice all end in select_weapon, which records the selection
 * for the demo and leaves the change of state to change_weapon. Two numberings meet here: an index
 * names a weapon, while an order entry also tells the laser with quad lasers from the one without;
 * order_entry turns an index into an entry, and select_weapon turns it back. A choice that
 * select_if_better puts off waits for delayed_autoselect.
 */
#include "game/world/weapons/weapon.h"

#include "game/assets/piggy.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/assets/weapon_info.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/controls.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon_order.h"

#include <span>
#include <utility>

int Primary_weapon = LASER_INDEX;
int Secondary_weapon = CONCUSSION_INDEX;

namespace {

// What to select once the trigger is released; -1 for nothing.
int delayed_primary_autoselect_weapon_index = -1;
int delayed_secondary_autoselect_weapon_index = -1;

using enum WeaponKind;

constexpr fix REARM_TIME = 1_fix;
// Takes the place of the weapon's own energy_usage when player_has_weapon asks whether the fusion
// cannon can fire.
constexpr fix FUSION_MINIMUM_ENERGY = 2_fix;
constexpr int VULCAN_AMMO_CRITICAL = 40;
constexpr int VULCAN_AMMO_LOW = 82;
constexpr int WEAPONS_IN_REDUCED_EDITION = 3;

// What the two kinds of weapon each have one of, so that the rules are written once.
struct Rack {
    // The references lead to the globals themselves, so even a const Rack changes them.
    int& selected;
    int& delayed_choice;
    fix64& next_fire_time;
    int& pending_shots;
    // A copy, unlike the references: it holds the state at the call of rack_of, so a Rack should
    // not be kept from one frame to the next.
    bool trigger_held;
    std::span<const std::uint8_t> order;
    int (*position_of)(int entry);
    sound_id selection_sound;
};

Rack rack_of(WeaponKind kind)
{
    if (kind == primary)
        return {Primary_weapon,
                delayed_primary_autoselect_weapon_index,
                Next_laser_fire_time,
                Global_laser_firing_count,
                Controls.fire_primary_state != 0,
                PlayerCfg.PrimaryOrder,
                POrderList,
                SOUND_PRIMARY_SELECTED};
    return {Secondary_weapon,
            delayed_secondary_autoselect_weapon_index,
            Next_missile_fire_time,
            Global_missile_firing_count,
            Controls.fire_secondary_state != 0,
            PlayerCfg.SecondaryOrder,
            SOrderList,
            SOUND_SECONDARY_SELECTED};
}

bool has_quad_lasers()
{
    return local_player_has(PLAYER_FLAGS_QUAD_LASERS);
}

// The entry that stands for a weapon in its order list.
int order_entry(int index, WeaponKind kind)
{
    // The kind is tested because a secondary may have the same index as the laser and must pass
    // unchanged.
    return kind == primary && index == LASER_INDEX && has_quad_lasers() ? ORDER_QUAD_LASERS : index;
}

// For entries of an order list, where the laser with and without quad lasers are two weapons.
int player_has_weapon_lasers_not_quads(int entry, WeaponKind kind)
{
    // Just one of the two laser entries can be usable at a time. With quad lasers,
    // ORDER_QUAD_LASERS gets the laser's flags and LASER_INDEX gets 0; without them it is the
    // other way round.
    if (kind == primary && (entry == LASER_INDEX || entry == ORDER_QUAD_LASERS))
        return entry == order_entry(LASER_INDEX, primary) ? player_has_weapon(LASER_INDEX, primary) : 0;
    return player_has_weapon(entry, kind);
}

bool is_usable_entry(int entry, WeaponKind kind)
{
    // The separator is no weapon, so it must be ruled out before it is used as an index.
    return entry != ORDER_SEPARATOR && player_has_weapon_lasers_not_quads(entry, kind) == HAS_ALL_FLAGS;
}

int weapon_flags(bool owned, bool has_energy, bool has_ammo)
{
    // A weapon that is owned and loaded but lacks energy gives 1 + 4 = 5, which is not
    // HAS_ALL_FLAGS.
    return (owned ? HAS_WEAPON_FLAG : 0) | (has_energy ? HAS_ENERGY_FLAG : 0) | (has_ammo ? HAS_AMMO_FLAG : 0);
}

// False for a number that asks for a laser level, with or without quad lasers, other than the player's.
bool laser_variant_matches(int number)
{
    // With four levels, number 7 is variant 2 and matches level 2 without quad lasers; number 10
    // is variant 5 and matches level 1 with them, as 1 + 4. Numbers from 13 up name no variant and
    // match any laser.
    constexpr int LEVELS = MAX_LASER_LEVEL + 1;
    const int variant = number - MAX_PRIMARY_WEAPONS;
    return variant >= 2 * LEVELS || variant == local_player().laser_level + (has_quad_lasers() ? LEVELS : 0);
}

void warn_of_low_vulcan_ammo()
{
    const int ammo = local_player().primary_ammo[VULCAN_INDEX];
    // Silent at 0 and from 83 rounds up; 1 to 40 is critical and 41 to 82 is low.
    if (PlayerCfg.VulcanAmmoWarnings == 0 || ammo == 0 || ammo > VULCAN_AMMO_LOW)
        return;
    HUD_init_message_literal(HUD_MSG_MULTI,
                             ammo <= VULCAN_AMMO_CRITICAL ? "Vulcan ammo critical!" : "Vulcan ammo low.");
    digi_play_sample(SOUND_HUD_NOTICE, FIX_ONE);
}

// Makes the switch without asking whether the weapon is owned or can fire, which is left to the
// callers. Shots still pending and a fusion charge belong to the old weapon and are dropped.
void change_weapon(int index, WeaponKind kind, bool rearm)
{
    const Rack rack = rack_of(kind);
    if (rearm) {
        const int sound = PCSharePig ? SOUND_ALREADY_SELECTED : rack.selection_sound;
        digi_play_sample_once(sound, FIX_ONE);
        if (is_multiplayer())
            multi_send_play_sound(sound, FIX_ONE);
    }
    if (kind == primary) {
        Fusion_charge = 0;
        if (index == VULCAN_INDEX)
            warn_of_low_vulcan_ammo();
    }
    // Without rearm the new weapon has no wait at all, not even what was left of the old one's.
    rack.next_fire_time = rearm ? GameTime64 + REARM_TIME : 0;
    rack.pending_shots = 0;
    rack.selected = index;
}

// Says so on the HUD when the weapon's key must be refused. A primary may be selected without the energy to fire it.
bool refuse_selection(int index, WeaponKind kind)
{
    const char* name = weapon_name(index, kind);
    const int flags = player_has_weapon(index, kind);
    // The order of the tests picks the message, the first that applies. Secondaries need all three
    // flags, whereas a primary with flags 5, short of energy only, falls through to the last
    // branch and is accepted.
    if (PCSharePig && index >= WEAPONS_IN_REDUCED_EDITION)
        HUD_init_message(HUD_MSG_DEFAULT, "%s %s!", name, game_text(TXT_WEAPON_NOT_IN_EDITION));
    else if (kind == secondary && flags != HAS_ALL_FLAGS)
        HUD_init_message(HUD_MSG_DEFAULT, "%s %s%s", game_text(TXT_SECONDARY_NONE_LEFT), name,
                         game_text(TXT_PLURAL_SUFFIX));
    else if ((flags & HAS_WEAPON_FLAG) == 0)
        HUD_init_message(HUD_MSG_DEFAULT, "%s %s!", game_text(TXT_PRIMARY_NOT_OWNED), name);
    else if ((flags & HAS_AMMO_FLAG) == 0)
        HUD_init_message(HUD_MSG_DEFAULT, "%s %s!", game_text(TXT_PRIMARY_NO_AMMO), name);
    else
        return false;
    return true;
}

// Steps through the order list from the selected weapon to the next usable one, and changes
// nothing if there is none.
void cycle_weapon(WeaponKind kind)
{
    const Rack rack = rack_of(kind);
    const int count = static_cast<int>(rack.order.size());
    const int separator = rack.position_of(ORDER_SEPARATOR);
    int position = rack.position_of(order_entry(rack.selected, kind));
    // The wrap keeps cycling above the separator, but only if it starts there and at least two
    // entries stand there. With the separator at 3, position 2 is followed by 0; with it at 1, the
    // whole list is cycled.
    const bool wrap_at_separator = PlayerCfg.CycleAutoselectOnly != 0 && position < separator && separator >= 2;

    // A full round of count steps ends on the starting position, so the selected weapon may be
    // chosen again when it is the only usable one.
    for (int step = 0; step < count; ++step) {
        position = (position + 1) % count;
        if (position == separator && wrap_at_separator)
            position = 0;
        if (is_usable_entry(rack.order[position], kind)) {
            select_weapon(rack.order[position], kind, SELECT_ANNOUNCE | SELECT_REARM);
            return;
        }
    }
}

// back_at_start means that the search began above the separator and came round; list_exhausted
// means that it began below, and that the part above holds nothing usable.
enum class SearchResult { selected, back_at_start, list_exhausted };

// Down the list from the selected weapon as far as the separator, and then once more from the top.
SearchResult select_next_usable(WeaponKind kind)
{
    const Rack rack = rack_of(kind);
    const int separator = rack.position_of(ORDER_SEPARATOR);
    const int start = rack.position_of(order_entry(rack.selected, kind));
    bool restarted = false;
    // With the separator at 4 and a start at 2, it tries 3, 0 and 1 and is back at the start. From
    // 6 it goes straight to the top, tries 0 to 3 and is exhausted on reaching 4 the second time.
    for (int position = start + 1;; ++position) {
        if (position >= separator) {
            if (std::exchange(restarted, true))
                return SearchResult::list_exhausted;
            position = 0;
        }
        if (position == start)
            return SearchResult::back_at_start;
        if (is_usable_entry(rack.order[position], kind)) {
            select_weapon(rack.order[position], kind, SELECT_ANNOUNCE | SELECT_REARM);
            return SearchResult::selected;
        }
    }
}

} // namespace

const char* weapon_name(int index, WeaponKind kind)
{
    return game_text((kind == primary ? TXT_PRIMARY_NAME : TXT_SECONDARY_NAME) + index);
}

int player_has_weapon(int index, WeaponKind kind)
{
    player& pilot = local_player();
    // Writes to the player record although this is a query: with energy below zero, even a weapon
    // that uses none would fail the comparison below.
    pilot.energy = std::max(pilot.energy, 0);

    if (kind == secondary) {
        const weapon_info& info = Weapon_info[Secondary_weapon_to_weapon_info[index]];
        return weapon_flags((pilot.secondary_weapon_flags & weapon_bit(index)) != 0, pilot.energy >= info.energy_usage,
                            pilot.secondary_ammo[index] >= info.ammo_usage);
    }

    // Must come before the table lookups, which have no entry for these numbers. The nested call
    // passes LASER_INDEX and so goes no deeper.
    if (index >= MAX_PRIMARY_WEAPONS)
        return laser_variant_matches(index) ? player_has_weapon(LASER_INDEX, primary) : 0;

    const weapon_info& info = Weapon_info[Primary_weapon_to_weapon_info[index]];
    const fix energy_needed = index == FUSION_INDEX ? FUSION_MINIMUM_ENERGY : info.energy_usage;
    return weapon_flags((pilot.primary_weapon_flags & weapon_bit(index)) != 0, pilot.energy >= energy_needed,
                        pilot.primary_ammo[index] >= info.ammo_usage);
}

void select_weapon(int index, WeaponKind kind, int flags)
{
    // Both laser entries select the same weapon. If the laser is already selected, this entry ends
    // here without sound, message or demo record.
    if (kind == primary && index == ORDER_QUAD_LASERS) {
        if (Primary_weapon == LASER_INDEX)
            return;
        index = LASER_INDEX;
    }
    newdemo_record_player_weapon(kind == secondary, index);

    // Selecting the weapon already in hand plays a sound at most; its firing time, pending shots
    // and fusion charge stay as they are.
    const bool rearm = (flags & SELECT_REARM) != 0;
    if (index != rack_of(kind).selected)
        change_weapon(index, kind, rearm);
    else if (rearm && kind == primary)
        digi_play_sample(SOUND_ALREADY_SELECTED, FIX_ONE);
    else if (rearm)
        digi_play_sample_once(SOUND_ALREADY_SELECTED, FIX_ONE);

    if ((flags & SELECT_ANNOUNCE) != 0)
        HUD_init_message(HUD_MSG_DEFAULT, "%s %s", weapon_name(index, kind), game_text(TXT_WEAPON_SELECTED));
}

void do_weapon_select(int index, WeaponKind kind)
{
    if (refuse_selection(index, kind))
        digi_play_sample(SOUND_WARNING_BEEP, FIX_ONE);
    else
        select_weapon(index, kind, SELECT_ANNOUNCE | SELECT_REARM);
}

void CyclePrimary()
{
    cycle_weapon(primary);
}

void CycleSecondary()
{
    cycle_weapon(secondary);
}

void auto_select_weapon(WeaponKind kind)
{
    // Safe to call at any time: a selected weapon that can fire is kept.
    if (player_has_weapon(rack_of(kind).selected, kind) == HAS_ALL_FLAGS)
        return;
    const SearchResult result = select_next_usable(kind);
    if (result == SearchResult::selected)
        return;

    // A primary must always be selected, so the laser is taken even if it cannot fire. The
    // secondary selection stays on the weapon that cannot fire.
    if (kind == primary) {
        HUD_init_message_literal(HUD_MSG_DEFAULT, game_text(TXT_NO_USABLE_PRIMARY));
        select_weapon(LASER_INDEX, primary, SELECT_REARM);
    } else {
        HUD_init_message_literal(HUD_MSG_DEFAULT, result == SearchResult::back_at_start
                                                      ? "No secondary weapons available!"
                                                      : "No secondary weapons selected!");
    }
}

void select_if_better(int index, WeaponKind kind)
{
    const Rack rack = rack_of(kind);
    const int entry = order_entry(index, kind);
    const int position = rack.position_of(entry);
    // An empty secondary loses to any weapon above the separator, whatever its rank.
    const bool selected_is_empty = kind == secondary && local_player().secondary_ammo[rack.selected] == 0;
    const bool better = selected_is_empty || position < rack.position_of(order_entry(rack.selected, kind));
    // A weapon below the separator is not chosen automatically, even when the selected one is
    // empty.
    if (!better || position > rack.position_of(ORDER_SEPARATOR))
        return;

    // With the trigger free the switch is made at once. With it held, SelectAfterFire puts the
    // switch off; without that setting, NoFireAutoselect drops it altogether, and otherwise it is
    // made in mid-fire.
    if (rack.trigger_held && PlayerCfg.SelectAfterFire != 0) {
        // Of several pickups during one burst the best placed wins: after a choice at position 1,
        // one at 3 is ignored. The test for -1 comes first because position_of ends in Error for
        // an entry that is not listed.
        if (rack.delayed_choice == -1 || position < rack.position_of(rack.delayed_choice))
            rack.delayed_choice = entry;
    } else if (!rack.trigger_held || PlayerCfg.NoFireAutoselect == 0) {
        select_weapon(entry, kind, SELECT_REARM);
    }
}

// The ship may have been lost while the trigger was held: its successor does not own what the choice names.
void delayed_autoselect()
{
    for (const WeaponKind kind : {primary, secondary}) {
        const Rack rack = rack_of(kind);
        if (rack.delayed_choice == -1 || rack.trigger_held)
            continue;
        // Cleared before the check, so that a choice which is no longer usable is forgotten and
        // not tried again each frame.
        const int choice = std::exchange(rack.delayed_choice, -1);
        if (is_usable_entry(choice, kind))
            select_weapon(choice, kind, SELECT_REARM);
    }
}
