// Who is in the game: the host collects players while it forms, gives them colours, and turns machines away.
#pragma once

#include "game/net/join_packets.h"

// While the game forms. The host adds itself with UDP_Seq.
void net_udp_add_player(const udp_sequence_packet& request);
// Only with the token that the player asked with.
void net_udp_remove_player(const udp_sequence_packet& request);
// Closes the gap: later players move down with all that is theirs, and N_players and num_players shrink.
void net_udp_erase_player(int player_num);

// Enters callsign, colours, address and rank into the player's entry of Netgame.
void net_udp_fill_entry(int player_num, const udp_sequence_packet& request);
// The entry as net_udp_fill_entry would make it, leaving Netgame as it is.
netplayer_info net_udp_entry_for(int player_num, const udp_sequence_packet& request);

// With the token that the machine has asked with. The host also disconnects the player who has that address.
void net_udp_dump_player(os::SocketAddress to, Token token, dump_reason reason);
// The same for a player, with that player's own token.
void net_udp_dump_player(int player_num, dump_reason reason);
void net_udp_process_dump(const Packet& packet);

// Until the game ends, nobody comes back in from the address or with the callsign of a player whom the host kicked.
bool net_udp_was_kicked(const udp_sequence_packet& request);
void net_udp_forget_kicked_players();
