/*
 * Runs the tracker in turns: the waiting packets first, told apart by first byte and length, then
 * the answers on the questions' own ports, then the clean-ups and new questions. The whole turn
 * works with the one `now` that the caller passes, so its time limits agree with each other. An
 * answer also feeds the gate, which for a while counts that host's network as proven.
 */
#include "tracker/game_tracker.h"

#include "engine/os/secure_random.h"

namespace {

// A flood of packets must not keep the games from being asked.
constexpr int MAX_PACKETS_PER_TURN = 1000;

// By its first byte and its length.
template <typename Record>
bool is_packet_of(ByteView data)
{
    const PacketBytes sample{Record()};
    return data.size() == sample.view().size() && data.front() == sample.view().front();
}

} // namespace

// `games_` keeps a reference to `draws_`, so `draws_` must stay declared before it.
GameTracker::GameTracker(os::UdpSocket& socket, std::size_t bytes_per_second_in_all)
    : socket_(socket), draws_(os::secure_random().value_or(1)), games_(socket, draws_),
      budget_(socket, bytes_per_second_in_all, draws_)
{
}

int GameTracker::serve(Time now)
{
    PacketBuffer buffer;
    int count = 0;
    for (; count < MAX_PACKETS_PER_TURN; ++count) {
        const std::optional<os::Datagram> datagram = socket_.receive(buffer);
        if (!datagram)
            break;
        if (datagram->length <= buffer.size())
            handle_packet({buffer.data(), datagram->length}, *datagram, now);
    }
    // Proofs are renewed before old ones are dropped; the other way round, a network's
    // registration counts could go with its entry.
    games_.take_answers(now, [&](std::uint32_t host) { gate_.note_proof(host, now); });
    budget_.forget_silent(now);
    gate_.forget_old_proofs(now);
    games_.ask_and_forget(now);
    return count;
}

void GameTracker::handle_packet(ByteView data, const os::Datagram& datagram, Time now)
{
    if (is_packet_of<TrackerRegistration>(data)) {
        budget_.hear(datagram.from.host, data.size(), now);
        if (const auto registration = read_tracker_registration(data))
            add_game(*registration, datagram, now);
    } else if (is_packet_of<TrackerWithdrawal>(data)) {
        budget_.hear(datagram.from.host, data.size(), now);
        if (const auto withdrawal = read_tracker_withdrawal(data))
            games_.withdraw(withdrawal->GameID, datagram.from, now);
    } else if (is_packet_of<TrackerListRequest>(data)) {
        list_games(datagram, now);
    }
}

void GameTracker::add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now)
{
    const os::SocketAddress address = {datagram.from.host, registration.game_port};
    // A known game stops at the first test, so repeats use up none of the gate's questions.
    if (games_.is_new(address, registration.GameID, now) && gate_.allows(datagram.from.host, now))
        games_.add(address, registration.GameID, datagram.to_host, now);
}

void GameTracker::list_games(const os::Datagram& request, Time now)
{
    tracker::SendBudget::Reply reply = budget_.reply_to(request, now);
    // A refused listing, say serial 7, is where the next round starts; 0 starts at the front,
    // since serials begin at 1.
    reply.next_game() =
        games_.send_listings(reply.next_game(), now, [&](ByteView listing) { return reply.send(listing); });
}
