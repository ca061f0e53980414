// A player who joined by the rules floods the host with packets of his own: the others play on, with their places.
#include "engine/os/udp.h"
#include "engine/platform/timer.h"
#include "game/multi/message_types.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/state/game_mode.h"
#include "play/multiplayer/views.h"
#include "support/forger.h"

#include <atomic>
#include <thread>

namespace {

constexpr std::uint16_t GAME_PORT = 42424;
constexpr int FRAME_MS = 50; // the party's
constexpr int HOST = 0;
constexpr int BOB = 1;
constexpr int MALLORY = 2;
// Far above her own count, which goes on as before.
constexpr std::uint32_t FIRST_FLOODED_NUMBER = 1'000'000;

os::SocketAddress game_on(int machine)
{
    return os::numeric_address(PrivateNetwork::address(machine), GAME_PORT).value();
}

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

// Copies of one of her packets, which the host acknowledges each time, come from another machine in her name, as fast
// as it can send them, while the party's frames go on; the flood ends with the frames or with its last packet.
// Before the host bounded what it reads in a frame, each of its frames went on while packets kept coming, and these
// frames took millions.
TEST(Flood, TheHostSendsItsPositionsInEveryFrameOfAFlood)
{
    constexpr int FLOOD = 2'000'000;
    constexpr int FRAMES = 40;
    constexpr int SENDERS = 4;
    LanParty party(FRAME_MS);
    party.start_match(3, {.peer_to_peer = false});
    const int flooder = party.network.add_machine();
    std::vector<Forger> forgers;
    party.network.on(flooder, [&] { forgers = std::vector<Forger>(SENDERS); });
    const Token token = party[HOST].ask([] { return netgame_token; });

    std::atomic<bool> stop = false;
    std::atomic<int> count = 0;
    std::atomic<int> senders_left = SENDERS;
    std::vector<std::thread> flood;
    for (const Forger& forger : forgers) {
        flood.emplace_back([&, sender = &forger] {
            constexpr int CHUNK = 1024;
            const PacketBytes packet = reliable_nothing(token, MALLORY, FIRST_FLOODED_NUMBER);
            while (count < FLOOD && !stop) {
                sender->send_copies(packet, game_on(MALLORY), game_on(HOST), CHUNK);
                count += CHUNK;
            }
            --senders_left;
        });
    }
    const auto flooding = [&] { return senders_left == SENDERS; };
    int frames = 0;
    fix64 longest_silence = 0;
    for (; frames < FRAMES && flooding(); ++frames) {
        party.step(FRAME_MS);
        longest_silence = std::max(longest_silence,
                                   party[BOB].ask([] { return timer_query() - Netgame.players[HOST].LastPacketTime; }));
    }
    stop = true;
    for (std::thread& sender : flood)
        sender.join();
    EXPECT_EQ(frames, FRAMES) << "the host stood still until the flood was over";
    testing::Test::RecordProperty("packets_sent", count);
    EXPECT_LT(longest_silence, FRAME_MS * 3 * 1_fix / 1000);
    party.run_for(1);
    EXPECT_TRUE(party.holds_everywhere(plays_on));
}

} // namespace
