/*
 * Keeps the players in slots 0 to N_players - 1 of three arrays that share an index:
 * Netgame.players, Players and player_tokens. A join request is matched by its address; a new one
 * fills the next free slot and the changed list is sent out, while a quit closes the gap again.
 * Machines are turned away with a dump packet, and a kick also notes address and callsign, by
 * which later requests are recognised. The receiving end of a dump is here too, and leaves the
 * game or the attempt to join.
 */
#include "game/net/roster.h"

#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/hud/player_colors.h"
#include "game/multi/players.h"
#include "game/net/game_info.h"
#include "game/net/packet_log.h"
#include "game/net/peer_links.h"
#include "game/net/session.h"
#include "game/net/standings.h"
#include "game/ports/net.h"
#include "game/state/net_scores.h"
#include "game/ui/newmenu.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::optional<int> player_at(const os::SocketAddress& address)
{
    for (int player_num = 0; player_num < N_players; ++player_num) {
        if (Netgame.players[player_num].addr == address)
            return player_num;
    }
    return std::nullopt;
}

bool shares_colors(const netplayer_info& entry, int player_num)
{
    // Only the pair counts: two players may share a ship colour if their missile colours differ.
    // The player's own slot is skipped, or an entry that is made anew would clash with itself.
    for (int other = 0; other < N_players; ++other) {
        const netplayer_info& rival = Netgame.players[other];
        if (other != player_num && rival.shipcolor == entry.shipcolor && rival.missilecolor == entry.missilecolor)
            return true;
    }
    return false;
}

// Not from d_rand, whose draws other machines repeat.
std::uint8_t random_color()
{
    return static_cast<std::uint8_t>(std::rand() % NUM_PLAYER_COLORS);
}

struct Kicked {
    os::SocketAddress addr;
    Callsign callsign;
};

constexpr std::size_t KICKS_REMEMBERED = 32;
std::array<Kicked, KICKS_REMEMBERED> kicked{}; // a ring, in the order kicked
std::size_t next_kicked = 0;

// The count is held twice, in N_players and in the Netgame that is sent out, so both change
// together here.
void set_player_count(int count)
{
    N_players = count;
    Netgame.num_players = static_cast<std::uint8_t>(count);
}

} // namespace

void net_udp_add_player(const udp_sequence_packet& request)
{
    // A machine that asks again keeps its slot, and only its time of last contact is renewed.
    // Without this a repeated request would fill a second slot.
    if (const std::optional<int> known = player_at(request.addr)) {
        Netgame.players[*known].LastPacketTime = timer_query();
        return;
    }
    if (N_players >= MAX_PLAYERS)
        return;

    // The new slot lies just past the counted ones. It is filled completely before the count rises
    // to include it.
    const int player_num = N_players;
    net_udp_fill_entry(player_num, request);
    Netgame.players[player_num].connected = Players[player_num].connected = CONNECT_PLAYING;
    Players[player_num].kill_goal_count = 0;
    // Kept for net_udp_remove_player, which accepts a quit only with this token, and for dumps to
    // this player.
    player_tokens[player_num] = request.token;
    set_player_count(N_players + 1);
    net_udp_send_netgame_update();
}

// Anybody can send a quit from a player's address, but only the player has its token.
void net_udp_remove_player(const udp_sequence_packet& request)
{
    const std::optional<int> leaver = player_at(request.addr);
    if (leaver && request.token != player_tokens[*leaver]) {
        net_log_comment("quit ignored: not with the token of the player at its address");
    } else if (leaver) {
        net_udp_erase_player(*leaver);
        net_udp_send_netgame_update();
    }
}

// With four players, erasing 1 moves 2 and 3 down to slots 1 and 2, clears slot 3 and leaves a
// count of 3. The player_num must be below N_players. Numbers above it change their meaning, so
// none may be held across this call.
void net_udp_erase_player(int player_num)
{
    const int last = N_players - 1;
    for (int slot = player_num; slot < last; ++slot) {
        Netgame.players[slot] = Netgame.players[slot + 1];
        Players[slot].connected = Players[slot + 1].connected;
        player_tokens[slot] = player_tokens[slot + 1];
    }
    Netgame.players[last] = {};
    Players[last].connected = CONNECT_DISCONNECTED;
    player_tokens[last] = 0;
    set_player_count(last);
}

