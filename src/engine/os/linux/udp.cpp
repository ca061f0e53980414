/*
 * Sends and receives IPv4 datagrams over non-blocking Linux sockets and looks up addresses,
 * turning the host byte order of SocketAddress into the network order of the system calls and
 * back. network() gives the current Network, whose create_socket() makes the sockets. A socket
 * reads with recvfrom until tell_local_addresses() has succeeded; after that it reads with
 * recvmsg, whose control data names the local address a datagram came to. send_from() takes such
 * an address, so that an answer can leave from where the question arrived.
 */
#include "engine/os/udp.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

namespace os {
namespace {

// Host 0x7F000001 with port 80 becomes the bytes 7F 00 00 01 and 00 50, whatever the machine's own
// order.
sockaddr_in to_system(const SocketAddress& address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(address.port);
    result.sin_addr.s_addr = htonl(address.host);
    return result;
}

// A datagram of one part to or from `other`, with room for the local address that it leaves from or came to.
struct MessageWithLocalAddress {
    MessageWithLocalAddress(sockaddr_in& other, void* data, std::size_t size) : part{data, size}
    {
        header.msg_name = &other;
        header.msg_namelen = sizeof other;
        header.msg_iov = &part;
        header.msg_iovlen = 1;
        header.msg_control = control.data();
        header.msg_controllen = control.size();
    }
    // The header points at the part and control members of this same object, so a copy would still
    // refer to the original's. The address and data passed in must outlive it too.
    MessageWithLocalAddress(const MessageWithLocalAddress&) = delete;
    MessageWithLocalAddress& operator=(const MessageWithLocalAddress&) = delete;

    iovec part;
    // CMSG_SPACE counts the padding after the payload, and the alignment lets the bytes be
    // accessed as a cmsghdr.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    msghdr header{};
};

class RealSocket final : public UdpSocket {
public:
    explicit RealSocket(int descriptor) : descriptor_(descriptor) {}
    ~RealSocket() override { close(descriptor_); }
    RealSocket(const RealSocket&) = delete;
    RealSocket& operator=(const RealSocket&) = delete;

    bool bind(std::uint16_t port) override
    {
        const sockaddr_in local = to_system({INADDR_ANY, port});
        return ::bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    }

    bool send(std::span<const std::uint8_t> data, const SocketAddress& to) override
    {
        const sockaddr_in target = to_system(to);
        const auto* const address = reinterpret_cast<const sockaddr*>(&target);
        // An empty datagram is valid and gives 0, so only a negative result is a failure.
        return sendto(descriptor_, data.data(), data.size(), 0, address, sizeof target) >= 0;
    }

    bool tell_local_addresses() override
    {
        const int on = 1;
        // Remembers whether the kernel agreed, because receive() chooses its system call by this
        // flag.
        telling_local_addresses_ = setsockopt(descriptor_, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) == 0;
        return telling_local_addresses_;
    }

    bool send_from(std::span<const std::uint8_t> data, const SocketAddress& to, std::uint32_t local_host) override
    {
        // Zero stands for no particular local address and leaves the choice to the kernel. It is
        // also what receive() reports when it knows none.
        if (local_host == 0)
            return send(data, to);
        sockaddr_in target = to_system(to);
        // An iovec has no const form, but sendmsg only reads the data, so casting const away
        // changes nothing.
        MessageWithLocalAddress message(target, const_cast<std::uint8_t*>(data.data()), data.size());
        cmsghdr* const header = CMSG_FIRSTHDR(&message.header);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo local{};
        // On sending, this field sets the source address. The interface index stays 0, which
        // leaves the interface to routing.
        local.ipi_spec_dst.s_addr = htonl(local_host);
        std::memcpy(CMSG_DATA(header), &local, sizeof local);
        return sendmsg(descriptor_, &message.header, 0) >= 0;
    }

