// The packets that lists of games are made from, sent both to the tracker and to the game browser.
// Each is the machine that sends it, the seconds that pass first, its length and its bytes.
#include "fuzz/targets/targets.h"
#include "game/menus/join_game.h"
#include "game/net/game_info.h"
#include "game/net/sockets.h"
#include "game/net/tracker.h"
#include "support/sample_packets.h"
#include "tracker/game_tracker.h"

namespace {

constexpr std::uint16_t TRACKER_PORT = 7000;

} // namespace

Seeds prepare_game_lists(Arena&)
{
    udp_netgame_info_lite game;
    game.GameID = 5;
    game.game_name = "trial";
    game.num_connected = 1;
    ByteWriter out;
    for (const Bytes& packet :
         {to_bytes(TrackerRegistration{UDP_PORT_DEFAULT, game.GameID}), to_bytes(game), to_bytes(TrackerListRequest{}),
          to_bytes(TrackerWithdrawal{game.GameID}), to_bytes(TrackerListing{"10.0.0.9", 1, game})}) {
        out.u8(0);
        out.u8(1);
        out.u8(std::ssize(packet));
        out.bytes(packet);
    }
    return {out.to_bytes()};
}

bool use_game_lists(Arena& arena, ByteView input)
{
    const std::unique_ptr<os::UdpSocket> socket = arena.network.create_socket();
    socket->bind(TRACKER_PORT);
    GameTracker tracker(*socket);
    GameTracker::Time now{};
    GameArg.tracker_hostaddr = "localhost";
    net_udp_list_join_game();

    for (ByteReader in(input); !in.at_end();) {
        const int machine = in.u8();
        now += std::chrono::seconds(in.u8());
        const ByteView packet = in.bytes(in.u8());
        arena.network.deliver(TRACKER_PORT, NetGame::address_of(machine), packet);
        tracker.serve(now);
        arena.arrive(machine, packet);
        arena.network.deliver(UDP_PORT_DEFAULT, TrackerSocket, packet);
    }
    arena.game.run_frames(2);
    return !Active_udp_games.empty();
}
