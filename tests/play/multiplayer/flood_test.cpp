// A player who joined by the rules floods the host with packets of his own: the others play on, with their places.
#include "game/multi/message_types.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/state/game_mode.h"
#include "play/multiplayer/views.h"

namespace {

constexpr int FRAME_MS = 50; // the party's
constexpr int HOST = 0;
constexpr int BOB = 1;
constexpr int MALLORY = 2;
// Far above her own count, which goes on as before.
constexpr std::uint32_t FIRST_FLOODED_NUMBER = 1'000'000;

// Fifteen bytes that the host must pass on to the others until each has acknowledged them; the message does nothing.
PacketBytes reliable_nothing(Token token, int originator, std::uint32_t number)
{
    static constexpr std::array<std::uint8_t, message_length(MULTI_KILL)> message{MULTI_KILL};
    return PacketBytes(DataPacket{token, originator, number, message});
}

const auto plays_on = [] {
    return Network_status == NETSTAT_PLAYING && !multi_quit_game &&
           std::ranges::count(Players, CONNECT_PLAYING, &player::connected) == 3;
};

// From her own socket, as many as it takes, in her own name.
void flood_from_mallory(Peer& mallory, int packets, std::uint32_t& next_number)
{
    mallory.ask([packets, first = next_number] {
        for (int i = 0; i < packets; ++i)
            net_udp_send_to(reliable_nothing(netgame_token, Player_num, first + i), Netgame.players[HOST].addr);
    });
    next_number += packets;
}

TEST(Flood, ReliablePacketsFromOnePlayerCostNobodyElseHisPlace)
{
    constexpr int BURST = 20'000;
    constexpr int PER_FRAME = 500; // ten thousand a second
    constexpr int SECONDS = 5;
    LanParty party(FRAME_MS);
    party.start_match(3, {.peer_to_peer = false});
    Peer& mallory = party[MALLORY];

    std::uint32_t next_number = FIRST_FLOODED_NUMBER;
    flood_from_mallory(mallory, BURST, next_number);
    for (int frame = 0; frame < SECONDS * 1000 / FRAME_MS; ++frame) {
        flood_from_mallory(mallory, PER_FRAME, next_number);
        party.step(FRAME_MS);
    }
    party.run_for(16); // what is left unacknowledged has cost its player the game by then
    EXPECT_TRUE(party.holds_everywhere(plays_on));
    EXPECT_THAT(party[BOB].log(), testing::Not(testing::HasSubstr("removed from the game")));
    party.shoot_down({{BOB, HOST}});
    expect_kills(party, {{BOB, HOST}});
}

} // namespace
