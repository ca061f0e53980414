/*
 * Starts a multiplayer game from a clean slate, takes out players who leave, and brings this
 * machine out when the game ends. A quit message leads through multi_do_quit to
 * multi_disconnect_player, which clears the player's place and, if that was the host, goes on to
 * multi_abandon_game. This in turn calls multi_leave_game when a level is being played.
 * Network_status and the connected state decide how much each step does, so both are changed only
 * after the code that reads them has run.
 */
#include "game/multi/players.h"

#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/multi/chat.h"
#include "game/multi/kill_matrix.h"
#include "game/multi/outgoing.h"
#include "game/multi/powerup_caps.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/multi/standings.h"
#include "game/multi/teams_and_bounty.h"
#include "game/persist/statistics_file.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/chat.h"
#include "game/state/cheats.h"
#include "game/state/net_powerups.h"
#include "game/state/net_scores.h"
#include "game/ui/newmenu.h"
#include "game/world/objects/death.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>
#include <utility>

namespace {

void leave_equipment_behind()
{
    // The order matters: the caps take away what the mine has no room for, and only then is the
    // rest dropped.
    Net_create_loc = 0;
    multi_send_position(Objects[local_player().objnum]);
    multi_powcap_cap_objects();
    // A ship that has already dropped its things, by dying for instance, does not drop them a
    // second time.
    if (!std::exchange(Player_eggs_dropped, true))
        drop_player_eggs(*ConsoleObject);
    multi_send_player_explode(ShipLoss::left_game);
}

// One who was never heard from in the level was never shown either, and goes without a word.
void take_out_of_play(int player_num)
{
    if (!Unheard_players[player_num])
        announce_player(player_num, game_text(TXT_PLAYER_LEFT));
    multi_sending_message[player_num] = false;
    // Only a running level has a ship to turn into a ghost and robots to set free.
    if (Network_status == NETSTAT_PLAYING) {
        multi_make_player_ghost(player_num);
        multi_strip_robots(player_num);
    }
    newdemo_record_multi_disconnect(player_num);
    // Only the machine that decides the bounty draws again. It sends the result, so that the
    // others do not pick for themselves.
    if (multi_decides_bounty() && player_num == Bounty_target) {
        multi_draw_bounty_target(player_num);
        multi_send_bounty();
    }
}

} // namespace

int count_connected_players()
{
    int count = 0;
    for (int player_num = 0; player_num < N_players; ++player_num)
        count += is_connected(player_num);
    return count;
}

void announce_player(int player_num, const char* news)
{
    digi_play_sample(SOUND_HUD_NOTICE, FIX_ONE);
    HUD_init_message(HUD_MSG_MULTI, "%s %s", Players[player_num].callsign.c_str(), news);
}

// Moves the local player to another number and takes the callsign along. The copy comes first,
// because the old number is lost once Player_num changes. With a negative Player_num there is no
// old entry to copy from.
void change_playernum_to(int player_num)
{
    if (Player_num >= 0)
        Players[player_num].callsign = local_player().callsign;
    Player_num = player_num;
}

void multi_new_game()
{
    // Goes through all the places, not just the first N_players, so that nobody from an earlier
    // game still counts as connected.
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        init_player_stats_game(player_num);
        Players[player_num].connected = CONNECT_DISCONNECTED;
    }
    multi_reset_standings();
    multi_reset_chat();
    multi_empty_robot_slots();
    multi_powcap_clear();
    multi_forget_removals();
    game_disable_cheats();
    imulti_new_game = true;
    multi_quit_game = false;
    multi_received_objects = false;
}

void multi_do_death()
{
    if (is_competitive())
        local_player().flags |= PLAYER_FLAGS_ALL_KEYS;
}

void multi_endlevel_score()
{
    // The game's frames go on behind the scores: they run the countdown, and notice when the host has gone.
    const bool was_hidden = window_exists(Game_wind) && !window_is_visible(Game_wind);
    if (was_hidden)
        window_set_visible(Game_wind, true);

    const bool network = game_mode_has(GM_NETWORK);
    const player_connected state = local_player().connected;
    // While the scores are up the player counts as being in the end menu, except one who died in
    // the mine, who stays marked so. The state from before is put back once kmatrix_view returns.
    if (network && state != CONNECT_DIED_IN_MINE)
        local_player().connected = CONNECT_END_MENU;
    // From here on the status is no longer NETSTAT_PLAYING, so a host lost during the scores makes
    // multi_abandon_game show its box without calling multi_leave_game.
    Network_status = NETSTAT_ENDLEVEL;
    kmatrix_view(network);
    if (network)
        local_player().connected = state;

    // Keys are not carried from one cooperative level into the next. The limit keeps the span
    // inside Players even if max_players is larger.
    if (game_mode_has(GM_MULTI_COOP))
        for (player& pilot : std::span(Players).first(std::min<int>(Netgame.max_players, MAX_PLAYERS)))
            pilot.flags &= ~PLAYER_FLAGS_ALL_KEYS;
    multi_reset_kill_goal_counts();
    multi_powcap_clear();
    if (was_hidden)
        window_set_visible(Game_wind, false);
}

void multi_leave_game()
{
    // Neither a handicap nor a half-typed line outlasts the game, however it ended.
    StartingShields = INITIAL_SHIELDS;
    multi_reset_chat();
    if (!is_multiplayer() || Newdemo_state == ND_STATE_PLAYBACK)
        return;

    const bool network = game_mode_has(GM_NETWORK);
    // Must come before MULTI_QUIT: on that message the receivers disconnect this player, and the
    // ship and its equipment have to be dealt with first.
    if (network)
        leave_equipment_behind();
    multi_send_data(OutgoingMessage(MULTI_QUIT), SendPriority::reliable);
    if (network)
        net_udp_leave_game();
    plyr_save_stats();
}

void multi_do_quit(int sender, ByteReader)
{
    multi_disconnect_player(sender);
}

void multi_disconnect_player(int player_num)
{
    // A player can be reported gone more than once, by a quit message and by other callers. Every
    // report after the first ends here.
    if (!game_mode_has(GM_NETWORK) || !is_connected(player_num))
        return;

    // Runs before the state is overwritten. Somebody who was connected but not playing goes
    // without a notice and without the clearing up in the level.
    if (Players[player_num].connected == CONNECT_PLAYING)
        take_out_of_play(player_num);
    Players[player_num].connected = Netgame.players[player_num].connected = CONNECT_DISCONNECTED;
    PKilledFlags[player_num] = true;
    net_udp_disconnect_player(player_num);

    // The player is already marked as disconnected, so a count of one means that only this
    // machine's player is left.
    if (player_num == multi_who_is_master())
        multi_abandon_game("Host left the game!");
    else if (count_connected_players() == 1)
        HUD_init_message_literal(HUD_MSG_MULTI, "You are the only person remaining in this netgame");
}

void multi_abandon_game(std::string_view reason)
{
    // Leaving looks at the network once more, and may find a second reason.
    if (std::exchange(multi_quit_game, true))
        return;
    // With the flag set above, a second call made while leaving returns at once, and only the
    // first reason is shown.
    if (Network_status == NETSTAT_PLAYING)
        multi_leave_game();
    else if (Network_status == NETSTAT_WAITING)
        Network_status = NETSTAT_MENU; // or the wait would go on asking to join from behind the box

    window_set_visible(Game_wind, false);
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, reason);
    window_set_visible(Game_wind, true);

    game_leave_menus();
    multi_reset_stuff();
}

void multi_reset_stuff()
{
    dead_player_end();
    local_player().homing_object_dist = NO_HOMING_THREAT;
    reset_rear_view();
}
