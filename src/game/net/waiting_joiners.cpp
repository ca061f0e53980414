/*
 * Holds the join requests of machines that have echoed a ping, until the host takes them. A noted
 * request either refreshes its entry or causes a ping; the matching pong puts the request on the
 * list, from which it is taken once. Entries older than LIFETIME are dropped whenever a pong is
 * accepted or a request is to be taken.
 */
#include "game/net/waiting_joiners.h"

#include "engine/platform/timer.h"
#include "engine/util/fixed_vector.h"
#include "game/net/join_pings.h"

#include <algorithm>

namespace {

// Only machines that have answered are here, so a forger fills none of it.
constexpr std::size_t MOST_ANSWERED = 16;
constexpr fix LIFETIME = 5_fix; // a joiner asks again every two seconds

struct Answered {
    udp_sequence_packet request;
    fix64 asked_at = 0;
};

FixedVector<Answered, MOST_ANSWERED> answered;

Answered* answered_at(const os::SocketAddress& address)
{
    const auto found = std::ranges::find_if(answered, [&](const Answered& one) { return one.request.addr == address; });
    return found == answered.end() ? nullptr : found;
}

void forget_silent(fix64 now)
{
    // Goes backwards, because the last entry fills the gap: with entries 0 to 3 and 1 expired, 3
    // moves to 1 and has already been checked.
    for (std::size_t index = answered.size(); index-- > 0;) {
        if (now - answered[index].asked_at > LIFETIME) {
            answered[index] = answered.back();
            answered.pop_back();
        }
    }
}

} // namespace

void net_udp_note_waiting_joiner(const udp_sequence_packet& request)
{
    if (Answered* const known = answered_at(request.addr))
        *known = {request, timer_query()};
    else
        net_udp_ping_joiner(request);
}

bool net_udp_take_waiting_joiners_pong(const os::SocketAddress& from, fix64 echoed)
{
    const std::optional<udp_sequence_packet> request = net_udp_take_echoed_request(from, echoed);
    if (!request)
        return false;
    const fix64 now = timer_query();
    forget_silent(now);
    if (!answered_at(from))
        answered.push_back({*request, now});
    return true;
}

std::optional<udp_sequence_packet> net_udp_take_answered_joiner(fix64 now)
{
    forget_silent(now);
    if (answered.empty())
        return std::nullopt;
    const udp_sequence_packet request = answered[0].request;
    // The last entry fills the gap, so the list keeps no order of arrival.
    answered[0] = answered.back();
    answered.pop_back();
    return request;
}

void net_udp_forget_waiting_joiners()
{
    answered.clear();
}
