// Telling others about the hosted game, and learning about theirs: the full record, the short form, and the list of
// games that a browser collects.
#pragma once

#include "game/net/info_packets.h"

#include <vector>

// As many as the tracker lists; the games of the local network have as many places again.
constexpr std::size_t UDP_MAX_NETGAMES = 900;

// A game of the browser's list. The tracker may send only part of its list for each request, going on where it stopped
// at the next, so a game that it listed stays until a whole round of its list has gone by without it.
struct udp_listed_game {
    udp_netgame_info_lite info;
    bool heard_on_lan = false; // and so kept until the list is cleared
    bool in_tracker_round = false;
    // Where the listing that brought it into the round said it was. Anybody can have another game listed under the
    // same number and name, and only the same listing again shows that the round is over.
    os::SocketAddress listed_at;
};

inline std::vector<udp_listed_game> Active_udp_games;
inline bool num_active_udp_changed = false; // set whenever a short info arrives

// Brings Netgame up to date with the running game.
void net_udp_update_netgame();

// UPID_GAME_INFO, UPID_GAME_INFO_LITE or UPID_SYNC.
void net_udp_send_game_info(const os::SocketAddress& to, udp_packet_id form);
// The sync as net_udp_send_game_info would send it to that address.
GameInfo net_udp_sync_for(const os::SocketAddress& to);
// The short form, to the local network.
void net_udp_broadcast_game_info();
// The full form to the players, and the broadcast.
void net_udp_send_netgame_update();
// Both, as of a game without players, which takes it off the browsers' lists.
void net_udp_announce_end_of_game(std::span<const int> players);

void net_udp_request_game_info(const os::SocketAddress& to, bool lite);

void net_udp_process_info_request(const Packet& packet);
void net_udp_process_version_deny(const Packet& packet);
void net_udp_process_lite_info(const Packet& packet);
// Reads a full info or a sync into Netgame; false, and nothing changes, when it is refused.
bool net_udp_process_game_info(const Packet& packet);

enum class ListedBy { lan, tracker };

// Adds the game to the browser's list, replaces it there, or removes it when nobody is left in it. A game that the
// tracker lists a second time ends a round of its list, and takes the tracker's games that the round did not bring off
// the list.
void net_udp_list_game(const udp_netgame_info_lite& info, ListedBy by = ListedBy::lan);
void net_udp_clear_game_list();
