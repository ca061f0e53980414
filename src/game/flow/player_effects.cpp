/*
 * Compares the times kept in the player records with GameTime64 to end cloaks and invulnerability,
 * fades the screen flash by the length of the frame, and acts on the request to show a new ship. A
 * new ship in a network game may get a short invulnerability. That sets FakingInvul, which
 * do_invulnerable_stuff later reads to end the protection without a sound or a dropped powerup.
 * The flash lives in three shared palette values, of which one saved copy is kept.
 */
#include "game/flow/player_effects.h"

#include "engine/fixmath/random.h"
#include "engine/graphics/palette.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/sound_ids.h"
#include "game/ports/demo.h"
#include "game/ports/multi.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/state/player_view.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object.h"
#include "game/world/objects/respawn.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix FLASH_STEP_TIME = FIX_ONE / 16; // the flash fades by one unit in this time
constexpr fix SHORT_SPAWN_PROTECTION = 0.5_fix;
constexpr fix LONG_SPAWN_PROTECTION = 3_fix;

int Redsave = 0;
int Greensave = 0;
int Bluesave = 0;

// The invulnerability comes with a new ship, and not from a powerup that must go back into the mine.
bool FakingInvul = false;

void announce_expiry(sound_id sound, powerup_id powerup)
{
    digi_play_sample(sound, FIX_ONE);
    if (is_multiplayer())
        multi_send_play_sound(sound, FIX_ONE);
    maybe_drop_net_powerup(powerup);
}

// The number of units to fade in this frame. A frame of 1/8 second takes 2 units. One of 1/64
// second is a quarter of a step, so it takes 1 unit about one time in four, and otherwise none.
int flash_decay_step()
{
    if (FrameTime >= FLASH_STEP_TIME)
        return FrameTime / FLASH_STEP_TIME;
    // Shorter frames take a whole step now and then, at the same average rate.
    return d_rand() < FrameTime * ((D_RAND_MAX + 1) / FLASH_STEP_TIME) ? 1 : 0;
}

void protect_new_ship(fix duration)
{
    local_player().flags |= PLAYER_FLAGS_INVULNERABLE;
    // The start is set back in time, so that the usual expiry test ends the protection after
    // `duration`. For 3 seconds, the start plus INVULNERABLE_TIME_MAX comes to GameTime64 plus 3
    // seconds.
    local_player().invulnerable_time = GameTime64 - (INVULNERABLE_TIME_MAX - duration);
    FakingInvul = true;
}

void powerup_grab_cheat(object& ship, object& powerup)
{
    // Reach is twice the sum of the two radii: sizes of 3 and 5 give less than 16 units. A powerup
    // already marked as dead is passed over, so that it is not collected twice.
    const bool in_reach = vm_vec_dist_quick(powerup.pos, ship.pos) < 2 * (powerup.size + ship.size);
    if (in_reach && !(powerup.flags & OF_SHOULD_BE_DEAD))
        collide_player_and_powerup(ship, powerup);
}

} // namespace

void do_cloak_stuff()
{
    // Cloaks run out here for all players, but only the local player's is announced and sent to
    // the others.
    for (int pnum = 0; pnum < N_players; ++pnum) {
        player& p = Players[pnum];
        if (!(p.flags & PLAYER_FLAGS_CLOAKED) || p.cloak_time + CLOAK_TIME_MAX >= GameTime64)
            continue;
        p.flags &= ~PLAYER_FLAGS_CLOAKED;
        if (pnum != Player_num)
            continue;
        announce_expiry(SOUND_CLOAK_OFF, POW_CLOAK);
        if (is_multiplayer() && Newdemo_state != ND_STATE_PLAYBACK)
            multi_send_decloak();
    }
}

void do_invulnerable_stuff()
{
    player& me = local_player();
    if (!(me.flags & PLAYER_FLAGS_INVULNERABLE) || me.invulnerable_time + INVULNERABLE_TIME_MAX >= GameTime64)
        return;
    me.flags &= ~PLAYER_FLAGS_INVULNERABLE;
    // The exchange stands first so that the mark is cleared in demo playback too. Left set, it
    // would silence the end of a later, real invulnerability.
    if (!std::exchange(FakingInvul, false) && Newdemo_state != ND_STATE_PLAYBACK)
        announce_expiry(SOUND_INVULNERABILITY_OFF, POW_INVULNERABILITY);
}

void diminish_palette_towards_normal()
{
    const int step = flash_decay_step();
    // Each value moves toward zero and never past it. With a step of 2, 5 becomes 3 and -1 becomes
    // 0. A step of 0 changes nothing.
    for (int* add : {&PaletteRedAdd, &PaletteGreenAdd, &PaletteBlueAdd})
        *add -= std::clamp(*add, -step, step);

    if (PaletteRedAdd != 0 || PaletteGreenAdd != 0 || PaletteBlueAdd != 0)
        newdemo_record_palette_effect(PaletteRedAdd, PaletteGreenAdd, PaletteBlueAdd);
    gr_palette_step_up(PaletteRedAdd, PaletteGreenAdd, PaletteBlueAdd);
}

// There is room for one flash, so a second save replaces the first.
void palette_save()
{
    Redsave = PaletteRedAdd;
    Greensave = PaletteGreenAdd;
    Bluesave = PaletteBlueAdd;
}

void palette_restore()
{
    PaletteRedAdd = Redsave;
    PaletteGreenAdd = Greensave;
    PaletteBlueAdd = Bluesave;
    gr_palette_step_up(PaletteRedAdd, PaletteGreenAdd, PaletteBlueAdd);
}

void create_player_appearance_effect(const object& ship)
{
    // From inside the ship, the effect would not be seen where the ship is.
    const vms_vector pos =
        &ship == Viewer ? vm_vec_scale_add(ship.pos, ship.orient.fvec, fixmul(ship.size, 0.9_fix)) : ship.pos;
    object* effect = object_create_explosion(ship.segnum, pos, ship.size, VCLIP_SHIP_APPEARS);
    // Without an effect object there is nothing to turn or to attach the sound to.
    if (effect == nullptr)
        return;
    effect->orient = ship.orient;
    if (const int sound = Vclip[VCLIP_SHIP_APPEARS].sound_num; sound != -1)
        digi_link_sound_to_object(sound, object_number(*effect), false, FIX_ONE);
}

void do_appearance_frame()
{
    // Reading the request also clears it, so each request gives one effect.
    if (!std::exchange(Do_appearance_effect, false))
        return;
    create_player_appearance_effect(*ConsoleObject);
    if (!is_multiplayer())
        return;
    if (Netgame.SpawnStyle == SPAWN_STYLE_SHORT_INVUL)
        protect_new_ship(SHORT_SPAWN_PROTECTION);
    else if (Netgame.SpawnStyle == SPAWN_STYLE_LONG_INVUL)
        protect_new_ship(LONG_SPAWN_PROTECTION);
}

void powerup_grab_cheat_all()
{
    object& ship = *ConsoleObject;
    // Only the ship's own segment is searched. A powerup across its border is not taken here,
    // however near it is.
    for (int objnum = Segments[ship.segnum].objects; objnum != -1; objnum = Objects[objnum].next) {
        if (Objects[objnum].type == OBJ_POWERUP)
            powerup_grab_cheat(ship, Objects[objnum]);
    }
}
