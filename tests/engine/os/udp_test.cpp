/*
 * Sends one datagram between two sockets over loopback, polling for its arrival, and checks that
 * random draws differ.
 */
#include "engine/os/udp.h"

#include "engine/os/secure_random.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <set>

namespace {

// Tries 20000 and up until a bind succeeds. After 65535 the 16-bit port wraps to 0, which ends the
// search and tells the caller that none was free.
std::uint16_t bind_any_port(os::UdpSocket& socket)
{
    std::uint16_t port = 20000;
    while (port != 0 && !socket.bind(port))
        ++port;
    return port;
}

TEST(Udp, ADatagramArrivesOverLoopbackWithItsSenderAndItsTrueLength)
{
    const auto sender = os::network().create_socket();
    const auto receiver = os::network().create_socket();
    const std::uint16_t sender_port = bind_any_port(*sender);
    EXPECT_FALSE(receiver->bind(sender_port));
    const auto target = os::network().resolve("127.0.0.1", bind_any_port(*receiver));
    ASSERT_TRUE(target);

    // Smaller than the three bytes sent: it gets 7 and 8, while the datagram's length must still
    // say 3.
    std::array<std::uint8_t, 2> buffer{};
    EXPECT_FALSE(receiver->receive(buffer));
    ASSERT_TRUE(sender->send(std::array<std::uint8_t, 3>{7, 8, 9}, *target));
    std::optional<os::Datagram> datagram;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!datagram && std::chrono::steady_clock::now() < deadline)
        datagram = receiver->receive(buffer);

    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->length, 3U);
    EXPECT_EQ(datagram->from, (os::SocketAddress{0x7F000001, sender_port}));
    EXPECT_EQ(buffer[1], 8);
}

TEST(SecureRandom, DoesNotRepeatItself)
{
    // A set keeps equal draws once, so the test fails only if all three agree.
    const std::set draws = {os::secure_random().value(), os::secure_random().value(), os::secure_random().value()};
    EXPECT_GT(draws.size(), 1U);
}

} // namespace
