/*
 * Decides what happens when the local player touches a powerup, and keeps the powerups that lie
 * about animated until they expire. do_powerup hands the object to take_powerup, which picks a
 * handler by id; the handler changes the player record, often through the functions of pickup.h,
 * and answers whether the powerup is used up. That answer goes back to the caller, so a handler
 * may give the player something and still answer false to leave the object in the mine.
 * do_powerup_frame works apart from this path, on the object's clip and lifeleft.
 */
#include "game/world/weapons/powerup.h"

#include "engine/util/bounds.h"
#include "engine/util/text_format.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/text.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/object.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/weapons/pickup.h"
#include "game/world/weapons/weapon.h"

namespace {

constexpr fix VANISHING_FLASH_SIZE = 3.5_fix;

// The host's LowVulcan rule: a cannon brings one box of rounds, whatever it held.
bool vulcan_is_rationed()
{
    // The setting counts in competitive games only; in others it is ignored.
    return is_competitive() && Netgame.LowVulcan != 0;
}

void play_pickup_sound(int id)
{
    const int sound = Powerup_info[id].hit_sound;
    // A negative hit_sound means no sound, and then nothing is sent to the other players either.
    if (sound < 0)
        return;
    if (is_multiplayer())
        multi_send_play_sound(sound, FIX_ONE);
    digi_play_sample(sound, FIX_ONE);
}

// A weapon that the player has already is left for the others, or else is worth some energy.
bool take_spare_weapon()
{
    // The game mode is tested first, so that a powerup which stays in a multiplayer game gives no
    // energy.
    return !is_multiplayer() && pick_up_energy();
}

bool take_extra_life()
{
    ++local_player().lives;
    // The text is passed as an argument of "%s", so that a percent sign in it is not read as a
    // format.
    powerup_basic(15, 15, 15, 0, "%s", format_text(game_text(TXT_EXTRA_LIFE)).c_str());
    return true;
}

bool take_laser()
{
    std::uint8_t& level = local_player().laser_level;
    // Also pulls a level that is somehow above the maximum back to it.
    if (level >= MAX_LASER_LEVEL) {
        level = MAX_LASER_LEVEL;
        HUD_init_message_literal(HUD_MSG_REFUSAL, format_text(game_text(TXT_AT_MAXIMUM), game_text(TXT_LASER)));
        return take_spare_weapon();
    }
    // Recorded before the increment, while the old level is still at hand. Levels count from zero
    // but are shown from one: a step from 0 to 1 is recorded as 0 and 1 and announced as 2.
    newdemo_record_laser_level(level, level + 1);
    ++level;
    powerup_basic(10, 0, 10, 0, "%s %s %d", game_text(TXT_LASER), game_text(TXT_RAISED_TO), level + 1);
    update_laser_weapon_info();
    return pick_up_primary(LASER_INDEX);
}

bool take_quad_lasers()
{
    if (local_player_has(PLAYER_FLAGS_QUAD_LASERS)) {
        HUD_init_message(HUD_MSG_REFUSAL, "%s %s!", game_text(TXT_ALREADY_CARRYING), game_text(TXT_QUAD_LASERS));
        return take_spare_weapon();
    }
    local_player().flags |= PLAYER_FLAGS_QUAD_LASERS;
    powerup_basic(15, 15, 7, 0, "%s!", game_text(TXT_QUAD_LASERS));
    update_laser_weapon_info();
    return pick_up_quads();
}

bool take_vulcan_cannon(int rounds)
{
    // With the cannon already owned, its rounds are not counted: in single player it is worth what
    // an ammunition box is, and in multiplayer it stays.
    if (!pick_up_primary(VULCAN_INDEX))
        return !is_multiplayer() && pick_up_vulcan_ammo();
    // Zero is passed under rationing because vulcan_cannon_rounds takes the larger of two numbers:
    // a cannon holding 300 rounds would otherwise bring 300 and not 98.
    pick_up_ammo(VULCAN_INDEX, vulcan_cannon_rounds(vulcan_is_rationed() ? 0 : rounds));
    return true;
}

// In a multiplayer game the key stays, for the other players.
bool take_key(powerup_id id, player_flags key, text_id colour, int red, int green, int blue)
{
    if (local_player_has(key))
        return false;
    // Played here because a multiplayer game answers false below, and do_powerup plays nothing for
    // a powerup that stays.
    play_pickup_sound(id);
    local_player().flags |= key;
    powerup_basic(red, green, blue, 0, "%s %s", game_text(colour), game_text(TXT_KEY_TAKEN));
    return !is_multiplayer();
}

// Starts the cloak or the invulnerability by setting its start time and its flag. While the effect
// lasts a second one is refused and the start time stays, so it cannot be prolonged.
bool start_timed_effect(player_flags effect, fix64& start_time, text_id state_name)
{
    if (local_player_has(effect)) {
        HUD_init_message(HUD_MSG_REFUSAL, "%s %s!", game_text(TXT_ALREADY_IN_STATE), game_text(state_name));
        return false;
    }
    start_time = GameTime64;
    local_player().flags |= effect;
    return true;
}

bool take_cloak()
{
    if (!start_timed_effect(PLAYER_FLAGS_CLOAKED, local_player().cloak_time, TXT_CLOAKED))
        return false;
    ai_do_cloak_stuff();
    // Reached only when the cloak has just begun, so a refused one is not sent to the other
    // players.
    if (is_multiplayer())
        multi_send_cloak();
    powerup_basic(-10, -10, -10, 0, "%s!", game_text(TXT_CLOAK_TAKEN));
    return true;
}

bool take_invulnerability()
{
    if (!start_timed_effect(PLAYER_FLAGS_INVULNERABLE, local_player().invulnerable_time, TXT_INVULNERABLE))
        return false;
    powerup_basic(7, 14, 21, 0, "%s!", game_text(TXT_INVULNERABILITY));
    return true;
}

bool take_powerup(const object& powerup)
{
    // clang-format off
    switch (powerup.id) {
    case POW_EXTRA_LIFE:      return take_extra_life();
    case POW_ENERGY:          return pick_up_energy();
    case POW_SHIELD_BOOST:    return pick_up_shields();
    case POW_KEY_BLUE:        return take_key(POW_KEY_BLUE, PLAYER_FLAGS_BLUE_KEY, TXT_BLUE, 0, 0, 15);
    case POW_KEY_RED:         return take_key(POW_KEY_RED, PLAYER_FLAGS_RED_KEY, TXT_RED, 15, 0, 0);
    case POW_KEY_GOLD:        return take_key(POW_KEY_GOLD, PLAYER_FLAGS_GOLD_KEY, TXT_GOLD, 15, 15, 7);
    case POW_LASER:           return take_laser();
    case POW_QUAD_LASER:      return take_quad_lasers();
    case POW_VULCAN:          return take_vulcan_cannon(powerup.powerup_info.count);
    case POW_VULCAN_AMMO:     return pick_up_vulcan_ammo();
    // The spare is tried only when pick_up_primary refuses, so a new weapon does not bring energy
    // as well.
    case POW_SPREADFIRE:      return pick_up_primary(SPREADFIRE_INDEX) || take_spare_weapon();
    case POW_PLASMA:          return pick_up_primary(PLASMA_INDEX) || take_spare_weapon();
    case POW_FUSION:          return pick_up_primary(FUSION_INDEX) || take_spare_weapon();
    case POW_CONCUSSION_1:    return pick_up_secondary(CONCUSSION_INDEX, 1);
    case POW_CONCUSSION_4:    return pick_up_secondary(CONCUSSION_INDEX, PACK_SIZE);
    case POW_HOMING_1:        return pick_up_secondary(HOMING_INDEX, 1);
    case POW_HOMING_4:        return pick_up_secondary(HOMING_INDEX, PACK_SIZE);
    case POW_PROXIMITY:       return pick_up_secondary(PROXIMITY_INDEX, PACK_SIZE);
    case POW_SMART:           return pick_up_secondary(SMART_INDEX, 1);
    case POW_MEGA:            return pick_up_secondary(MEGA_INDEX, 1);
    case POW_CLOAK:           return take_cloak();
    case POW_INVULNERABILITY: return take_invulnerability();
    // An id without a handler stays where it is.
    default:                  return false;
    }
    // clang-format on
}

// Counts frametime down and steps one frame for each time it falls below zero, so a long game
// frame may step several. With 0.02 left, 0.05 elapsed and 0.04 per frame it goes to -0.03, steps
// once and stands at 0.01.
void animate(vclip_info& state)
{
    // A frame_time of zero or less would keep the loop below from ending.
    if (!is_index_of(state.vclip_num, Vclip) || Vclip[state.vclip_num].frame_time <= 0)
        return;
    const vclip& clip = Vclip[state.vclip_num];
    for (state.frametime -= FrameTime; state.frametime < 0; state.frametime += clip.frame_time)
        if (++state.framenum >= clip.num_frames)
            state.framenum = 0;
}

} // namespace

