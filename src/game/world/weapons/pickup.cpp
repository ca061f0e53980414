/*
 * Gives the local player what a powerup holds. The functions that return bool answer false, and
 * leave the ship unchanged, when the item is already owned or there is no room, so the caller can
 * tell whether anything was taken. grant_primary() and boost() do the shared work for the primary
 * weapons and for energy and shields, while powerup_basic() joins a message, a flash and a score.
 */
#include "game/world/weapons/pickup.h"

#include "engine/util/text_format.h"
#include "game/assets/text.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/state/player_view.h"
#include "game/world/objects/respawn.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

namespace {

void grant_primary(int index, bool announce)
{
    local_player().primary_weapon_flags |= weapon_bit(index);
    select_if_better(index, WeaponKind::primary);
    PALETTE_FLASH_ADD(7, 14, 21);
    if (announce)
        HUD_init_message(HUD_MSG_DEFAULT, "%s!", weapon_name(index, WeaponKind::primary));
}

// Missiles that find no room must not drain out of a multiplayer game.
void account_for_missiles(int index, int taken, int left_over)
{
    const bool concussions = index == CONCUSSION_INDEX && concussions_respawn();
    // With 18 missiles aboard, a limit of 20 and a pack of 4, two are taken and the other two are
    // handed back one by one. Only concussions that respawn are counted, and only those taken.
    if (concussions || index == HOMING_INDEX)
        for (int i = 0; i < left_over; ++i)
            maybe_drop_net_powerup(Secondary_weapon_to_powerup[index]);
    if (concussions)
        RespawningConcussions[Player_num] += taken;
}

bool boost(fix& amount, fix most, text_id name, int red, int green, int blue)
{
    if (amount >= most) {
        HUD_init_message_literal(HUD_MSG_REFUSAL, format_text(game_text(TXT_AT_MAXIMUM), game_text(name)));
        return false;
    }
    // The gain shrinks with the difficulty, from 18 at level 0 to 6 at level 4, and is cut off at
    // the maximum.
    amount = std::min(amount + 18_fix - 3_fix * Difficulty_level, most);
    powerup_basic(red, green, blue, 0, "%s %s %d", game_text(name), game_text(TXT_RAISED_TO), fix_round(amount));
    return true;
}

} // namespace

bool pick_up_primary(int index)
{
    // The laser is never refused here, and grant_primary() then gives no message for it.
    if (index != LASER_INDEX && (local_player().primary_weapon_flags & weapon_bit(index)) != 0) {
        HUD_init_message(HUD_MSG_REFUSAL, "%s %s!", game_text(TXT_PRIMARY_ALREADY_OWNED),
                         weapon_name(index, WeaponKind::primary));
        return false;
    }
    grant_primary(index, index != LASER_INDEX);
    return true;
}

bool pick_up_quads()
{
    grant_primary(LASER_INDEX, true);
    return true;
}

bool pick_up_secondary(int index, int count)
{
    player& pilot = local_player();
    const char* name = weapon_name(index, WeaponKind::secondary);
    const int had = pilot.secondary_ammo[index];
    if (had >= Secondary_ammo_max[index]) {
        HUD_init_message(HUD_MSG_REFUSAL, "%s %i %ss!", game_text(TXT_ALREADY_CARRYING), had, name);
        return false;
    }

    const int taken = std::min(count, Secondary_ammo_max[index] - had);
    pilot.secondary_weapon_flags |= weapon_bit(index);
    pilot.secondary_ammo[index] = had + taken;
    account_for_missiles(index, taken, count - taken);
    // A switch is considered only when there were none aboard, so topping up leaves the pilot's
    // selection alone.
    if (had == 0)
        select_if_better(index, WeaponKind::secondary);

    if (taken == 1) {
        PALETTE_FLASH_ADD(10, 10, 10);
        HUD_init_message(HUD_MSG_DEFAULT, "%s!", name);
    } else {
        PALETTE_FLASH_ADD(15, 15, 15);
        HUD_init_message(HUD_MSG_DEFAULT, "%d %s%s", taken, name, game_text(TXT_PLURAL_SUFFIX));
    }
    return true;
}

bool pick_up_ammo(int primary_index, int amount)
{
    player& pilot = local_player();
    const int had = pilot.primary_ammo[primary_index];
    const int room = Primary_ammo_max[primary_index] - had;
    // Refused without a message; pick_up_vulcan_ammo() shows its own.
    if (room <= 0)
        return false;

    pilot.primary_ammo[primary_index] = had + std::min(amount, room);
    // Ammunition makes a weapon usable only if it was owned but empty, so only then is a switch
    // considered.
    if (had == 0 && (pilot.primary_weapon_flags & weapon_bit(primary_index)) != 0)
        select_if_better(primary_index, WeaponKind::primary);
    return true;
}

bool pick_up_vulcan_ammo()
{
    if (!pick_up_ammo(VULCAN_INDEX, VULCAN_BOX_ROUNDS)) {
        HUD_init_message(HUD_MSG_REFUSAL, "%s %d %s!", game_text(TXT_ALREADY_CARRYING),
                         vulcan_rounds_shown(VULCAN_AMMO_MAX), game_text(TXT_VULCAN_ROUNDS));
        return false;
    }
    powerup_basic(7, 14, 21, 0, "%s!", game_text(TXT_VULCAN_AMMO));
    return true;
}

bool pick_up_energy()
{
    return boost(local_player().energy, MAX_ENERGY, TXT_ENERGY, 15, 15, 7);
}

bool pick_up_shields()
{
    return boost(local_player().shields, MAX_SHIELDS, TXT_SHIELD, 0, 0, 15);
}

void powerup_basic(int red, int green, int blue, int points, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const auto message = FormattedText::vformat(format, arguments);
    va_end(arguments);

    // The text is already formatted, so it goes to the literal version; a percent sign in it must
    // not be read as a format again.
    HUD_init_message_literal(HUD_MSG_DEFAULT, message);
    PALETTE_FLASH_ADD(red, green, blue);
    add_points_to_score(points);
}

void do_full_arsenal_powerup(int secondary_count)
{
    constexpr int ROUNDS = 200;
    powerup_basic(30, 0, 30, 1, "FULL ARSENAL!");

    player& pilot = local_player();
    pilot.primary_weapon_flags = pilot.secondary_weapon_flags = 0xFF;
    pilot.primary_ammo.fill(ROUNDS);
    pilot.secondary_ammo.fill(secondary_count);
    // Comes after the fill, which it overrides for these two. The division drops the remainder: a
    // count of 20 leaves 4 of each, and one below 5 leaves none.
    pilot.secondary_ammo[SMART_INDEX] = pilot.secondary_ammo[MEGA_INDEX] = secondary_count / 5;

    // Takes the old level and the new one, so it must run before laser_level is overwritten.
    newdemo_record_laser_level(pilot.laser_level, MAX_LASER_LEVEL);
    pilot.laser_level = MAX_LASER_LEVEL;
    pilot.flags |= PLAYER_FLAGS_QUAD_LASERS;
    pilot.energy = MAX_ENERGY;
    pilot.shields = MAX_SHIELDS;
    // Comes last, when the new laser level and the quad flag are in place.
    update_laser_weapon_info();
}
