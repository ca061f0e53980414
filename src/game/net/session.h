// One attempt to host or join: its tokens, its beginning and its end, and who the other machines are.
#pragma once

#include "game/net/join_packets.h"

// The host draws it. Until its sync arrives, a joiner keeps its own token here.
inline Token netgame_token = 0;
inline Token my_player_token = 0;
// On the host: what each player sent when asking to join.
inline PerPlayer<Token> player_tokens{};

// This machine's own request.
inline udp_sequence_packet UDP_Seq;

Token generate_token();

// Forgets the last game, and opens only the tracker's socket.
void net_udp_init();
// Forgets the links and their statistics, and draws a fresh token.
void net_udp_reset_connection_statuses();
void net_udp_close();

// Sets Game_mode and the kill list's style.
void net_udp_set_game_mode(netgame_mode mode);

// A network game runs and has its socket.
bool net_udp_is_active();
// Positions and messages are wanted: in a level, and from its end to the start of the next.
bool net_udp_is_in_game();
// Nobody can join any more.
bool level_is_ending();

bool is_from_player(const Packet& packet, int player_num);
// Whether anything that this other player sends counts now. Nothing does from one who has been kicked, dumped or has
// gone, nor from one whom the sync of the level under way left out or who joins it late and has not yet answered hers:
// all those are disconnected here, and only the host's word connects them again. Every receiver asks it but that of
// acknowledgements, which look only at the address: an acknowledgement from a player who is out changes nothing of the
// game, and only ends the repeats of a message to that player.
bool counts_from(int player_num);
// Whether the packet came by a way that this other player's positions and messages may take, from a player who counts.
bool may_speak_for(const Packet& packet, int player_num);

using PlayerList = FixedVector<int, MAX_PLAYERS>;
// Without the local player.
PlayerList connected_players();
PlayerList playing_players();

// On the game socket.
void net_udp_send_to(ByteView data, const os::SocketAddress& to);
void net_udp_send_to_player_direct(ByteView data, int player_num);
// From a client to the host, or from the host to every connected client.
void net_udp_send_up_or_down(ByteView data);
