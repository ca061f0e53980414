// Sends UDP datagrams under any sender's address, as anyone on the open internet can: from a raw socket, which a test
// may open on a machine of its own private network.
#pragma once

#include "engine/os/socket_address.h"
#include "engine/util/byte_stream.h"

#include <span>

class Forger {
public:
    // On the machine whose network the process is in; throws when it may not.
    Forger();
    ~Forger();
    Forger(const Forger&) = delete;
    Forger& operator=(const Forger&) = delete;

    void send(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to) const;
    // These send as fast as the system takes them; what it has no room for is lost.
    void send_copies(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to, int copies) const;
    void send_all(std::span<const Bytes> payloads, const os::SocketAddress& from, const os::SocketAddress& to) const;

private:
    static Bytes datagram(ByteView data, const os::SocketAddress& from, const os::SocketAddress& to);
    void transmit(std::span<const Bytes> datagrams, const os::SocketAddress& to, int rounds) const;

    int descriptor_;
};
