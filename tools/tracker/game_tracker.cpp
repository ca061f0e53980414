#include "tracker/game_tracker.h"

#include <algorithm>

namespace {

// A flood of packets must not keep the games from being asked.
constexpr int MAX_PACKETS_PER_TURN = 1000;

constexpr GameTracker::Time SENDER_CLEANING_INTERVAL = std::chrono::seconds(1);
constexpr GameTracker::Time SECOND = std::chrono::seconds(1);
constexpr GameTracker::Time MINUTE = std::chrono::minutes(1);

// By its first byte and its length.
template <typename Record>
bool is_packet_of(ByteView data)
{
    const PacketBytes sample{Record()};
    return data.size() == sample.view().size() && data.front() == sample.view().front();
}

} // namespace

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
    const auto awaited = [now](const Game& game) { return game.asked && now - *game.asked <= ANSWER_TIME; };
    const auto unanswered = [&](const Game& game) { return game.asked && !game.answered && !awaited(game); };
    std::erase_if(games_, [&](const Game& game) {
        return now - game.last_heard > (game.withdrawn ? SILENCE_TO_HIDE : SILENCE_TO_FORGET);
    });
    std::erase_if(unconfirmed_, [&](const Game& game) {
        return (game.questions >= UNCONFIRMED_QUESTIONS && !awaited(game)) || (game.withdrawn && unanswered(game));
    });
    forget_silent_senders(now);
    ask_games(now);
    return count;
}

void GameTracker::handle_packet(ByteView data, const os::Datagram& datagram, Time now)
{
    if (is_packet_of<TrackerRegistration>(data)) {
        hear_from(datagram.from.host, data.size(), now);
        if (const auto registration = read_tracker_registration(data))
            add_game(*registration, datagram, now);
    } else if (is_packet_of<TrackerWithdrawal>(data)) {
        hear_from(datagram.from.host, data.size(), now);
        if (const auto withdrawal = read_tracker_withdrawal(data))
            remove_game(withdrawal->GameID, datagram.from, now);
    } else if (is_packet_of<udp_netgame_info_lite>(data)) {
        hear_from(datagram.from.host, data.size(), now);
        if (const auto info = read_lite_info(data))
            update_game(*info, datagram, now);
    } else if (is_packet_of<TrackerListRequest>(data)) {
        list_games(datagram, hear_from(datagram.from.host, data.size(), now), now);
    }
}

// A registration waits apart until its game answers, so that registrations that nobody answers for take no place of
// a game's. Another game on a listed port is confirmed beside the listed one once the port answers with its
// identifier; until then it might be any program of the host's machine.
void GameTracker::add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now)
{
    const os::SocketAddress address = {datagram.from.host, registration.game_port};
    const auto same = [&](const Game& game) { return game.address == address && game.id == registration.GameID; };
    if (const auto known = std::ranges::find_if(games_, same); known != games_.end()) {
        known->next_question = std::min(known->next_question, now);
        return;
    }
    if (std::ranges::any_of(unconfirmed_, same))
        return;
    const auto on_host = [&](const Game& game) { return game.address.host == address.host; };
    if (std::ranges::count_if(unconfirmed_, on_host) >= static_cast<std::ptrdiff_t>(MAX_UNCONFIRMED_PER_HOST))
        unconfirmed_.erase(std::ranges::find_if(unconfirmed_, on_host));
    if (unconfirmed_.size() >= MAX_UNCONFIRMED)
        unconfirmed_.erase(unconfirmed_.begin());
    unconfirmed_.push_back({.address = address,
                            .id = registration.GameID,
                            .registered_from = datagram.from,
                            .tracker_host = datagram.to_host,
                            .last_heard = now,
                            .next_question = now});
}

// Identifiers are public, and a machine's address can be forged, so only the socket that registered a game withdraws
// it at once. A withdrawal from another socket of the host's machine, which the host may have opened since, is taken
// once the game has been silent for as long as hides it: a host held up by a menu for a moment has not gone, and a
// forger may send such withdrawals all the time.
void GameTracker::remove_game(int id, const os::SocketAddress& from, Time now)
{
    const auto registered_here = [&](const Game& game) { return game.id == id && game.registered_from == from; };
    std::erase_if(games_, registered_here);
    std::erase_if(unconfirmed_, registered_here);
    const auto withdraw = [&](Game& game) {
        if (game.id != id || game.address.host != from.host || game.withdrawn)
            return;
        game.withdrawn = true;
        game.asked.reset(); // the question that decides is yet to be sent
        game.answered = false;
        if (game.info && ask_within_share(game, now))
            game.asked = now;
    };
    std::ranges::for_each(games_, withdraw);
    std::ranges::for_each(unconfirmed_, withdraw);
}

// An answer counts only from the game's own address and port, in time; the first one to each question is confirmed,
// since a confirmation may be lost. Anyone may send answers from the game's address all the time, and the first one
// after a question may be his; so when another answer to the same question differs from the first, the listing keeps
// what it showed before, and a game once listed under its own answers keeps its name. Another game registered on the
// same port keeps its entry while it answers too.
void GameTracker::update_game(const udp_netgame_info_lite& info, const os::Datagram& datagram, Time now)
{
    const auto asked_here = [&](const Game& candidate) {
        return candidate.address == datagram.from && candidate.id == info.GameID && candidate.asked &&
               now - *candidate.asked <= ANSWER_TIME;
    };
    auto game = std::ranges::find_if(games_, asked_here);
    if (game == games_.end()) {
        const auto waiting = std::ranges::find_if(unconfirmed_, asked_here);
        const auto on_host = [&](const Game& listed) { return listed.address.host == datagram.from.host; };
        if (waiting == unconfirmed_.end() || games_.size() >= MAX_GAMES ||
            std::ranges::count_if(games_, on_host) >= static_cast<std::ptrdiff_t>(MAX_GAMES_PER_HOST))
            return;
        games_.push_back(*waiting);
        unconfirmed_.erase(waiting);
        game = games_.end() - 1;
        game->serial = next_serial_++;
        game->next_question = now + QUESTION_INTERVAL;
    } else if (game->answered) {
        if (game->shown_before && !std::ranges::equal(PacketBytes(info).view(), PacketBytes(*game->info).view()))
            game->info = game->shown_before;
        return;
    }
    game->answered = true;
    game->shown_before = game->info;
    game->withdrawn = false;
    game->info = info;
    game->last_heard = now;
    constexpr std::array<std::uint8_t, 1> CONFIRMATION = {UPID_TRACKER_VERIFY};
    socket_.send_from(CONFIRMATION, datagram.from, datagram.to_host);
}

