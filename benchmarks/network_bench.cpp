// The host of eight players: what its network frame costs, and how much it sends.
#include "engine/platform/timer.h"
#include "game/net/session.h"
#include "game/ports/net.h"
#include "support/figures.h"
#include "support/net_game.h"

#include <chrono>

namespace {

constexpr int FRAME_MS = 10;
constexpr int FRAMES_PER_POSITION = 5;
// At 10 ms a frame, this is 60 seconds of game time.
constexpr int FRAMES = 6000;

// The clients send their positions twenty times a second. The sockets are fakes, so no system call is counted.
void host_frame(benchmark::State& state, bool peer_to_peer)
{
    NetGame machine;
    machine.rules.ZorvaProtocol = peer_to_peer;
    machine.host_game(MAX_PLAYERS - 1);
    std::size_t bytes_to_one = 0;
    // Set once the game is hosted, so that the traffic of setting it up is not counted.
    machine.network.on_send = [&](const os::SocketAddress& to, ByteView data) {
        if (to == NetGame::address_of(1))
            bytes_to_one += data.size();
    };

    std::uint64_t allocations = 0;
    std::chrono::duration<double, std::micro> total{};
    int frame = 0;
    for (auto _ : state) {
        for (int player_num = 1; player_num < MAX_PLAYERS; ++player_num) {
            // Spreads the positions over the frames: frame 0 brings that of player 5, frame 1 of
            // player 4, frame 3 those of players 2 and 7.
            if ((frame + player_num) % FRAMES_PER_POSITION == 0)
                machine.arrive(player_num, PacketBytes(machine.position_of(player_num)));
        }
        ++frame;
        // The clock is moved by hand, so a frame lasts 10 ms of game time however long it takes to
        // run.
        machine.game.input.clock.now_ms += FRAME_MS;
        timer_update();

        // Taken after the packets have been built and delivered, so that only the network frame
        // itself is measured.
        const std::uint64_t allocations_before = allocation_count();
        const auto start = std::chrono::steady_clock::now();
        net_udp_do_frame(false, true);
        total += std::chrono::steady_clock::now() - start;
        allocations += allocation_count() - allocations_before;
    }
    report_at_most("network frame with eight players", total.count() / frame, "us", 100);
    report_at_most("allocations", static_cast<double>(allocations), "in all frames", 0);
    // Per second of game time, not of running time: after 6000 frames, 600,000 bytes over 60,000
    // ms give 10,000 bytes/s.
    report_figure("sent to each player", static_cast<double>(bytes_to_one) * 1000 / (frame * FRAME_MS), "bytes/s");
    // The callback refers to locals that are destroyed before the machine is.
    machine.network.on_send = nullptr;
}
BENCHMARK_CAPTURE(host_frame, relayed, false)->Iterations(FRAMES);
BENCHMARK_CAPTURE(host_frame, peer_to_peer, true)->Iterations(FRAMES);

} // namespace
