// Joining a level that is under way, as the host handles it: one joiner at a time is sent the objects and a sync of its
// own, which is repeated until its first position arrives. Only then is it taken in and announced to the others; one
// that does not answer within a few seconds is given up, and the game is as if it had never asked.
#pragma once

#include "game/net/join_packets.h"

enum class JoinPhase {
    none,
    objects,           // being sent
    awaiting_position, // its sync is repeated until its first position shows that the sync has arrived
    extras,            // taken in, it is sent the kill-goal counts, the powerup caps and the bounty target
};

// The one joiner whom the host serves, from its admission to its last extra.
struct LateJoiner {
    JoinPhase phase = JoinPhase::none;
    // With the token that its objects and its sync go out with.
    udp_sequence_packet request;
    int player_num = 0;
    bool is_new = false;  // to its slot, and not a player who comes back
    netplayer_info entry; // as its sync shows it
    fix64 synced_at = 0;  // when the sync was first sent
};

inline LateJoiner Late_joiner;

// A request in a running game: in a restricted one the host's pilot is asked first.
void net_udp_welcome_player(const udp_sequence_packet& request);
void net_udp_do_refuse_stuff(const udp_sequence_packet& request);
// True when the request comes from a player who was kicked from this game: it is refused, with that player's own
// token, unless it comes from where a player in the game is.
bool net_udp_turn_away_kicked(const udp_sequence_packet& request);
// Once the host is free, the first of those who asked meanwhile and have shown that they are at their addresses.
void net_udp_serve_waiting_joiner();
// Forgets a question to the pilot whose joiner has stopped asking.
void net_udp_expire_refusal(fix64 now);

// After the last object.
void net_udp_send_rejoin_sync();
void net_udp_resend_sync_due_to_packet_loss();
// A position from the joiner's own address: with the game's token, it shows that the sync arrived there.
bool net_udp_is_awaited_joiner(const Packet& packet, int player_num);
void net_udp_accept_joiner();
void net_udp_expire_joiner(fix64 now);
void net_udp_forget_joiner(const char* reason);

// The joiner gives up while its objects or its sync are on the way.
void net_udp_stop_resync(const udp_sequence_packet& quit);

// On a client: the host announces a new player.
void net_udp_process_new_player(const udp_sequence_packet& announcement);

// Tells the pilot that a player who had dropped out is back, and takes up the exchange with that player again.
void net_udp_greet_returning_player(int player_num);