void GameTracker::list_games(const os::Datagram& request, Sender& sender, Time now)
{
    // A port new to the address goes on from the address's latest, so that requests from other ports leave a browser no
    // worse off than if they had come from its own.
    const auto by_time = [](const Listing& a, const Listing& b) { return a.asked < b.asked; };
    auto listing_of = std::ranges::find(sender.listings, request.from.port, &Listing::port);
    if (listing_of == sender.listings.end()) {
        listing_of = std::ranges::min_element(sender.listings, by_time);
        *listing_of = {.port = request.from.port, .next = std::ranges::max_element(sender.listings, by_time)->next};
    }
    Listing& cursor = *listing_of;
    cursor.asked = now;
    std::size_t sent = 0;
    const std::size_t count = games_.size();
    const auto first = std::ranges::lower_bound(games_, cursor.next, {}, &Game::serial) - games_.begin();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = (static_cast<std::size_t>(first) + step) % count;
        const Game& game = games_[index];
        if (!game.info || now - game.last_heard > SILENCE_TO_HIDE)
            continue;
        const auto host = dotted_address(game.address);
        const PacketBytes listing(TrackerListing{host, game.address.port, *game.info});
        if (sent + listing.view().size() > BYTES_PER_REQUEST ||
            !send_within_share(listing.view(), request.from, request.to_host, sender, ROOM_FOR_QUESTIONS,
                               bytes_per_second_in_all_ / PART_LEFT_FOR_QUESTIONS, now)) {
            cursor.next = game.serial;
            return;
        }
        sent += listing.view().size();
    }
    cursor.next = 0;
}

void GameTracker::ask_games(Time now)
{
    for (Game& game : games_) {
        if (now >= game.next_question) {
            game.next_question = now + QUESTION_INTERVAL;
            ask(game, now);
        }
    }
    for (Game& game : unconfirmed_) {
        if (now < game.next_question || game.questions >= UNCONFIRMED_QUESTIONS)
            continue;
        game.next_question = now + FIRST_QUESTION_INTERVAL;
        ++game.questions;
        game.asked.reset();
        game.answered = false;
        if (ask_within_share(game, now))
            game.asked = now;
    }
}

void GameTracker::ask(Game& game, Time now)
{
    game.asked = now;
    game.answered = false;
    socket_.send_from(PacketBytes(InfoRequest{.lite = true}).view(), game.address, game.tracker_host);
}

// The question counts against what its address may be sent, since anyone may have registered the game there.
bool GameTracker::ask_within_share(const Game& game, Time now)
{
    return send_within_share(PacketBytes(InfoRequest{.lite = true}).view(), game.address, game.tracker_host,
                             account_of(game.address.host), 0, 0, now);
}

GameTracker::Sender& GameTracker::hear_from(std::uint32_t host, std::size_t bytes, Time now)
{
    auto known = senders_.find(host);
    if (known != senders_.end()) {
        known->second.stranger = false;
        known->second.last_heard = now;
        return known->second;
    }
    if (senders_.size() >= MAX_SENDERS)
        return outsiders_;
    Sender& sender = senders_[host];
    sender.allowance = bytes * FIRST_CONTACT_MULTIPLE;
    sender.last_heard = now;
    return sender;
}

GameTracker::Sender& GameTracker::account_of(std::uint32_t host)
{
    const auto known = senders_.find(host);
    return known != senders_.end() ? known->second : outsiders_;
}

void GameTracker::forget_silent_senders(Time now)
{
    if (now - last_cleaning_ < SENDER_CLEANING_INTERVAL)
        return;
    last_cleaning_ = now;
    std::erase_if(senders_,
                  [now](const auto& entry) { return now - entry.second.last_heard > SILENCE_TO_FORGET_SENDER; });
}

bool GameTracker::send_within_share(ByteView data, const os::SocketAddress& to, std::uint32_t from_host, Sender& sender,
                                    std::size_t room_kept, std::size_t room_kept_in_all, Time now)
{
    const auto fits = [&](Count& count, Time span, std::size_t limit, std::size_t room) {
        if (now - count.began >= span)
            count = {.began = now, .bytes = 0};
        return count.bytes + data.size() + room <= limit;
    };
    if (!fits(sender.second, SECOND, BYTES_PER_SECOND, room_kept) ||
        !fits(sender.minute, MINUTE, BYTES_PER_MINUTE, room_kept) ||
        !fits(sent_in_all_, SECOND, bytes_per_second_in_all_, room_kept_in_all) ||
        (sender.stranger && data.size() > sender.allowance))
        return false;
    sender.second.bytes += data.size();
    sender.minute.bytes += data.size();
    sent_in_all_.bytes += data.size();
    if (sender.stranger)
        sender.allowance -= data.size();
    socket_.send_from(data, to, from_host);
    return true;
}
