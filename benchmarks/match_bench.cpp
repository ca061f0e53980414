// Eight processes with real sockets, all turning and firing: what each sends, and what its network frame costs.
#include "engine/platform/key_codes.h"
#include "engine/platform/timer.h"
#include "game/ports/net.h"
#include "support/figures.h"
#include "support/lan_party.h"

#include <ctime>
#include <fstream>

namespace {

constexpr int FRAME_MS = 10;
constexpr int SECONDS = 10;
constexpr int FRAMES = SECONDS * 1000 / FRAME_MS;

// As the machine's network card has counted them, so with 42 bytes of headers a packet.
double bytes_sent()
{
    constexpr int FIELDS_BEFORE = 8;
    std::ifstream table("/proc/self/net/dev");
    std::string word;
    while (table >> word && word != "eth0:") {
    }
    double value = 0;
    for (int field = 0; field <= FIELDS_BEFORE; ++field)
        table >> value;
    return value;
}

double processor_microseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_nsec) / 1e3;
}

// Just ahead of the game's own, which then finds nothing left to do.
double time_network_frame()
{
    local_player().shields = local_player().energy = INITIAL_ENERGY;
    timer_update();
    const double start = processor_microseconds();
    net_udp_do_frame(false, true);
    return processor_microseconds() - start;
}

struct Load {
    Peer& peer;
    std::string name;
    double bytes_before = peer.ask([] { return bytes_sent(); });
    double microseconds = 0;
};

void match_of_eight(benchmark::State& state, bool peer_to_peer)
{
    LanParty party(FRAME_MS);
    party.start_match(MAX_PLAYERS, {.peer_to_peer = peer_to_peer});
    for (Peer* peer : party.living_peers()) {
        peer->hold(KEY_LEFT);
        peer->hold(KEY_LCTRL);
    }
    party.run_for(4); // past the probing for direct links

    std::array loads = {Load{party[0], "the host"}, Load{party[1], "a client"}};
    for ([[maybe_unused]] auto _ : state) {
        for (Load& load : loads)
            load.microseconds += load.peer.ask([] { return time_network_frame(); });
        party.step(FRAME_MS);
    }
    for (const Load& load : loads) {
        const double bytes = load.peer.ask([] { return bytes_sent(); }) - load.bytes_before;
        report_figure("sent by " + load.name, bytes / SECONDS, "bytes/s");
        report_at_most("network frame of " + load.name, load.microseconds / FRAMES, "us", 500);
    }
}
BENCHMARK_CAPTURE(match_of_eight, relayed, false)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(match_of_eight, peer_to_peer, true)->Iterations(FRAMES)->Unit(benchmark::kMillisecond);

} // namespace
