// Runs the tracker until it is killed.
//
//     tracker [-bytes_per_second <n>] [port]
#include "engine/util/args.h"
#include "engine/util/strutil.h"
#include "tracker/game_tracker.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>

#include <sys/resource.h>

namespace {

struct Options {
    int port = GameArg.tracker_hostport;
    long long bytes_per_second = tracker::SendBudget::DEFAULT_BYTES_PER_SECOND_IN_ALL;
};

// From the program's name on; none when an argument is not understood, or the port is out of range.
std::optional<Options> read_options(std::span<char* const> arguments)
{
    Options options;
    bool port_given = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "-bytes_per_second" && i + 1 < arguments.size()) {
            char* end = nullptr;
            options.bytes_per_second = std::strtoll(arguments[++i], &end, 10);
            if (*end != '\0' || options.bytes_per_second < 1)
                return std::nullopt;
        } else if (!port_given && !argument.starts_with('-')) {
            options.port = parse_int(argument);
            port_given = true;
        } else {
            return std::nullopt;
        }
    }
    if (options.port < 1 || options.port > std::numeric_limits<std::uint16_t>::max())
        return std::nullopt;
    return options;
}

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [-bytes_per_second <n>] [port]\n"
                 "  -bytes_per_second <n>  most that all addresses together are sent in a second (default: %zu)\n",
                 program, tracker::SendBudget::DEFAULT_BYTES_PER_SECOND_IN_ALL);
    return EXIT_FAILURE;
}

// The socket holds a few hundred packets, which a flood fills in a few milliseconds, and what does not fit is lost, a
// game's or a browser's as much as a forger's. So while packets come, the tracker pauses only briefly.
[[noreturn]] void serve_for_ever(GameTracker& tracker)
{
    constexpr std::chrono::milliseconds PAUSE{10};
    constexpr std::chrono::milliseconds BUSY_PAUSE{1};
    constexpr int QUIET_TURNS = 100;
    int quiet_turns = QUIET_TURNS;
    for (;;) {
        const int handled = tracker.serve(
            std::chrono::duration_cast<GameTracker::Time>(std::chrono::steady_clock::now().time_since_epoch()));
        quiet_turns = handled > 0 ? 0 : std::min(quiet_turns + 1, QUIET_TURNS);
        if (handled == 0)
            std::this_thread::sleep_for(quiet_turns < QUIET_TURNS ? BUSY_PAUSE : PAUSE);
    }
}

// Every question leaves from a socket of its own, and a busy tracker has a few thousand of them open at once.
void allow_all_open_files()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        std::fprintf(stderr, "Cannot open more than %llu files; questions beyond that wait.\n",
                     static_cast<unsigned long long>(limit.rlim_cur));
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = read_options(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
    if (!options)
        return usage(argv[0]);
    const int port = options->port;
    allow_all_open_files();

    const std::unique_ptr<os::UdpSocket> socket = os::network().create_socket();
    if (!socket || !socket->bind(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "Cannot listen on UDP port %d.\n", port);
        return EXIT_FAILURE;
    }
    if (!socket->tell_local_addresses())
        std::fprintf(stderr, "Answers leave by the route's address, which games on other addresses do not take.\n");
    std::printf("Tracking games on UDP port %d.\n", port);
    std::fflush(stdout);

    GameTracker tracker(*socket, static_cast<std::size_t>(options->bytes_per_second));
    serve_for_ever(tracker);
}
