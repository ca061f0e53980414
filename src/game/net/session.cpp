/*
 * Prepares one attempt to host or join, and decides whose packets count during it. net_udp_init
 * clears what the last game left, then draws the token and copies it into this machine's request.
 * The checks on senders build on one another: may_speak_for asks counts_from about the player and
 * is_from_player about the address. Sending goes over the game socket to addresses from
 * Netgame.players, with the recipients chosen by their state in Players.
 */
#include "game/net/session.h"

#include "engine/os/secure_random.h"
#include "engine/os/udp.h"
#include "engine/util/error.h"
#include "engine/util/log.h"
#include "game/assets/text.h"
#include "game/multi/players.h"
#include "game/net/game_data.h"
#include "game/net/join_pings.h"
#include "game/net/late_join.h"
#include "game/net/lobby.h"
#include "game/net/object_transfer.h"
#include "game/net/peer_links.h"
#include "game/net/positions.h"
#include "game/net/reliable_queue.h"
#include "game/net/roster.h"
#include "game/net/sockets.h"
#include "game/net/standings.h"
#include "game/net/tracker.h"
#include "game/net/waiting_joiners.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/state/player_config.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"

namespace {

udp_sequence_packet own_request()
{
    // The token is left out here, since net_udp_init draws it only later.
    udp_sequence_packet request;
    request.callsign = local_player().callsign;
    request.rank = static_cast<std::uint8_t>(GetMyNetRanking());
    request.shipcolor = static_cast<std::uint8_t>(PlayerCfg.ShipColor);
    request.missilecolor = static_cast<std::uint8_t>(PlayerCfg.MissileColor);
    return request;
}

// The last game may have been left in the middle of one.
void forget_unfinished_join()
{
    net_udp_stop_object_transfer();
    net_udp_reset_received_objects();
    Late_joiner = {};
    WaitForRefuseAnswer = false;
    net_udp_forget_waiting_joiners();
    net_udp_forget_join_pings();
    net_udp_forget_lobby_proofs();
    net_udp_forget_kicked_players();
}

PlayerList other_players(bool (*wanted)(player_connected))
{
    PlayerList list;
    // Runs over all slots, not just the first N_players, so a vacant slot must be marked as
    // disconnected to stay out of the list.
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        if (player_num != Player_num && wanted(Players[player_num].connected))
            list.push_back(player_num);
    }
    return list;
}

} // namespace

Token generate_token()
{
    const std::optional<Token> token = os::secure_random();
    if (!token)
        Error("The system has no random numbers for a network game.");
    return *token;
}

void net_udp_init()
{
    // The sockets go before the network beneath them is restarted.
    net_udp_close();
    if (!os::network().restart())
        nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, "Cannot init Winsock!");

    Netgame = {};
    player_tokens = {};
    net_udp_clear_message_buffer();
    net_udp_reset_packet_counter();
    net_udp_noloss_init_mdata_queue();
    net_udp_forget_announcement();
    forget_unfinished_join();

    UDP_Seq = own_request();
    multi_new_game();
    net_udp_reset_connection_statuses();
    // Must follow net_udp_reset_connection_statuses, which draws the token. Copied earlier, it
    // would be the one of the last attempt.
    UDP_Seq.token = netgame_token;
    udp_tracker_init();
}

void net_udp_reset_connection_statuses()
{
    net_udp_reset_links();
    net_udp_reset_position_statistics();
    // Both start out equal; on a joiner they part when the host's sync brings the game's token.
    // UDP_Seq is not touched, so its token has to be copied after this call.
    netgame_token = my_player_token = generate_token();
    con_printf(CON_DEBUG, "Generated token\n");
}

void net_udp_close()
{
    for (const udp_slot slot : {UDP_GAME_SOCKET, UDP_LAN_SOCKET, UDP_TRACKER_SOCKET})
        udp_close_socket(slot);
}

void net_udp_set_game_mode(netgame_mode mode)
{
    Show_kill_list = mode == NETGAME_TEAM_ANARCHY ? KILL_LIST_TEAMS : KILL_LIST_KILLS;
    // Each case assigns the whole of Game_mode, so flags of an earlier mode do not linger.
    // Cooperative play sets the robots' flag as well as its own.
    switch (mode) {
    case NETGAME_ANARCHY:
        Game_mode = GM_NETWORK;
        break;
    case NETGAME_TEAM_ANARCHY:
        Game_mode = GM_NETWORK | GM_TEAM;
        break;
    case NETGAME_ROBOT_ANARCHY:
        Game_mode = GM_NETWORK | GM_MULTI_ROBOTS;
        break;
    case NETGAME_COOPERATIVE:
        Game_mode = GM_NETWORK | GM_MULTI_ROBOTS | GM_MULTI_COOP;
        break;
    case NETGAME_BOUNTY:
        Game_mode = GM_NETWORK | GM_BOUNTY;
        break;
    }
}

bool net_udp_is_active()
{
    return game_mode_has(GM_NETWORK) && udp_socket_is_open(UDP_GAME_SOCKET);
}

bool net_udp_is_in_game()
{
    return Network_status == NETSTAT_PLAYING || Network_status == NETSTAT_WAITING || Network_status == NETSTAT_ENDLEVEL;
}

bool level_is_ending()
{
    // The destruction of the reactor already counts, before any end sequence has begun.
    return Endlevel_sequence != ENDLEVEL_OFF || Control_center_destroyed;
}

bool is_from_player(const Packet& packet, int player_num)
{
    // A relayed packet carries the relaying machine's address, so it is never taken as coming
    // straight from a player.
    return !packet.relayed_from && packet.from == Netgame.players[player_num].addr;
}

bool counts_from(int player_num)
{
    // The number is compared with N_players before it serves as an index, so one that is too high
    // for the game is simply refused.
    return player_num != Player_num && player_num < N_players && Players[player_num].connected != CONNECT_DISCONNECTED;
}

// Say the host is 0 and the packet speaks for player 2. The host takes it only from 2's own
// address. A client takes it from the host's address, and with ZorvaProtocol from 2's address too.
// One marked as relayed passes only with ZorvaProtocol and only if the mark says 2, whatever
// address it came from.
bool may_speak_for(const Packet& packet, int player_num)
{
    if (!counts_from(player_num))
        return false;
    if (packet.relayed_from)
        return Netgame.ZorvaProtocol && *packet.relayed_from == player_num;
    if (multi_i_am_master())
        return is_from_player(packet, player_num);
    return is_from_player(packet, multi_who_is_master()) ||
           (Netgame.ZorvaProtocol && is_from_player(packet, player_num));
}

PlayerList connected_players()
{
    // Wider than playing_players: whoever is in any state but disconnected is included, such as a
    // player between levels.
    return other_players([](player_connected state) { return state != CONNECT_DISCONNECTED; });
}

PlayerList playing_players()
{
    return other_players([](player_connected state) { return state == CONNECT_PLAYING; });
}

void net_udp_send_to(ByteView data, const os::SocketAddress& to)
{
    qvx_sendto(UDP_GAME_SOCKET, data, to);
}

void net_udp_send_to_player_direct(ByteView data, int player_num)
{
    net_udp_send_to(data, Netgame.players[player_num].addr);
}

void net_udp_send_up_or_down(ByteView data)
{
    if (!multi_i_am_master()) {
        net_udp_send_to_player_direct(data, multi_who_is_master());
        return;
    }
    // The list leaves out the local player, so the host does not send to itself.
    for (const int player_num : connected_players())
        net_udp_send_to_player_direct(data, player_num);
}
