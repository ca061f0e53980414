// Where a UDP datagram comes from or goes to.
#pragma once

#include <cstdint>

namespace os {

// IPv4, both numbers in the host's byte order.
struct SocketAddress {
    std::uint32_t host = 0;
    std::uint16_t port = 0;

    bool operator==(const SocketAddress&) const = default;
};

} // namespace os
