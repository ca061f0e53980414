// The multiplayer share of the game frame, and the level sequence's way to the UDP layer.
#include "engine/platform/timer.h"
#include "game/multi/chat.h"
#include "game/multi/outgoing.h"
#include "game/multi/players.h"
#include "game/multi/robot_control.h"
#include "game/multi/standings.h"
#include "game/multi/teams_and_bounty.h"
#include "game/ports/multi.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/state/game_window.h"

#include <utility>

namespace {

constexpr fix GMODE_UPDATE_INTERVAL = 2_fix;

int last_heartbeat_second = 0;
fix64 last_gmode_update = 0; // on the program clock

// The connected player with the lowest number keeps the time, so that one machine sends the
// heartbeat and not all of them. If player 0 leaves, player 1 takes over.
bool keeps_the_time()
{
    for (int player_num = 0; player_num < N_players; ++player_num)
        if (is_connected(player_num))
            return player_num == Player_num;
    return false;
}

void send_heartbeat_when_due()
{
    // Many frames fall into the same whole second; remembering the last one sent limits the
    // heartbeat to one a second.
    const int second = fix_to_int(ThisLevelTime);
    if (game_mode_has(GM_NETWORK) && Netgame.PlayTimeAllowed != 0 && second != last_heartbeat_second &&
        keeps_the_time()) {
        multi_send_heartbeat();
        last_heartbeat_second = second;
    }
}

void send_gmode_update_when_due()
{
    if (multi_i_am_master() && timer_query() - last_gmode_update >= GMODE_UPDATE_INTERVAL) {
        multi_send_gmode_update();
        last_gmode_update = timer_query();
    }
}

} // namespace

void multi_do_frame()
{
    // A demo being played back has nobody to send to, even when its game mode is a multiplayer
    // one.
    if (!is_multiplayer() || Newdemo_state == ND_STATE_PLAYBACK)
        return;

    send_heartbeat_when_due();
    send_gmode_update_when_due();
    multi_send_message();
    if (game_mode_has(GM_MULTI_ROBOTS))
        multi_check_robot_timeout();
    multi_do_protocol_frame(false, true);

    // Looked at after the protocol frame, so that a request raised there takes effect in the same
    // frame. The exchange clears it, and one request closes the window once.
    if (std::exchange(multi_quit_game, false))
        window_close(Game_wind);
}

void multi_do_protocol_frame(bool force, bool listen)
{
    if (multi_is_on_network())
        net_udp_do_frame(force, listen);
}

bool multi_level_sync()
{
    return net_udp_level_sync();
}

// The result is the same in every case; what the UDP layer reports comes back through secret_exit.
bool multi_endlevel(bool& secret_exit)
{
    secret_exit = net_udp_endlevel();
    return true;
}
