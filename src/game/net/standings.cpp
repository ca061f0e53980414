#include "game/net/standings.h"

#include "engine/platform/timer.h"
#include "game/assets/mission.h"
#include "game/multi/players.h"
#include "game/net/dispatch.h"
#include "game/net/game_info.h"
#include "game/net/interval.h"
#include "game/net/late_join.h"
#include "game/net/packet_log.h"
#include "game/net/play_packets.h"
#include "game/net/positions.h"
#include "game/net/session.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"
#include "game/world/mine/reactor.h"

#include <algorithm>

namespace {

constexpr int FAREWELL_REPEATS = 3; // nothing acknowledges them
// After a change of who is in, the standings go out again once a second for a while, as every copy may be lost.
constexpr int ANNOUNCEMENT_REPEATS = 5;
constexpr fix ANNOUNCEMENT_INTERVAL = 1_fix;

int announcements_left = 0;
Interval announcements;

Standing standing_of(int player_num)
{
    const player& record = Players[player_num];
    return {record.connected, record.net_kills_total, record.net_killed_total, kill_matrix[player_num]};
}

// While the level is under way the host's scores may lag behind this machine's, which counts its own kills at once:
// then only who is in is taken.
void take_standing(int player_num, const Standing& standing, bool with_scores)
{
    if (standing.connected == CONNECT_DISCONNECTED)
        multi_disconnect_player(player_num);
    else
        Netgame.players[player_num].LastPacketTime = timer_query();
    player& record = Players[player_num];
    const bool comes_back = record.connected == CONNECT_DISCONNECTED && standing.connected == CONNECT_PLAYING;
    record.connected = standing.connected;
    if (with_scores) {
        record.net_kills_total = standing.kills;
        record.net_killed_total = standing.deaths;
        kill_matrix[player_num] = standing.victims;
    }
    // The host's word, and nobody else's, takes a player back.
    if (comes_back && Network_status == NETSTAT_PLAYING) {
        Netgame.players[player_num].connected = CONNECT_PLAYING;
        net_udp_greet_returning_player(player_num);
    }
}

// A machine that has left the mine no longer counts down by itself.
void follow_countdown(int seconds_left)
{
    if (Network_status != NETSTAT_PLAYING)
        Countdown_seconds_left = std::min(Countdown_seconds_left, seconds_left);
}

} // namespace

void net_udp_send_endlevel_packet()
{
    if (!multi_i_am_master()) {
        net_udp_send_up_or_down(
            PacketBytes(ClientStanding{netgame_token, Player_num, Countdown_seconds_left, standing_of(Player_num)}));
        return;
    }
    HostStandings standings{netgame_token, Countdown_seconds_left};
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num)
        standings.players[player_num] = standing_of(player_num);
    net_udp_send_up_or_down(PacketBytes(standings));
}

void net_udp_announce_standings()
{
    if (!multi_i_am_master() || Network_status != NETSTAT_PLAYING)
        return;
    for (int repeat = 0; repeat < FAREWELL_REPEATS; ++repeat)
        net_udp_send_endlevel_packet();
    announcements_left = ANNOUNCEMENT_REPEATS;
    announcements = Interval(timer_query());
}

void net_udp_repeat_announcement(fix64 now)
{
    if (announcements_left == 0 || !announcements.is_due(now, ANNOUNCEMENT_INTERVAL))
        return;
    --announcements_left;
    if (multi_i_am_master() && Network_status == NETSTAT_PLAYING)
        net_udp_send_endlevel_packet();
}

void net_udp_forget_announcement()
{
    announcements_left = 0;
}

void net_udp_read_host_standings(const Packet& packet)
{
    const std::optional<HostStandings> standings = read_host_standings(packet.data);
    if (!standings) {
        drop_malformed_packet(packet);
        return;
    }
    follow_countdown(standings->countdown);
    // Downwards, since the news that the host has left ends the game.
    for (int player_num = N_players - 1; player_num >= 0; --player_num) {
        if (player_num != Player_num)
            take_standing(player_num, standings->players[player_num], Network_status != NETSTAT_PLAYING);
    }
}

void net_udp_read_client_standing(const Packet& packet)
{
    const std::optional<ClientStanding> client = read_client_standing(packet.data);
    if (!client || client->player_num == Player_num || client->player_num >= N_players) {
        drop_malformed_packet(packet);
    } else if (!is_from_player(packet, client->player_num)) {
        drop_rx_packet(packet, "received from incorrect player ip");
    } else if (!counts_from(client->player_num)) {
        drop_rx_packet(packet, "from a player who is not in the game");
    } else {
        take_standing(client->player_num, client->standing, true);
        if (client->standing.connected == CONNECT_PLAYING)
            follow_countdown(client->countdown);
    }
}

bool net_udp_endlevel()
{
    // Odd, and kept: whichever exit was taken, so that all machines go on to the same level.
    const std::vector<int>& secret_exits = Current_mission->secret_level_table;
    const bool secret = std::ranges::find(secret_exits, Current_level_num) != secret_exits.end();

    Network_status = NETSTAT_ENDLEVEL;
    net_udp_listen();
    net_udp_restart_silence_clocks();
    for (int repeat = 0; repeat < FAREWELL_REPEATS; ++repeat)
        net_udp_send_endlevel_packet();
    net_udp_update_netgame();
    return secret;
}
