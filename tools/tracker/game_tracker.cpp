#include "tracker/game_tracker.h"

#include <algorithm>

namespace {

// A flood of packets must not keep the games from being asked.
constexpr int MAX_PACKETS_PER_TURN = 1000;

constexpr GameTracker::Time SENDER_CLEANING_INTERVAL = std::chrono::seconds(1);
constexpr GameTracker::Time SECOND = std::chrono::seconds(1);

// By its first byte and its length.
template <typename Record>
bool is_packet_of(ByteView data)
{
    const PacketBytes sample{Record()};
    return data.size() == sample.view().size() && data.front() == sample.view().front();
}

} // namespace

void GameTracker::serve(Time now)
{
    PacketBuffer buffer;
    for (int count = 0; count < MAX_PACKETS_PER_TURN; ++count) {
        const std::optional<os::Datagram> datagram = socket_.receive(buffer);
        if (!datagram)
            break;
        if (datagram->length <= buffer.size())
            handle_packet({buffer.data(), datagram->length}, datagram->from, now);
    }
    std::erase_if(games_, [now](const Game& game) {
        return now - game.last_heard > (game.info ? SILENCE_TO_FORGET : SILENCE_TO_HIDE);
    });
    forget_silent_senders(now);
    ask_games(now);
}

void GameTracker::handle_packet(ByteView data, const os::SocketAddress& from, Time now)
{
    if (is_packet_of<TrackerRegistration>(data)) {
        hear_from(from.host, data.size(), now);
        if (const auto registration = read_tracker_registration(data))
            add_game(*registration, from.host, now);
    } else if (is_packet_of<TrackerWithdrawal>(data)) {
        hear_from(from.host, data.size(), now);
        if (const auto withdrawal = read_tracker_withdrawal(data))
            remove_game(withdrawal->GameID, from.host);
    } else if (is_packet_of<udp_netgame_info_lite>(data)) {
        hear_from(from.host, data.size(), now);
        if (const auto info = read_lite_info(data))
            update_game(*info, from, now);
    } else if (is_packet_of<TrackerListRequest>(data)) {
        list_games(from, hear_from(from.host, data.size(), now), now);
    }
}

// Another game on a listed port waits beside the listed one until its port answers with its identifier; until then
// it might be any program of the host's machine.
void GameTracker::add_game(const TrackerRegistration& registration, std::uint32_t host, Time now)
{
    const os::SocketAddress address = {host, registration.game_port};
    const auto same = [&](const Game& game) { return game.address == address && game.id == registration.GameID; };
    if (const auto known = std::ranges::find_if(games_, same); known != games_.end()) {
        known->next_question = std::min(known->next_question, now);
        return;
    }
    const std::size_t on_host = std::ranges::count(games_, host, [](const Game& game) { return game.address.host; });
    if (games_.size() < MAX_GAMES && on_host < MAX_GAMES_PER_HOST)
        games_.push_back({.address = address, .id = registration.GameID, .last_heard = now, .next_question = now});
}

// Identifiers are public, so only the game's own machine may withdraw it.
void GameTracker::remove_game(int id, std::uint32_t host)
{
    std::erase_if(games_, [&](const Game& game) { return game.id == id && game.address.host == host; });
}

// Every answer is confirmed, since a confirmation may be lost. Another game registered on the same port keeps its
// entry while it answers too, since anyone can forge an answer.
void GameTracker::update_game(const udp_netgame_info_lite& info, const os::SocketAddress& from, Time now)
{
    const auto game = std::ranges::find_if(
        games_, [&](const Game& candidate) { return candidate.address == from && candidate.id == info.GameID; });
    if (game == games_.end())
        return;
    game->info = info;
    game->last_heard = now;
    constexpr std::array<std::uint8_t, 1> CONFIRMATION = {UPID_TRACKER_VERIFY};
    socket_.send(CONFIRMATION, from);
}

void GameTracker::list_games(const os::SocketAddress& to, Sender& sender, Time now)
{
    const std::size_t count = games_.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = (sender.next_listing + step) % count;
        const Game& game = games_[index];
        if (!game.info || now - game.last_heard > SILENCE_TO_HIDE)
            continue;
        const auto host = dotted_address(game.address);
        if (!send_within_share(PacketBytes(TrackerListing{host, game.address.port, *game.info}).view(), to, sender,
                               now)) {
            sender.next_listing = index;
            return;
        }
    }
    sender.next_listing = 0;
}

void GameTracker::ask_games(Time now)
{
    for (Game& game : games_) {
        if (now < game.next_question)
            continue;
        game.next_question = now + (game.info ? QUESTION_INTERVAL : FIRST_QUESTION_INTERVAL);
        socket_.send(PacketBytes(InfoRequest{.lite = true}).view(), game.address);
    }
}

GameTracker::Sender& GameTracker::hear_from(std::uint32_t host, std::size_t bytes, Time now)
{
    auto known = senders_.find(host);
    if (known == senders_.end()) {
        Sender& sender = senders_.size() < MAX_SENDERS ? senders_[host] : (unremembered_ = {});
        sender.allowance = bytes * FIRST_CONTACT_MULTIPLE;
        sender.last_heard = now;
        return sender;
    }
    known->second.stranger = false;
    known->second.last_heard = now;
    return known->second;
}

void GameTracker::forget_silent_senders(Time now)
{
    if (now - last_cleaning_ < SENDER_CLEANING_INTERVAL)
        return;
    last_cleaning_ = now;
    std::erase_if(senders_,
                  [now](const auto& entry) { return now - entry.second.last_heard > SILENCE_TO_FORGET_SENDER; });
}

bool GameTracker::send_within_share(ByteView data, const os::SocketAddress& to, Sender& sender, Time now)
{
    if (now - sender.second_began >= SECOND) {
        sender.second_began = now;
        sender.sent_this_second = 0;
    }
    if (sender.sent_this_second + data.size() > BYTES_PER_SECOND || (sender.stranger && data.size() > sender.allowance))
        return false;
    sender.sent_this_second += data.size();
    if (sender.stranger)
        sender.allowance -= data.size();
    socket_.send(data, to);
    return true;
}
