// "netlog.txt", in which the option -netlog records every packet and why any was dropped.
#pragma once

#include "game/net/packet.h"

enum class Direction { sent, received };

// `datagram_length` is the datagram's, of which `data` may hold only the part that fitted into the buffer.
void net_log_log(Direction direction, ByteView data, const os::SocketAddress& address, std::size_t datagram_length);
[[gnu::format(printf, 1, 2)]] void net_log_comment(const char* format, ...);
// Until the next packet or comment, which opens it afresh.
void net_log_close();

// Also tells the console, of a few each second. The reason must not give away one of this machine's tokens.
[[gnu::format(printf, 2, 3)]] void drop_rx_packet(const Packet& packet, const char* reason_format, ...);

// For a packet that its reader has refused.
void drop_malformed_packet(const Packet& packet);

// A line on a dropped packet for the console, which hears of only a few each second, as above.
[[gnu::format(printf, 1, 2)]] void tell_console_of_drop(const char* format, ...);
// Once a second is over in which the console was told of only some of the packets dropped, tells it how many more.
void net_log_tell_untold_drops(fix64 now);
