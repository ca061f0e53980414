/*
 * Owns the sockets, one pointer for each udp_slot, and carries packets between them and the rest
 * of the game. Opening a slot replaces what it held, and sending or receiving on a closed slot
 * does nothing. Whatever passes through is logged and added to two counters, which
 * udp_traffic_stat prints and sets back to zero. Received packets are views into the caller's
 * buffer, under a limit that the caller also holds.
 */
#include "game/net/sockets.h"

#include "engine/os/udp.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/net/interval.h"
#include "game/net/packet_log.h"
#include "game/state/player.h"
#include "game/ui/newmenu.h"

namespace {

// A port from an option or a typed text that no socket can have; cut to 16 bits it would name another.
constexpr int PORT_COUNT = 0x10000;

struct Traffic {
    int packets = 0;
    std::size_t bytes = 0;

    double kilobytes() const { return static_cast<double>(bytes) / 1024; }
};

// An empty pointer means that the slot is closed.
std::array<std::unique_ptr<os::UdpSocket>, NUM_UDP_SOCKETS> UDP_Socket;
Traffic sent_traffic;
Traffic received_traffic;
Interval traffic_report;

void report_failure(OnFailure on_failure, const std::string& log_line, std::string_view message)
{
    if (on_failure == OnFailure::stay_silent)
        return;
    con_printf(CON_URGENT, "%s\n", log_line.c_str());
    nm_messagebox(game_text(TXT_ERROR), {game_text(TXT_OK)}, message);
}

// The slot must be open, as its pointer is used unchecked.
std::optional<os::Datagram> qvx_recvfrom(udp_slot slot, PacketBuffer& buffer)
{
    const std::optional<os::Datagram> datagram = UDP_Socket[slot]->receive(buffer);
    if (datagram) {
        // The reported length can exceed the buffer. Were 1500 bytes to meet a buffer of 1000, the
        // log would get the 1000 that are there together with the true length, and the traffic
        // would count 1500.
        net_log_log(Direction::received, ByteView(buffer).first(std::min(datagram->length, buffer.size())),
                    datagram->from, datagram->length);
        ++received_traffic.packets;
        received_traffic.bytes += datagram->length;
    }
    return datagram;
}

} // namespace

bool udp_open_socket(udp_slot slot, int port, OnFailure on_failure)
{
    // The old socket may hold the very port that is wanted, which would make the new bind fail.
    // After any failure below, the slot therefore stays closed.
    udp_close_socket(slot);
    // The range is checked before the cast: 70000 would otherwise be cut to port 4464.
    std::unique_ptr<os::UdpSocket> socket = in_range(port, PORT_COUNT) ? os::network().create_socket() : nullptr;
    if (!socket) {
        report_failure(on_failure, string_printf("udp_open_socket: socket creation failed (port %i)", port),
                       string_printf("Port: %i\nCould not create socket.", port));
        return false;
    }
    if (!socket->bind(static_cast<std::uint16_t>(port))) {
        report_failure(on_failure, string_printf("udp_open_socket: bind name to socket failed (port %i)", port),
                       string_printf("Port: %i\nCould not bind name to socket.", port));
        return false;
    }
    // Stored only once it is bound; a socket that fails before this is destroyed on return.
    UDP_Socket[slot] = std::move(socket);
    return true;
}

void udp_close_socket(udp_slot slot)
{
    UDP_Socket[slot].reset();
}

bool udp_socket_is_open(udp_slot slot)
{
    return UDP_Socket[slot] != nullptr;
}

std::optional<os::SocketAddress> udp_dns_filladdr(std::string_view host, int port, OnFailure on_failure)
{
    // A port out of range is not looked up at all, and is reported like a name that cannot be
    // resolved.
    const std::optional<os::SocketAddress> address =
        in_range(port, PORT_COUNT) ? os::network().resolve(host, static_cast<std::uint16_t>(port)) : std::nullopt;
    if (!address)
        report_failure(on_failure, "udp_dns_filladdr (getaddrinfo) failed", "Could not resolve address");
    return address;
}

void qvx_sendto(udp_slot slot, ByteView data, const os::SocketAddress& to)
{
    if (!udp_socket_is_open(slot))
        return;
    net_log_log(Direction::sent, data, to, data.size());
    ++sent_traffic.packets;
    // A failed send still counts as a packet, and stands in the log, but adds no bytes. The caller
    // is not told.
    if (UDP_Socket[slot]->send(data, to))
        sent_traffic.bytes += data.size();
}

std::optional<Packet> udp_receive_packet(udp_slot slot, PacketBuffer& buffer, int& datagrams_left)
{
    if (!udp_socket_is_open(slot))
        return std::nullopt;
    // Nothing comes back when the slot is closed, the socket is empty or the allowance is used up.
    // The packet points into the buffer, so it must be dealt with before the next call overwrites
    // it.
    for (; datagrams_left > 0; --datagrams_left) {
        const std::optional<os::Datagram> datagram = qvx_recvfrom(slot, buffer);
        if (!datagram)
            return std::nullopt;
        // A source without a port could pass for a vacant player's address.
        if (datagram->length > 0 && datagram->length <= buffer.size() && datagram->from.port != 0) {
            // The return skips the loop's own decrement. With 3 left, an empty datagram followed
            // by a good one leaves 1.
            --datagrams_left;
            return Packet{ByteView(buffer).first(datagram->length), datagram->from, std::nullopt};
        }
    }
    return std::nullopt;
}

void net_udp_flush()
{
    PacketBuffer buffer;
    for (const udp_slot slot : {UDP_GAME_SOCKET, UDP_LAN_SOCKET}) {
        // Each socket has its own allowance, so a flooded game socket does not keep the other from
        // being emptied.
        int datagrams_left = DATAGRAMS_A_POLL;
        while (udp_receive_packet(slot, buffer, datagrams_left)) {
        }
    }
}

void udp_traffic_stat()
{
    // The figures are totals since the last report, not divided by the time passed. They are rates
    // per second only while this is called often; after a pause of three seconds they cover all
    // three.
    if (!traffic_report.is_due(timer_query(), 1_fix))
        return;
    con_printf(CON_VERBOSE, "P#%i TRAFFIC - OUT: %fKB/s %iPPS IN: %fKB/s %iPPS\n", Player_num, sent_traffic.kilobytes(),
               sent_traffic.packets, received_traffic.kilobytes(), received_traffic.packets);
    sent_traffic = {};
    received_traffic = {};
}
