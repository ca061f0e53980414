// Packets that a machine on the network sends in a player's name, from that player's address.
#include "engine/os/udp.h"
#include "game/net/join_packets.h"
#include "play/multiplayer/views.h"
#include "support/forger.h"

#include <optional>

namespace {

constexpr std::uint16_t GAME_PORT = 42424;

// Sent from a raw socket on the machine, whatever its own address is; the source is the player's.
void send_forged(const LanParty& party, int machine, int from_machine, ByteView payload)
{
    const auto game_on = [](int on_machine) {
        return os::numeric_address(PrivateNetwork::address(on_machine), GAME_PORT).value();
    };
    std::optional<Forger> forger;
    party.network.on(machine, [&] { forger.emplace(); });
    forger->send(payload, game_on(from_machine), game_on(0));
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
