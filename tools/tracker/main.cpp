// Runs the tracker until it is killed.
//
//     tracker [port]
#include "engine/util/args.h"
#include "engine/util/strutil.h"
#include "tracker/game_tracker.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

int main(int argc, char** argv)
{
    const int port = argc > 1 ? parse_int(argv[1]) : GameArg.tracker_hostport;
    if (argc > 2 || port < 1 || port > std::numeric_limits<std::uint16_t>::max()) {
        std::fprintf(stderr, "usage: %s [port]\n", argv[0]);
        return EXIT_FAILURE;
    }
    const std::unique_ptr<os::UdpSocket> socket = os::network().create_socket();
    if (!socket || !socket->bind(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "Cannot listen on UDP port %d.\n", port);
        return EXIT_FAILURE;
    }
    std::printf("Tracking games on UDP port %d.\n", port);
    std::fflush(stdout);

    constexpr std::chrono::milliseconds PAUSE{10};
    GameTracker tracker(*socket);
    for (;;) {
        tracker.serve(
            std::chrono::duration_cast<GameTracker::Time>(std::chrono::steady_clock::now().time_since_epoch()));
        std::this_thread::sleep_for(PAUSE);
    }
}
