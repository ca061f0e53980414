// Packets that a machine on the network sends in a player's name, from that player's address.
#include "game/net/join_packets.h"
#include "play/multiplayer/views.h"

#include <arpa/inet.h>
#include <netinet/ip.h>
#include <netinet/udp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint16_t GAME_PORT = 42424;

// Sent from a raw socket on the machine, whatever its own address is; the source is the player's.
void send_forged(const LanParty& party, int machine, int from_machine, ByteView payload)
{
    struct [[gnu::packed]] Datagram {
        iphdr ip;
        udphdr udp;
        std::array<std::uint8_t, 64> data;
    } datagram{};
    ASSERT_LE(payload.size(), datagram.data.size());
    const auto length = static_cast<std::uint16_t>(sizeof datagram.ip + sizeof datagram.udp + payload.size());
    datagram.ip.version = 4;
    datagram.ip.ihl = sizeof datagram.ip / 4;
    datagram.ip.ttl = 64;
    datagram.ip.protocol = IPPROTO_UDP;
    datagram.ip.tot_len = htons(length);
    inet_pton(AF_INET, PrivateNetwork::address(from_machine).c_str(), &datagram.ip.saddr);
    inet_pton(AF_INET, PrivateNetwork::address(0).c_str(), &datagram.ip.daddr);
    datagram.udp.source = datagram.udp.dest = htons(GAME_PORT);
    datagram.udp.len = htons(static_cast<std::uint16_t>(sizeof datagram.udp + payload.size()));
    std::ranges::copy(payload, datagram.data.begin());

    sockaddr_in to{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {datagram.ip.daddr}, .sin_zero = {}};
    bool sent = false;
    party.network.on(machine, [&] {
        const int raw = socket(AF_INET, SOCK_RAW, IPPROTO_RAW); // the header is ours
        sent =
            raw >= 0 && sendto(raw, &datagram, length, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) == length;
        close(raw);
    });
    ASSERT_TRUE(sent);
}

TEST(Impostor, ARequestToJoinFromAPlayersAddressLeavesThePlayerInTheGame)
{
    LanParty party;
    party.start_match(3);
    const int intruder = party.network.add_machine();

    udp_sequence_packet request;
    request.callsign = "ben";
    request.state = 255; // no level, so that the host would refuse it
    ASSERT_EQ(PacketBytes(request).view().size(), 34U);
    send_forged(party, intruder, 1, PacketBytes(request));
    party.run_for(2);
    request.callsign = "mallory";
    send_forged(party, intruder, 1, PacketBytes(request));
    party.run_for(5);
    EXPECT_TRUE(party.holds_everywhere([] { return Players[1].connected == CONNECT_PLAYING; }));

    party.shoot_down({{1, 2}});
    expect_kills(party, {{1, 2}});
}

} // namespace
