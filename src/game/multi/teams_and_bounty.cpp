/*
 * Applies the teams and the bounty target, whether chosen here or received. Changes pass through
 * multi_set_teams and multi_new_bounty_target, which ignore a value that is already set, so
 * repeated messages do not repaint or announce again. The regular update is the exception: it
 * stores the target silently.
 */
#include "game/multi/teams_and_bounty.h"

#include "engine/fixmath/random.h"
#include "engine/graphics/text.h"
#include "game/assets/sound_ids.h"
#include "game/hud/player_colors.h"
#include "game/multi/outgoing.h"
#include "game/multi/players.h"
#include "game/multi/receivers.h"
#include "game/multi/ships.h"
#include "game/ports/hud.h"
#include "game/state/net_scores.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>

bool multi_decides_bounty()
{
    return game_mode_has(GM_BOUNTY) && multi_i_am_master();
}

void multi_new_bounty_target(int player_num)
{
    if (player_num == Bounty_target)
        return;
    Bounty_target = player_num;
    HUD_init_message(HUD_MSG_MULTI, "%c%c%s is the new target!", FONT_CC_COLOR,
                     player_palette_color(Netgame.players[player_num].shipcolor), Players[player_num].callsign.c_str());
    digi_play_sample(SOUND_SIREN, 3_fix);
}

void multi_draw_bounty_target(int except_player)
{
    // A player who is not connected cannot be the target. If nobody is left to choose from, the
    // old target stays.
    PerPlayer<bool> eligible{};
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num)
        eligible[player_num] = player_num != except_player && is_connected(player_num);
    if (std::ranges::count(eligible, true) == 0)
        return;

    int target = 0;
    // Draws again until an eligible player comes up, which gives each the same chance. The check
    // above is needed, as the loop would never end without one.
    do
        target = d_rand() % MAX_PLAYERS;
    while (!eligible[target]);
    multi_new_bounty_target(target);
}

void multi_send_bounty()
{
    if (!multi_decides_bounty())
        return;
    OutgoingMessage message(MULTI_BOUNTY);
    message.u8(Bounty_target);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_bounty(int, ByteReader in)
{
    if (const int target = in.u8(); target < MAX_PLAYERS)
        multi_new_bounty_target(target);
}

void multi_set_teams(int team_vector)
{
    if (team_vector == Netgame.team_vector)
        return;
    Netgame.team_vector = static_cast<std::uint8_t>(team_vector);
    multi_reset_ship_textures();
    reset_cockpit();
}

void multi_send_gmode_update()
{
    if (!multi_i_am_master() || !game_mode_has(GM_TEAM | GM_BOUNTY))
        return;
    OutgoingMessage message(MULTI_GMODE_UPDATE);
    message.u8(Netgame.team_vector);
    message.u8(Bounty_target);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_gmode_update(int, ByteReader in)
{
    const int team_vector = in.u8();
    const int target = in.u8();
    // Checked before anything is applied, so a target out of range discards the team change too.
    if (target >= MAX_PLAYERS)
        return;
    if (game_mode_has(GM_TEAM))
        multi_set_teams(team_vector);
    if (game_mode_has(GM_BOUNTY))
        Bounty_target = target;
}

// True if a hit by the attacker should not count. It compares the attacker with the local player,
// so it answers for this machine's ship only.
bool multi_maybe_disable_friendly_fire(const object* attacker)
{
    if (!game_mode_has(GM_NETWORK) || !Netgame.NoFriendlyFire || attacker == nullptr || attacker->type != OBJ_PLAYER)
        return false;
    return game_mode_has(GM_MULTI_COOP) || (game_mode_has(GM_TEAM) && get_team(attacker->id) == get_team(Player_num));
}