namespace {

// Makes the player's pair of colours differ from everybody else's.
void resolve_color_conflicts(netplayer_info& entry, int player_num)
{
    // Both colours are drawn anew until the pair is free, so a player who clashes may lose both
    // preferences.
    while (shares_colors(entry, player_num)) {
        entry.shipcolor = random_color();
        entry.missilecolor = random_color();
    }
}

} // namespace

netplayer_info net_udp_entry_for(int player_num, const udp_sequence_packet& request)
{
    // Starts from the present entry, so that fields which the request does not supply keep their
    // values.
    netplayer_info entry = Netgame.players[player_num];
    entry.callsign = request.callsign;
    entry.rank = ClipRank(request.rank);
    entry.LastPacketTime = timer_query();
    entry.addr = request.addr;

    // The slot number is the colour when preferences are off, which needs no check for conflicts.
    // It is also the fallback for an invalid ship colour.
    entry.shipcolor = entry.missilecolor = static_cast<std::uint8_t>(player_num);
    if (!Netgame.AllowPreferredColors)
        return entry;
    if (request.shipcolor < NUM_PLAYER_COLORS)
        entry.shipcolor = request.shipcolor;
    // An invalid missile colour follows the ship: in slot 2, with both preferences invalid, both
    // become 2 before conflicts are resolved.
    entry.missilecolor = request.missilecolor < NUM_PLAYER_COLORS ? request.missilecolor : entry.shipcolor;
    resolve_color_conflicts(entry, player_num);
    return entry;
}

void net_udp_fill_entry(int player_num, const udp_sequence_packet& request)
{
    // Finished before anything is written, so the colours are compared with the list as it stood.
    const netplayer_info entry = net_udp_entry_for(player_num, request);
    update_address_for_player(player_num, request.addr);
    Netgame.players[player_num] = entry;
}

// Never with the game's token: any stranger could learn that by asking to join and being refused.
void net_udp_dump_player(os::SocketAddress to, Token token, dump_reason reason)
{
    net_log_comment("Sending dump using player token");
    net_udp_send_to(PacketBytes(DumpPacket{token, reason}), to);
    if (!multi_i_am_master())
        return;
    bool put_out = false;
    // Starts at 1, so slot 0 is never disconnected here. The search goes by address, and a
    // stranger who is refused matches nobody, so no standings go out for him.
    for (int player_num = 1; player_num < N_players; ++player_num) {
        if (Netgame.players[player_num].addr == to && is_connected(player_num)) {
            multi_disconnect_player(player_num);
            put_out = true;
        }
    }
    if (put_out)
        net_udp_announce_standings();
}

void net_udp_dump_player(int player_num, dump_reason reason)
{
    // Address and token are passed by value, so disconnecting the player in the call cannot alter
    // them.
    net_udp_dump_player(Netgame.players[player_num].addr, player_tokens[player_num], reason);
}

void net_udp_kick_player(int player_num)
{
    kicked[next_kicked] = {Netgame.players[player_num].addr, Players[player_num].callsign};
    // After index 31 comes 0 again, so the 33rd kick overwrites the oldest.
    next_kicked = (next_kicked + 1) % KICKS_REMEMBERED;
    net_udp_dump_player(player_num, DUMP_KICKED);
}

bool net_udp_was_kicked(const udp_sequence_packet& request)
{
    return std::ranges::any_of(kicked, [&](const Kicked& one) {
        // Unused places in the ring have an empty callsign and must not match. Either address or
        // callsign is enough, the latter without regard to case.
        return !one.callsign.empty() && (one.addr == request.addr || d_stricmp(one.callsign, request.callsign) == 0);
    });
}

void net_udp_forget_kicked_players()
{
    kicked = {};
    next_kicked = 0;
}

void net_udp_process_dump(const Packet& packet)
{
    const std::optional<DumpPacket> dump = read_dump_packet(packet.data);
    if (!dump)
        return;
    if (dump->reason == DUMP_KICKED) {
        multi_abandon_game("You were kicked by Host!");
    } else if (dump->reason == DUMP_PKT_TIMEOUT) {
        multi_abandon_game("You were removed from the game.\nYou failed receiving important\npackets. Sorry.");
    } else {
        Network_status = NETSTAT_MENU;
        // The reason is added to the first text's number, so the refusal texts must stand in the
        // same order as the values of dump_reason.
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, game_text(TXT_REFUSED_CLOSED + int{dump->reason}));
        multi_reset_stuff();
    }
}
