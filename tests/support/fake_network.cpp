/*
 * Carries datagrams in memory, with one inbox for each bound port in a map that the network shares
 * with its sockets. What a test delivers waits there until the socket receives it; what a socket
 * sends goes to on_send if that is set, and otherwise into the sent list, from which take picks.
 */
#include "support/fake_network.h"

#include <algorithm>

class FakeNetwork::Socket final : public os::UdpSocket {
public:
    explicit Socket(FakeNetwork& network) : network_(network), inboxes_(network.inboxes_) {}
    // Shared ownership keeps the map alive here even if the network went first.
    ~Socket() override { inboxes_->erase(port_); }

    bool bind(std::uint16_t port) override
    {
        if (!inboxes_->try_emplace(port).second)
            return false;
        // Set only on success, so a socket refused a port does not erase its holder's inbox when
        // destroyed.
        port_ = port;
        return true;
    }

    bool send(ByteView data, const os::SocketAddress& to) override
    {
        if (network_.on_send)
            network_.on_send(to, data);
        else
            network_.sent.push_back({to, port_, Bytes(data.begin(), data.end())});
        return true;
    }

    std::optional<os::Datagram> receive(std::span<std::uint8_t> buffer) override
    {
        auto& inbox = inboxes_->at(port_);
        if (inbox.empty())
            return std::nullopt;
        const auto [from, data] = std::move(inbox.front());
        inbox.pop_front();
        // A datagram of 600 bytes read into a buffer of 512 is cut to 512, yet its size is given
        // as 600.
        std::copy_n(data.begin(), std::min(data.size(), buffer.size()), buffer.begin());
        return os::Datagram{data.size(), from};
    }

private:
    FakeNetwork& network_;
    std::shared_ptr<Inboxes> inboxes_;
    std::uint16_t port_ = 0;
};

void FakeNetwork::deliver(std::uint16_t port, const os::SocketAddress& from, ByteView data)
{
    // With no socket bound to the port, the datagram is dropped.
    if (is_open(port))
        inboxes_->at(port).emplace_back(from, Bytes(data.begin(), data.end()));
}

std::vector<Bytes> FakeNetwork::take(const os::SocketAddress& to, std::uint8_t id)
{
    const auto wanted = [&](const Sent& packet) { return packet.to == to && packet.data.at(0) == id; };
    std::vector<Bytes> taken;
    for (const Sent& packet : sent) {
        if (wanted(packet))
            taken.push_back(packet.data);
    }
    std::erase_if(sent, wanted);
    return taken;
}

std::unique_ptr<os::UdpSocket> FakeNetwork::create_socket()
{
    return std::make_unique<Socket>(*this);
}

std::optional<os::SocketAddress> FakeNetwork::resolve(std::string_view host, std::uint16_t port)
{
    const auto known = hosts.find(host);
    if (known == hosts.end())
        return std::nullopt;
    return os::SocketAddress{known->second, port};
}
