// UDP over IPv4: sockets that never wait, and the look-up of host names.
// A test puts a network of its own in the real one's place.
#pragma once

#include "engine/os/socket_address.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace os {

struct Datagram {
    std::size_t length = 0; // as sent: more than the buffer holds when it was cut
    SocketAddress from;
    std::uint32_t to_host = 0; // this machine's address that it came to, once the socket tells it; else 0
};

// Closed when destroyed. It may send to a broadcast address.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;
    // On every local address. False when the port is taken or forbidden.
    virtual bool bind(std::uint16_t port) = 0;
    virtual bool send(std::span<const std::uint8_t> data, const SocketAddress& to) = 0;
    // None when nothing is waiting.
    virtual std::optional<Datagram> receive(std::span<std::uint8_t> buffer) = 0;

    // For a server on a machine of several addresses, whose answers must leave from the address that was asked:
    // from now on, receive tells each datagram's local address. False where the system cannot.
    virtual bool tell_local_addresses() { return false; }
    // From one of this machine's own addresses; 0 leaves it to the route, as send does.
    virtual bool send_from(std::span<const std::uint8_t> data, const SocketAddress& to, std::uint32_t local_host)
    {
        static_cast<void>(local_host);
        return send(data, to);
    }
};

class Network {
public:
    virtual ~Network() = default;
    // Starts the socket library afresh, on a system that has one to start.
    virtual bool restart() { return true; }
    // Null on failure.
    virtual std::unique_ptr<UdpSocket> create_socket() = 0;
    // A name or a dotted address. A name may take seconds.
    virtual std::optional<SocketAddress> resolve(std::string_view host, std::uint16_t port) = 0;
    // Whether the address is this machine's own: on loopback, or that of one of its network interfaces.
    virtual bool is_own_host(std::uint32_t host) { return is_loopback(host); }

protected:
    static bool is_loopback(std::uint32_t host) { return host >> 24 == 127; }
};

Network& network();

// Only the four decimal numbers of a dotted address, each 0 to 255 and without leading zeros; never a name, so that it
// takes no time. For addresses that other machines send.
std::optional<SocketAddress> numeric_address(std::string_view text, std::uint16_t port);

// Null brings back the real network.
void set_network(Network* replacement);

} // namespace os
