#include "tracker/game_tracker.h"

#include <algorithm>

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
    ask_games(now);
}

void GameTracker::handle_packet(ByteView data, const os::SocketAddress& from, Time now)
{
    if (is_packet_of<TrackerRegistration>(data)) {
        if (const auto registration = read_tracker_registration(data))
            add_game(*registration, from.host, now);
    } else if (is_packet_of<TrackerWithdrawal>(data)) {
        if (const auto withdrawal = read_tracker_withdrawal(data))
            remove_game(withdrawal->GameID, from.host);
    } else if (is_packet_of<udp_netgame_info_lite>(data)) {
        if (const auto info = read_lite_info(data))
            update_game(*info, from, now);
    } else if (is_packet_of<TrackerListRequest>(data)) {
        list_games(from, now);
    }
}

// A game takes the place of any that was on its port before.
void GameTracker::add_game(const TrackerRegistration& registration, std::uint32_t host, Time now)
{
    const os::SocketAddress address = {host, registration.game_port};
    std::erase_if(games_, [&](const Game& game) { return game.address == address; });
    const std::size_t on_host = std::ranges::count(games_, host, [](const Game& game) { return game.address.host; });
    if (games_.size() < MAX_GAMES && on_host < MAX_GAMES_PER_HOST)
        games_.push_back({.address = address, .id = registration.GameID, .last_heard = now, .next_question = now});
}

// Identifiers are public, so only the game's own machine may withdraw it.
void GameTracker::remove_game(int id, std::uint32_t host)
{
    std::erase_if(games_, [&](const Game& game) { return game.id == id && game.address.host == host; });
}

// Every answer is confirmed, since a confirmation may be lost.
void GameTracker::update_game(const udp_netgame_info_lite& info, const os::SocketAddress& from, Time now)
{
    const auto game = std::ranges::find(games_, from, &Game::address);
    if (game == games_.end() || game->id != info.GameID)
        return;
    game->info = info;
    game->last_heard = now;
    constexpr std::array<std::uint8_t, 1> CONFIRMATION = {UPID_TRACKER_VERIFY};
    socket_.send(CONFIRMATION, from);
}

void GameTracker::list_games(const os::SocketAddress& to, Time now) const
{
    for (const Game& game : games_) {
        if (!game.info || now - game.last_heard > SILENCE_TO_HIDE)
            continue;
        const auto host = dotted_address(game.address);
        socket_.send(PacketBytes(TrackerListing{host, game.address.port, *game.info}).view(), to);
    }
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
