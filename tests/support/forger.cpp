#include "support/forger.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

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
void Forger::send(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to) const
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

    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(to.host);
    const ByteView bytes = packet.view();
    const ssize_t sent =
        sendto(descriptor_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    if (sent < 0)
        throw std::system_error(errno, std::generic_category(), "cannot send a forged packet");
}
