/*
 * Tells others about the game and takes in what they tell. Each send first copies the live players
 * and scores into Netgame, then builds either the short form for game lists or a full form made
 * for the one recipient, with tokens added for a sync. A full form received replaces the local
 * Netgame except for its addresses, while a short one goes into Active_udp_games, where local and
 * tracker games are counted apart. Netgame.valid reports the outcome to the joining code: 1 for an
 * adopted info, -1 for a version refusal.
 */
#include "game/net/game_info.h"

#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/multi/players.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int PLAY_TIME_STEP_SECONDS = 300;
constexpr int LAST_CALL_SECONDS = 30; // with less play time left, nobody is invited any more

network_status status_as_sent()
{
    // PlayTimeAllowed counts steps of five minutes: a value of 2 gives 600 seconds, so at 575
    // seconds into the level 25 are left and the game is sent as ending. Zero means no limit and
    // has to be tested apart, since the difference would soon be negative.
    const int seconds_left = fix_to_int(int_to_fix(Netgame.PlayTimeAllowed * PLAY_TIME_STEP_SECONDS) - ThisLevelTime);
    const bool nearly_over = Netgame.PlayTimeAllowed != 0 && seconds_left < LAST_CALL_SECONDS;
    return level_is_ending() || nearly_over ? NETSTAT_ENDLEVEL : Netgame.game_status;
}

udp_netgame_info_lite lite_info()
{
    // The address stays empty, as the receiver fills in the one the packet came from.
    return {.game_addr = {},
            .GameID = Netgame.GameID,
            .game_name = Netgame.game_name,
            .mission_title = Netgame.mission_title,
            .mission_name = Netgame.mission_name,
            .levelnum = Netgame.levelnum,
            .gamemode = Netgame.gamemode,
            .RefusePlayers = Netgame.RefusePlayers,
            .difficulty = Netgame.difficulty,
            .game_status = status_as_sent(),
            .num_connected = Netgame.num_connected,
            .max_players = Netgame.max_players,
            .game_flags = Netgame.game_flags};
}

// A player who has left may have had the same address as the one who is asking now.
Token token_of_player_at(const os::SocketAddress& address)
{
    // Stays 0 if no connected player has the address. If several have it, the last one's token
    // counts.
    Token token = 0;
    for (const int player_num : connected_players()) {
        if (Netgame.players[player_num].addr == address)
            token = player_tokens[player_num];
    }
    return token;
}

GameInfo full_info_for(const os::SocketAddress& recipient, bool sync)
{
    // Works on a copy, so neither the status as sent nor the isyou marks get into the host's own
    // Netgame. As the marks depend on the recipient, an info made for one player must not be sent
    // to another.
    GameInfo info{Netgame, std::nullopt};
    info.game.game_status = status_as_sent();
    for (netplayer_info& entry : info.game.players)
        entry.isyou = entry.addr == recipient;
    if (sync)
        info.tokens = SyncTokens{token_of_player_at(recipient), netgame_token};
    return info;
}

// The host keeps the address under which it was reached, and the others keep theirs unless a real one comes.
void adopt_game_info(const GameInfo& info)
{
    // Saved first, because the assignment below replaces the whole of Netgame, addresses included.
    // For the same reason valid is set only after it.
    const auto known_players = Netgame.players;
    // Only a sync in a peer-to-peer game brings addresses to use; in other infos those in the
    // entries are ignored.
    const bool has_addresses = info.tokens && Netgame.ZorvaProtocol;
    Netgame = info.game;
    Netgame.valid = 1;
    if (info.tokens)
        netgame_token = info.tokens->game;

    for (int entry = 0; entry < MAX_NETGAME_ENTRIES; ++entry) {
        Netgame.players[entry].addr = known_players[entry].addr;
        if (!has_addresses || entry == multi_who_is_master())
            continue;
        const os::SocketAddress& address = info.game.players[entry].addr;
        update_address_for_player(entry, address);
        con_printf(CON_DEBUG, "Received new player num (in game info) %d at ip %s port %d\n", entry,
                   dotted_address(address).c_str(), address.port);
    }
}

std::vector<udp_listed_game>::iterator listed_entry(const udp_netgame_info_lite& info)
{
    // The id and the name together identify a game. The rest, such as its level or player count,
    // may differ from one announcement to the next.
    return std::ranges::find_if(Active_udp_games, [&info](const udp_listed_game& other) {
        return other.info.GameID == info.GameID && d_stricmp(other.info.game_name, info.game_name) == 0;
    });
}

// So that the games of the local network take none of the tracker's places.
bool has_no_room(ListedBy by)
{
    // Counts the games of the asker's own group: for the tracker, those with heard_on_lan false. A
    // game known from both sides counts as local.
    const auto count = std::ranges::count_if(
        Active_udp_games, [by](const udp_listed_game& game) { return game.heard_on_lan == (by == ListedBy::lan); });
    return static_cast<std::size_t>(count) >= UDP_MAX_NETGAMES;
}

void end_tracker_round()
{
    // A game that the finished round did not name is gone from the tracker's list, but stays if it
    // was also heard locally. The flags are then cleared for the next round.
    std::erase_if(Active_udp_games,
                  [](const udp_listed_game& game) { return !game.heard_on_lan && !game.in_tracker_round; });
    for (udp_listed_game& game : Active_udp_games)
        game.in_tracker_round = false;
}

} // namespace

