// Stands in for the real network while it lives: it keeps what the game sends, and the test plays the other machines.
#pragma once

#include "engine/os/udp.h"
#include "engine/util/byte_stream.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

class FakeNetwork final : public os::Network {
public:
    struct Sent {
        os::SocketAddress to;
        std::uint16_t from_port = 0;
        Bytes data;
    };

    FakeNetwork() { os::set_network(this); }
    ~FakeNetwork() override { os::set_network(nullptr); }
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // It waits at that port until the game reads it, and is lost when the port is closed.
    void deliver(std::uint16_t port, const os::SocketAddress& from, ByteView data);
    bool is_open(std::uint16_t port) const { return inboxes_->contains(port); }

    // Takes from `sent` the packets to that address that begin with that byte.
    std::vector<Bytes> take(const os::SocketAddress& to, std::uint8_t id);

    std::unique_ptr<os::UdpSocket> create_socket() override;
    std::optional<os::SocketAddress> resolve(std::string_view host, std::uint16_t port) override;
    bool is_own_host(std::uint32_t host) override { return is_loopback(host) || own_hosts.contains(host); }

    std::vector<Sent> sent;
    // Takes the place of keeping a packet in `sent`. The bytes are the sender's.
    std::function<void(const os::SocketAddress& to, ByteView data)> on_send;
    std::map<std::string, std::uint32_t, std::less<>> hosts = {{"localhost", 0x7F000001}};
    // The addresses of the game's machine on its networks, besides loopback.
    std::set<std::uint32_t> own_hosts;

private:
    class Socket;
    using Inboxes = std::map<std::uint16_t, std::deque<std::pair<os::SocketAddress, Bytes>>>;

    // Shared with the sockets, which may outlive the network.
    std::shared_ptr<Inboxes> inboxes_ = std::make_shared<Inboxes>();
};