    std::optional<Datagram> receive(std::span<std::uint8_t> buffer) override
    {
        if (telling_local_addresses_)
            return receive_with_local_address(buffer);
        sockaddr_in source{};
        socklen_t source_size = sizeof source;
        // With MSG_TRUNC the result is the datagram's real length, even beyond the buffer: 1500
        // bytes arriving in a buffer of 1400 give 1500, with 1400 written. A caller must compare
        // the length with its buffer before reading that far.
        const ssize_t length = recvfrom(descriptor_, buffer.data(), buffer.size(), MSG_TRUNC,
                                        reinterpret_cast<sockaddr*>(&source), &source_size);
        // Having nothing to read also ends here, since the socket does not block.
        if (length < 0)
            return std::nullopt;
        return Datagram{static_cast<std::size_t>(length), {ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)}, 0};
    }

private:
    std::optional<Datagram> receive_with_local_address(std::span<std::uint8_t> buffer)
    {
        sockaddr_in source{};
        MessageWithLocalAddress message(source, buffer.data(), buffer.size());
        const ssize_t length = recvmsg(descriptor_, &message.header, MSG_TRUNC);
        if (length < 0)
            return std::nullopt;
        std::uint32_t local_host = 0;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message.header); header != nullptr;
             header = CMSG_NXTHDR(&message.header, header)) {
            if (header->cmsg_level == IPPROTO_IP && header->cmsg_type == IP_PKTINFO) {
                in_pktinfo local{};
                std::memcpy(&local, CMSG_DATA(header), sizeof local);
                // For a broadcast this is the receiving interface's own address, not the broadcast
                // address in the packet, so it can serve as a source for send_from().
                local_host = ntohl(local.ipi_spec_dst.s_addr);
            }
        }
        return Datagram{
            static_cast<std::size_t>(length), {ntohl(source.sin_addr.s_addr), ntohs(source.sin_port)}, local_host};
    }

    int descriptor_;
    bool telling_local_addresses_ = false;
};

class RealNetwork final : public Network {
public:
    std::unique_ptr<UdpSocket> create_socket() override
    {
        const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return nullptr;
        const int on = 1;
        // Without this option Linux refuses to send to a broadcast address.
        setsockopt(descriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        return std::make_unique<RealSocket>(descriptor);
    }

    std::optional<SocketAddress> resolve(std::string_view host, std::uint16_t port) override
    {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_DGRAM;
        addrinfo* results = nullptr;
        if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &results) != 0)
            return std::nullopt;
        sockaddr_in first{};
        // Success means at least one result, and the hints limit it to IPv4, so the size fits. It
        // is copied out before the list is freed.
        std::memcpy(&first, results->ai_addr, sizeof first);
        freeaddrinfo(results);
        return SocketAddress{ntohl(first.sin_addr.s_addr), port};
    }

    bool is_own_host(std::uint32_t host) override
    {
        if (is_loopback(host))
            return true;
        ifaddrs* interfaces = nullptr;
        if (getifaddrs(&interfaces) != 0)
            return false;
        bool own = false;
        for (const ifaddrs* entry = interfaces; entry && !own; entry = entry->ifa_next) {
            // An interface without an address has a null pointer here, and one interface can
            // appear several times, once for each address family.
            if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
                continue;
            sockaddr_in address{};
            std::memcpy(&address, entry->ifa_addr, sizeof address);
            own = ntohl(address.sin_addr.s_addr) == host;
        }
        freeifaddrs(interfaces);
        return own;
    }
};

constinit RealNetwork real_network;
Network* current_network = &real_network;

} // namespace

Network& network()
{
    return *current_network;
}

std::optional<SocketAddress> numeric_address(std::string_view text, std::uint16_t port)
{
    std::array<char, INET_ADDRSTRLEN> terminated{};
    if (text.size() >= terminated.size())
        return std::nullopt;
    text.copy(terminated.data(), text.size());
    in_addr address{};
    // Only dotted decimal passes, so a host name gives nothing and no lookup is made.
    if (inet_pton(AF_INET, terminated.data(), &address) != 1)
        return std::nullopt;
    return SocketAddress{ntohl(address.s_addr), port};
}

void set_network(Network* replacement)
{
    current_network = replacement != nullptr ? replacement : &real_network;
}

} // namespace os