bool concussions_respawn()
{
    return is_multiplayer() && Netgame.RespawnConcs != 0;
}

int vulcan_cannon_rounds(int carried)
{
    // A cannon holding 50 rounds comes with 196, or with 98 under rationing; one holding 300 comes
    // with 300 under either rule, unless the caller passes 0.
    return std::max(carried, vulcan_is_rationed() ? VULCAN_BOX_ROUNDS : VULCAN_CANNON_ROUNDS);
}

bool do_powerup(const object& powerup)
{
    // take_powerup must stand last: it changes the player, which must not happen to one who is
    // dead, a ghost or below zero shields.
    if (Player_is_dead || ConsoleObject->type == OBJ_GHOST || local_player().shields < 0 || !take_powerup(powerup))
        return false;
    play_pickup_sound(powerup.id);
    return true;
}

void do_powerup_frame(object& powerup)
{
    animate(powerup.vclip_info);
    if (powerup.lifeleft > 0)
        return;

    // The sound is linked to the powerup's object number, so the object must still be in its place
    // when this runs.
    object_create_explosion(powerup.segnum, powerup.pos, VANISHING_FLASH_SIZE, VCLIP_POWERUP_FLASH);
    if (const int sound = Vclip[VCLIP_POWERUP_FLASH].sound_num; sound >= 0)
        digi_link_sound_to_object(sound, object_number(powerup), false, FIX_ONE);
}
