#include "game/net/join_pings.h"

#include "engine/os/secure_random.h"
#include "engine/platform/timer.h"
#include "engine/util/flood_share.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// Each request is pinged, at most so many a second: 37 bytes for its 34, and 38 KB a second in all.
constexpr int MOST_PINGS_A_SECOND = 1024;
// After a second that brought more requests than that, each request of the next has the same chance of its ping: this
// many among as many as came in that second. So a burst at the start of a second takes no more than its part of the
// allowance, and a little is kept back so that the chance seldom meets the bound. A flood that the allowance serves
// whole is served whole.
constexpr double PINGS_SHARED = MOST_PINGS_A_SECOND * 7.0 / 8.0;
// So each ping waits for its pong for a second at least, however many come.
constexpr std::size_t PINGS_REMEMBERED = 1024;
constexpr int TOKEN_BITS = 32;

struct Ping {
    udp_sequence_packet request;
    fix64 challenge = 0; // the ping's time field, which the pong echoes
};

std::array<Ping, PINGS_REMEMBERED> pings; // a ring, in the order sent
std::size_t next_ping = 0;
fix64 ping_second = 0;
int pings_this_second = 0;
int requests_this_second = 0;
int requests_second_before = 0;

fix64 draw_challenge()
{
    const std::uint64_t high = generate_token();
    return std::bit_cast<fix64>(high << TOKEN_BITS | generate_token());
}

bool may_ping(fix64 now)
{
    if (now - ping_second >= 1_fix) {
        requests_second_before = now - ping_second < 2_fix ? requests_this_second : 0;
        ping_second = now;
        pings_this_second = 0;
        requests_this_second = 0;
    }
    ++requests_this_second;
    if (!takes_its_share(static_cast<std::size_t>(pings_this_second), MOST_PINGS_A_SECOND, PINGS_SHARED,
                         static_cast<std::size_t>(requests_second_before), os::secure_chance))
        return false;
    ++pings_this_second;
    return true;
}

void send_ping(const udp_sequence_packet& request)
{
    Ping& ping = pings[next_ping];
    next_ping = (next_ping + 1) % PINGS_REMEMBERED;
    ping = {request, draw_challenge()};
    HostPing packet{ping.challenge};
    for (int player_num = 1; player_num < MAX_PLAYERS; ++player_num)
        packet.pings[player_num] = Netgame.players[player_num].ping;
    net_udp_send_to(PacketBytes(packet), request.addr);
}

} // namespace

bool net_udp_ping_joiner(const udp_sequence_packet& request)
{
    if (!may_ping(timer_query()))
        return false;
    send_ping(request);
    return true;
}

std::optional<udp_sequence_packet> net_udp_take_echoed_request(const os::SocketAddress& from, fix64 echoed)
{
    const auto ping = std::ranges::find_if(
        pings, [&](const Ping& one) { return one.challenge == echoed && one.request.addr == from; });
    if (echoed == 0 || ping == pings.end())
        return std::nullopt;
    ping->challenge = 0;
    return ping->request;
}

void net_udp_forget_join_pings()
{
    pings = {};
    next_ping = 0;
    ping_second = 0;
    pings_this_second = 0;
    requests_this_second = 0;
    requests_second_before = 0;
}
