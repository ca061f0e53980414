#include "game/net/tracker.h"

#include "engine/fixmath/random.h"
#include "engine/os/udp.h"
#include "engine/util/args.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/net/game_info.h"
#include "game/net/packet_log.h"
#include "game/net/sockets.h"
#include "game/ui/newmenu.h"

namespace {

constexpr int HIGHEST_RESERVED_PORT = 1024;
constexpr int PORTS_TO_TRY = 64;
constexpr fix CONFIRMATION_TIMEOUT = 12_fix;
// A registration or its question may be lost, or crowded out by forged ones, so it goes again until it is confirmed.
constexpr fix REGISTRATION_INTERVAL = 1_fix;
// Once confirmed it still goes now and then, so that a game the tracker dropped, whatever the reason, is listed again.
constexpr fix REFRESH_INTERVAL = 15_fix;
constexpr int LIST_REQUEST_COPIES = 2;

bool iTrackerVerified = false;
std::optional<fix64> waiting_since; // for the confirmation, counted from the first frame of play
std::optional<fix64> registered_at; // the last registration sent

int random_port()
{
    int port = 0;
    while (port <= HIGHEST_RESERVED_PORT)
        port = d_rand();
    return port;
}

// Copies of the game on one machine draw the same ports, so a taken one is nothing unusual.
bool open_tracker_socket()
{
    for (int attempt = 1; attempt < PORTS_TO_TRY; ++attempt) {
        if (udp_open_socket(UDP_TRACKER_SOCKET, random_port(), OnFailure::stay_silent))
            return true;
    }
    return udp_open_socket(UDP_TRACKER_SOCKET, random_port());
}

void send_to_tracker(ByteView data)
{
    if (udp_tracker_named())
        qvx_sendto(UDP_TRACKER_SOCKET, data, TrackerSocket);
}

void send_registration()
{
    send_to_tracker(
        PacketBytes(TrackerRegistration{static_cast<std::uint16_t>(parse_int(UDP_MyPort)), Netgame.GameID}));
}

} // namespace

bool udp_tracker_named()
{
    return !GameArg.tracker_hostaddr.empty();
}

bool udp_tracker_init()
{
    TrackerSocket = {};
    udp_close_socket(UDP_TRACKER_SOCKET);
    if (!udp_tracker_named())
        return true;
    if (!open_tracker_socket())
        return false;
    const std::optional<os::SocketAddress> address =
        udp_dns_filladdr(GameArg.tracker_hostaddr, GameArg.tracker_hostport);
    TrackerSocket = address.value_or(os::SocketAddress{});
    return address.has_value();
}

void udp_tracker_register()
{
    iTrackerVerified = false;
    waiting_since.reset();
    registered_at.reset();
    send_registration();
}

void udp_tracker_unregister()
{
    send_to_tracker(PacketBytes(TrackerWithdrawal{Netgame.GameID}));
}

void udp_tracker_reqgames()
{
    // A tracker sends a browser that it does not know one game for its first request, since the sender of a request
    // can be forged; the second brings the rest.
    const PacketBytes request(TrackerListRequest{});
    for (int copy = 0; copy < LIST_REQUEST_COPIES; ++copy)
        send_to_tracker(request);
}

void udp_tracker_process_verify(const Packet&)
{
    iTrackerVerified = true;
}

void udp_tracker_process_game(const Packet& packet)
{
    std::optional<TrackerListing> listing = read_tracker_listing(packet.data);
    if (!listing) {
        drop_malformed_packet(packet);
        return;
    }
    // Anyone may send from the tracker's address, and a name could hold up the game for seconds while it is looked up.
    const std::optional<os::SocketAddress> address = os::numeric_address(listing->host, listing->port);
    if (!address) {
        drop_rx_packet(packet, "the game's address is not a numeric IPv4 address");
        return;
    }
    listing->info.game_addr = *address;
    net_udp_list_game(listing->info, ListedBy::tracker);
}

void udp_tracker_watchdog(fix64 now)
{
    if (!udp_tracker_named() || !Netgame.Tracker)
        return;
    if (!waiting_since)
        waiting_since = registered_at = now;
    if (now - *registered_at >= (iTrackerVerified ? REFRESH_INTERVAL : REGISTRATION_INTERVAL)) {
        registered_at = now;
        send_registration();
    }
    if (iTrackerVerified || now - *waiting_since < CONFIRMATION_TIMEOUT)
        return;

    Netgame.Tracker = 0;
    waiting_since.reset();
    nm_messagebox(game_text(TXT_WARNING), {game_text(TXT_OK)},
                  string_printf("No response from tracker!\nPossible causes:\nTracker is down\nYour port is likely not "
                                "open!\n\nTracker: %s\nGame port: %s",
                                GameArg.tracker_hostaddr.c_str(), UDP_MyPort.c_str()));
}
