#include "support/forger.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t IP_HEADER_SIZE = 20;
constexpr std::size_t UDP_HEADER_SIZE = 8;
constexpr std::uint8_t UDP_PROTOCOL = 17;
constexpr std::uint8_t TIME_TO_LIVE = 64; // hops

} // namespace

Forger::Forger() : descriptor_(socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_RAW))
{
    if (descriptor_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open a raw socket");
}

Forger::~Forger()
{
    close(descriptor_);
}

// The kernel fills in the header's length and checksum; a UDP checksum of 0 means none.
Bytes Forger::datagram(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to)
{
    ByteWriter packet(std::endian::big);
    packet.u8(0x45); // version 4, five words of header
    packet.u8(0);
    packet.u16(static_cast<std::int64_t>(IP_HEADER_SIZE + UDP_HEADER_SIZE + data.size()));
    packet.u32(0); // identification, no fragments
    packet.u8(TIME_TO_LIVE);
    packet.u8(UDP_PROTOCOL);
    packet.u16(0);
    packet.u32(from.host);
    packet.u32(to.host);
    packet.u16(from.port);
    packet.u16(to.port);
    packet.u16(static_cast<std::int64_t>(UDP_HEADER_SIZE + data.size()));
    packet.u16(0);
    packet.bytes(data);
    return Bytes(packet.view().begin(), packet.view().end());
}

void Forger::send(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to) const
{
    send_copies(data, from, to, 1);
}

void Forger::send_copies(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to, int copies) const
{
    const std::array<Bytes, 1> one = {datagram(data, from, to)};
    transmit(one, to, copies);
}

void Forger::send_all(std::span<const Bytes> payloads, const os::SocketAddress& from, const os::SocketAddress& to) const
{
    std::vector<Bytes> datagrams;
    for (const Bytes& payload : payloads)
        datagrams.push_back(datagram(payload, from, to));
    transmit(datagrams, to, 1);
}

// In batches, so that one sender can outrun a receiver that does more than read.
void Forger::transmit(std::span<const Bytes> datagrams, const os::SocketAddress& to, int rounds) const
{
    constexpr std::size_t BATCH = 64;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(to.host);
    std::array<iovec, BATCH> pieces{};
    std::array<mmsghdr, BATCH> messages{};
    for (std::size_t i = 0; i < BATCH; ++i) {
        messages[i].msg_hdr.msg_name = &target;
        messages[i].msg_hdr.msg_namelen = sizeof target;
        messages[i].msg_hdr.msg_iov = &pieces[i];
        messages[i].msg_hdr.msg_iovlen = 1;
    }
    const std::size_t total = datagrams.size() * static_cast<std::size_t>(std::max(rounds, 0));
    for (std::size_t next = 0; next < total;) {
        const std::size_t count = std::min(total - next, BATCH);
        for (std::size_t i = 0; i < count; ++i) {
            const Bytes& datagram = datagrams[(next + i) % datagrams.size()];
            pieces[i] = {const_cast<std::uint8_t*>(datagram.data()), datagram.size()};
        }
        const int sent = sendmmsg(descriptor_, messages.data(), count, 0);
        if (sent < 0 && errno != ENOBUFS)
            throw std::system_error(errno, std::generic_category(), "cannot send a forged packet");
        next += std::max(sent, 1);
    }
}