void net_udp_update_netgame()
{
    Netgame.num_connected = static_cast<std::uint8_t>(count_connected_players());
    // Until the game starts, only the connected count is refreshed; the copying below would
    // overwrite the entries in Netgame with those of Players.
    if (Network_status == NETSTAT_STARTING)
        return;

    Netgame.num_players = static_cast<std::uint8_t>(N_players);
    Netgame.game_status = Network_status;
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        Netgame.players[player_num].connected = Players[player_num].connected;
        Netgame.killed[player_num] = Players[player_num].net_killed_total;
        Netgame.player_kills[player_num] = Players[player_num].net_kills_total;
    }
    Netgame.kills = kill_matrix;
    Netgame.team_kills = team_kills;
    Netgame.levelnum = Current_level_num;
}

void net_udp_send_game_info(const os::SocketAddress& to, udp_packet_id form)
{
    net_udp_update_netgame();
    if (form == UPID_GAME_INFO_LITE)
        net_udp_send_to(PacketBytes(lite_info()), to);
    else
        net_udp_send_to(PacketBytes(full_info_for(to, form == UPID_SYNC)), to);
}

// Gives the same info as a UPID_SYNC send, but leaves the sending to the caller.
GameInfo net_udp_sync_for(const os::SocketAddress& to)
{
    net_udp_update_netgame();
    return full_info_for(to, true);
}

void net_udp_broadcast_game_info()
{
    net_udp_send_game_info(GBcast, UPID_GAME_INFO_LITE);
}

void net_udp_send_netgame_update()
{
    // Sent singly, because each player needs an info with its own entry marked.
    for (const int player_num : connected_players())
        net_udp_send_game_info(Netgame.players[player_num].addr, UPID_GAME_INFO);
    net_udp_broadcast_game_info();
}

void net_udp_announce_end_of_game(std::span<const int> players)
{
    // N_players itself must be 0 during the sends, since each of them copies it into Netgame
    // again. That copying is skipped in NETSTAT_STARTING, so Netgame.num_players is cleared by
    // hand too.
    const int player_count = std::exchange(N_players, 0);
    Netgame.num_players = 0;
    for (const int player_num : players)
        net_udp_send_game_info(Netgame.players[player_num].addr, UPID_GAME_INFO);
    net_udp_broadcast_game_info();
    N_players = player_count;
}

void net_udp_request_game_info(const os::SocketAddress& to, bool lite)
{
    net_udp_send_to(PacketBytes(InfoRequest{.lite = lite}), to);
}

void net_udp_process_info_request(const Packet& packet)
{
    const std::optional<InfoRequest> request = read_info_request(packet.data);
    if (!request)
        return;
    // A short request needs only the same version, a full one the same protocol as well. On a
    // mismatch only the full request gets a refusal; the short one goes unanswered.
    if (request->version == NET_VERSION && (request->lite || request->protocol == NET_PROTOCOL))
        net_udp_send_game_info(packet.from, request->lite ? UPID_GAME_INFO_LITE : UPID_GAME_INFO);
    else if (!request->lite)
        net_udp_send_to(PacketBytes(VersionRefusal{}), packet.from);
}

void net_udp_process_version_deny(const Packet& packet)
{
    const std::optional<VersionRefusal> refusal = read_version_refusal(packet.data);
    if (!refusal)
        return;
    // The host's numbers replace the local ones so that the joiner's error box can show them
    // beside its own.
    Netgame.version_major = refusal->version.major_number;
    Netgame.version_minor = refusal->version.minor_number;
    Netgame.version_micro = refusal->version.micro_number;
    Netgame.protocol_version = refusal->protocol;
    Netgame.valid = -1;
}

void net_udp_process_lite_info(const Packet& packet)
{
    if (std::optional<udp_netgame_info_lite> info = read_lite_info(packet.data)) {
        info->game_addr = packet.from;
        net_udp_list_game(*info);
    }
}

bool net_udp_process_game_info(const Packet& packet)
{
    const std::optional<GameInfo> info = read_game_info(packet.data, Netgame);
    if (!info) {
        drop_malformed_packet(packet);
        return false;
    }
    // Only a sync carries tokens. They are checked here because the dispatcher's rule for it
    // checks none, and a mismatch leaves Netgame untouched.
    if (info->tokens && info->tokens->player != my_player_token) {
        drop_rx_packet(packet, "player token incorrect; received %u, expected %u", info->tokens->player,
                       my_player_token);
        return false;
    }
    adopt_game_info(*info);
    return true;
}

void net_udp_list_game(const udp_netgame_info_lite& info, ListedBy by)
{
    if (info.version != NET_VERSION)
        return;
    // Set even if the list turns out unchanged, for instance when there is no room.
    num_active_udp_changed = true;

    auto listed = listed_entry(info);
    // The tracker naming a game twice from the same address means its list has begun again. If it
    // names A, B and A, the second A ends the round, and tracker games other than A and B are
    // dropped. The same game under another address does not end it.
    if (by == ListedBy::tracker && listed != Active_udp_games.end() && listed->in_tracker_round &&
        listed->listed_at == info.game_addr) {
        end_tracker_round();
        // Searched again, because erasing from the vector may have moved the entry.
        listed = listed_entry(info);
    }
    // A game with nobody connected is over: it is taken off the list if it is there and never
    // added.
    const bool is_over = info.num_connected == 0;
    if (listed == Active_udp_games.end()) {
        if (is_over || has_no_room(by))
            return;
        listed = Active_udp_games.insert(listed, udp_listed_game{info, false, false, {}});
    } else if (is_over) {
        Active_udp_games.erase(listed);
        return;
    } else {
        listed->info = info;
    }
    if (by == ListedBy::lan) {
        listed->heard_on_lan = true;
    } else if (!std::exchange(listed->in_tracker_round, true)) {
        // Only the first address of a round is kept, as its return marks the next round.
        listed->listed_at = info.game_addr;
    }
}

void net_udp_clear_game_list()
{
    Active_udp_games.clear();
    num_active_udp_changed = true;
}
