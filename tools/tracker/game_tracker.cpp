#include "tracker/game_tracker.h"

#include "engine/os/secure_random.h"

#include <algorithm>
#include <cmath>

namespace {

using tracker::Event;
using tracker::Outcome;

// A flood of packets must not keep the games from being asked.
constexpr int MAX_PACKETS_PER_TURN = 1000;

constexpr GameTracker::Time SENDER_CLEANING_INTERVAL = std::chrono::seconds(1);
constexpr GameTracker::Time SECOND = std::chrono::seconds(1);
constexpr GameTracker::Time MINUTE = std::chrono::minutes(1);

// A question's port is drawn from these, and a taken one is drawn again.
constexpr std::uint32_t FIRST_QUESTION_PORT = 1024;
constexpr std::uint32_t QUESTION_PORTS = 65536 - FIRST_QUESTION_PORT;
constexpr int QUESTION_PORT_DRAWS = 16;

// A full table of senders makes room by a look at a few of its buckets.
constexpr int SENDERS_DRAWN_TO_MAKE_ROOM = 32;

// The longest listing: 77 bytes and a dotted address of 15 characters.
constexpr std::size_t LONGEST_LISTING = 92;

// Each half of the registration questions, for networks with proof and for the others. Shares are reckoned from seven
// eighths of a half, so that chance seldom meets its bound and leaves the last registrations of a second out.
constexpr std::size_t REGISTRATION_QUESTIONS_IN_HALF = GameTracker::REGISTRATION_QUESTIONS_IN_ALL / 2;
constexpr double REGISTRATION_QUESTIONS_SHARED = REGISTRATION_QUESTIONS_IN_HALF * 7.0 / 8.0;
constexpr int REGISTRATION_BUCKET_BITS = 16;

// The whole part of a share, and one more by the chance of its fraction, so that many small shares add up to their sum.
std::uint32_t whole_by_chance(double share)
{
    const double whole = std::floor(share);
    return static_cast<std::uint32_t>(whole) + (os::secure_chance(share - whole) ? 1U : 0U);
}

std::uint64_t secret_odd_number()
{
    constexpr int DRAW_BITS = 32;
    const std::uint64_t high = os::secure_random().value_or(1);
    return (high << DRAW_BITS | os::secure_random().value_or(1)) | 1;
}

const std::array<std::uint8_t, 1> CONFIRMATION = {UPID_TRACKER_VERIFY};

// By its first byte and its length.
template <typename Record>
bool is_packet_of(ByteView data)
{
    const PacketBytes sample{Record()};
    return data.size() == sample.view().size() && data.front() == sample.view().front();
}

std::unique_ptr<os::UdpSocket> open_question_port()
{
    for (int draw = 0; draw < QUESTION_PORT_DRAWS; ++draw) {
        const std::optional<std::uint32_t> random = os::secure_random();
        std::unique_ptr<os::UdpSocket> socket = os::network().create_socket();
        if (!random || !socket)
            return nullptr;
        if (socket->bind(static_cast<std::uint16_t>(FIRST_QUESTION_PORT + *random % QUESTION_PORTS)))
            return socket;
    }
    return nullptr;
}

// Starts the count's span afresh once it has run out; true while the count and the next bytes stay within the limit.
bool fits(GameTracker::Time now, auto& count, GameTracker::Time span, std::size_t limit, std::size_t more)
{
    if (now - count.began >= span)
        count = {.began = now, .bytes = 0};
    return count.bytes + more <= limit;
}

} // namespace

GameTracker::GameTracker(os::UdpSocket& socket, std::size_t bytes_per_second_in_all)
    : socket_(socket), bytes_per_second_in_all_(bytes_per_second_in_all),
      stranger_registrations_(std::size_t{1} << REGISTRATION_BUCKET_BITS), bucket_key_(secret_odd_number()),
      spread_(os::secure_random().value_or(1))
{
}

GameTracker::~GameTracker() = default;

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
    take_answers(now);
    settle_all(now);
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
            withdraw_game(withdrawal->GameID, datagram.from, now);
    } else if (is_packet_of<TrackerListRequest>(data)) {
        list_games(datagram, hear_from(datagram.from.host, data.size(), now), now);
    }
}

// Another game on a listed port is confirmed beside the listed one once the port answers with its identifier; until
// then it might be any program of the host's machine.
void GameTracker::add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now)
{
    const os::SocketAddress address = {datagram.from.host, registration.game_port};
    const auto same = [&](const Game& game) { return game.address == address && game.id == registration.GameID; };
    if (const auto known = std::ranges::find_if(games_, same); known != games_.end()) {
        known->next_question = std::min(known->next_question, now);
        return;
    }
    if (std::ranges::any_of(unconfirmed_, same) || !registration_question_allowed(datagram.from.host, now))
        return;
    Game game = {.address = address, .id = registration.GameID, .tracker_host = datagram.to_host};
    if (ask(game, now))
        unconfirmed_.push_back(game);
}

// Identifiers are public and a machine's address can be forged, whatever its port, so a withdrawal from the game's
// machine only draws questions: a game that has gone stays silent to a few of them and is dropped, and one that
// answers any of them stays.
void GameTracker::withdraw_game(int id, const os::SocketAddress& from, Time now)
{
    for (Game& game : games_) {
        if (game.id == id && game.address.host == from.host &&
            tracker::settle(game.state, Event::withdrawn, now) == Outcome::ask)
            ask(game, now);
    }
    for (Game& game : unconfirmed_) {
        if (game.id == id && game.address.host == from.host)
            tracker::settle(game.state, Event::withdrawn, now);
    }
}

// Only the game's own address, answering to the question's own port in time, is heard; the port is closed after the
// first such answer.
void GameTracker::take_answers(Time now)
{
    PacketBuffer buffer;
    std::erase_if(questions_, [&](Question& question) {
        for (int count = 0; count < MAX_PACKETS_PER_TURN; ++count) {
            const std::optional<os::Datagram> datagram = question.socket->receive(buffer);
            if (!datagram)
                break;
            if (datagram->from != question.to || datagram->length > buffer.size())
                continue;
            const ByteView data = {buffer.data(), datagram->length};
            if (!is_packet_of<udp_netgame_info_lite>(data))
                continue;
            const std::optional<udp_netgame_info_lite> info = read_lite_info(data);
            if (info && info->GameID == question.id) {
                take_answer(*info, question, now);
                return true;
            }
        }
        return now - question.sent > tracker::ANSWER_TIME;
    });
}

void GameTracker::take_answer(const udp_netgame_info_lite& info, const Question& question, Time now)
{
    const auto asked = [&](const Game& game) { return game.address == question.to && game.id == question.id; };
    if (const auto game = std::ranges::find_if(games_, asked); game != games_.end()) {
        if (tracker::settle(game->state, Event::answered, now) != Outcome::none) {
            note_proof(game->address.host, now);
            game->info = info;
            socket_.send_from(CONFIRMATION, game->address, game->tracker_host);
        }
        return;
    }
    const auto waiting = std::ranges::find_if(unconfirmed_, asked);
    const auto on_host = [&](const Game& listed) { return listed.address.host == question.to.host; };
    if (waiting == unconfirmed_.end() || games_.size() >= MAX_GAMES ||
        std::ranges::count_if(games_, on_host) >= static_cast<std::ptrdiff_t>(MAX_GAMES_PER_HOST) ||
        tracker::settle(waiting->state, Event::answered, now) != Outcome::confirmed)
        return;
    note_proof(question.to.host, now);
    Game& game = games_.emplace_back(*waiting);
    unconfirmed_.erase(waiting);
    game.info = info;
    game.serial = next_serial_++;
    const auto spread = std::uniform_int_distribution<Time::rep>(0, QUESTION_INTERVAL.count() - 1)(spread_);
    game.next_question = now + QUESTION_INTERVAL / 2 + Time(spread);
    socket_.send_from(CONFIRMATION, game.address, game.tracker_host);
}

// A withdrawn game that leaves a question unanswered is asked again at once, until it has been silent long enough.
void GameTracker::settle_all(Time now)
{
    const auto forgotten = [&](Game& game) {
        const Outcome outcome = tracker::settle(game.state, Event::looked_at, now);
        if (outcome == Outcome::ask)
            ask(game, now);
        return outcome == Outcome::forget;
    };
    std::erase_if(games_, forgotten);
    std::erase_if(unconfirmed_, forgotten);
}

void GameTracker::ask_games(Time now)
{
    for (Game& game : games_) {
        if (now >= game.next_question) {
            game.next_question = now + QUESTION_INTERVAL;
            if (!game.state.asked)
                ask(game, now);
        }
    }
}

bool GameTracker::ask(Game& game, Time now)
{
    std::unique_ptr<os::UdpSocket> socket = open_question_port();
    if (!socket)
        return false;
    static_cast<void>(socket->tell_local_addresses());
    socket->send_from(PacketBytes(InfoRequest{.lite = true}).view(), game.address, game.tracker_host);
    questions_.push_back({std::move(socket), game.address, game.id, now});
    tracker::settle(game.state, Event::asked, now);
    return true;
}

// A network's share of its half is the half shared among the networks of its kind that registered in this span or the
// last, and it is asked no more than that; where it sent more in the last span, each of its registrations has the
// chance of the share among as many.
bool GameTracker::registration_question_allowed(std::uint32_t host, Time now)
{
    start_registration_span(now);
    const std::uint32_t network = host & NETWORK_MASK;
    const auto proof = proofs_.find(network);
    const bool proven = proof != proofs_.end() && now - proof->second.answered <= PROOF_TIME;
    const auto kind = static_cast<std::size_t>(proven);
    Registrations& registrations = registrations_of(network, proven);
    if (registrations.arrived++ == 0) {
        ++registering_[kind];
        const std::size_t sharing = std::max({registering_[kind], registering_before_[kind], std::size_t{1}});
        registrations.allowance = whole_by_chance(REGISTRATION_QUESTIONS_SHARED / static_cast<double>(sharing));
    }
    if (registration_questions_[kind] >= REGISTRATION_QUESTIONS_IN_HALF ||
        registrations.asked >= registrations.allowance)
        return false;
    // A burst at the start of a span takes no more than its part of what the network sent in the last.
    const auto before = static_cast<double>(registrations.arrived_before);
    if (before > registrations.allowance && !os::secure_chance(registrations.allowance / before))
        return false;
    ++registrations.asked;
    ++registration_questions_[kind];
    return true;
}

void GameTracker::start_registration_span(Time now)
{
    if (now - registration_span_began_ < SECOND)
        return;
    const bool follows = now - registration_span_began_ < 2 * SECOND;
    registration_span_ += follows ? 1 : 2;
    registration_span_began_ = now;
    registering_before_ = follows ? registering_ : std::array<std::size_t, 2>{};
    registering_ = {};
    registration_questions_ = {};
}

GameTracker::Registrations& GameTracker::registrations_of(std::uint32_t network, bool proven)
{
    // Multiplied by a secret odd number, the high bits of the product are a hash that a sender cannot aim at.
    const auto bucket =
        static_cast<std::size_t>((std::uint64_t{network >> 8} * bucket_key_) >> (64 - REGISTRATION_BUCKET_BITS));
    Registrations& registrations = proven ? proofs_[network].registrations : stranger_registrations_[bucket];
    if (registrations.span != registration_span_) {
        const bool follows = registrations.span + 1 == registration_span_;
        registrations = {
            .span = registration_span_, .arrived = 0, .arrived_before = follows ? registrations.arrived : 0};
    }
    return registrations;
}

// Nobody who does not see the tracker's traffic can answer on a question's port, so the network's registrations
// are then a real host's, or forged in its name.
void GameTracker::note_proof(std::uint32_t host, Time now)
{
    proofs_[host & NETWORK_MASK].answered = now;
}

GameTracker::Listing& GameTracker::listing_of(Sender& sender, const os::SocketAddress& from)
{
    const auto same = [&](const Listing& listing) { return listing.host == from.host && listing.port == from.port; };
    if (const auto known = std::ranges::find_if(sender.listings, same); known != sender.listings.end())
        return *known;
    const Listing fresh = {.port = from.port, .host = from.host};
    if (sender.listings.size() < PORTS_PER_NETWORK)
        return sender.listings.emplace_back(fresh);
    Listing& oldest = *std::ranges::min_element(sender.listings, {}, &Listing::asked);
    oldest = fresh;
    return oldest;
}

// Each port goes on where it stopped, through the games in the order they were listed, and round again.
void GameTracker::list_games(const os::Datagram& request, Sender& sender, Time now)
{
    Listing& listing = listing_of(sender, request.from);
    listing.asked = now;
    count_request(sender, now);
    const auto active = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ranges::count_if(
               sender.listings, [now](const Listing& other) { return now - other.asked <= PORT_ACTIVE_TIME; })));
    const std::size_t port_second = std::max(LONGEST_LISTING, second_share(sender, now) / active);
    const std::size_t request_share = std::min(BYTES_PER_REQUEST, port_second);
    const std::size_t port_minute = std::max(LONGEST_LISTING, BYTES_PER_MINUTE / active);
    std::size_t sent = 0;
    const std::size_t count = games_.size();
    const auto first =
        static_cast<std::size_t>(std::ranges::lower_bound(games_, listing.next, {}, &Game::serial) - games_.begin());
    for (std::size_t step = 0; step < count; ++step) {
        const Game& game = games_[(first + step) % count];
        if (!game.info || !tracker::is_shown(game.state, now))
            continue;
        const PacketBytes packet(TrackerListing{dotted_address(game.address), game.address.port, *game.info});
        if (sent + packet.view().size() > request_share ||
            !send_within_share(packet.view(), request.from, request.to_host, sender, listing, port_second, port_minute,
                               now)) {
            listing.next = game.serial;
            return;
        }
        sent += packet.view().size();
    }
    listing.next = 0;
}

// Counted by the clock's minutes, so that this is what the network sent in the last one to two minutes.
std::size_t GameTracker::packets_lately(const Sender& sender, Time now)
{
    const Time::rep minute = now / MINUTE;
    if (sender.heard_minute == minute)
        return sender.packets_in_minute + sender.packets_in_minute_before;
    return sender.heard_minute + 1 == minute ? sender.packets_in_minute : 0;
}

GameTracker::Class GameTracker::class_of(const Sender& sender, Time now) const
{
    return &sender != &outsiders_ && now - sender.first_heard >= TIME_TO_BE_KNOWN &&
                   packets_lately(sender, now) >= PACKETS_TO_BE_KNOWN
               ? Class::known
               : Class::stranger;
}

std::size_t GameTracker::part_of(Class kind) const
{
    return kind == Class::known ? bytes_per_second_in_all_ : bytes_per_second_in_all_ / STRANGERS_PART;
}

// What a network may be sent in this second: its class's part of the whole, shared evenly among the networks of the
// class that asked in this second or the last, itself among them.
std::size_t GameTracker::second_share(const Sender& sender, Time now) const
{
    const auto kind = static_cast<std::size_t>(class_of(sender, now));
    const std::size_t sharing = std::max({asking_in_last_span_[kind], asking_in_this_span_[kind], std::size_t{1}});
    return std::min(BYTES_PER_SECOND, std::max(LONGEST_LISTING, part_of(class_of(sender, now)) / sharing));
}

void GameTracker::count_request(Sender& sender, Time now)
{
    if (now - sent_in_all_.began >= SECOND) {
        asking_in_last_span_ = asking_in_this_span_;
        asking_in_this_span_ = {};
        sent_in_all_by_class_ = {};
        sent_in_all_ = {.began = now, .bytes = 0};
    }
    if (!sender.asked_in_span || *sender.asked_in_span != sent_in_all_.began) {
        sender.asked_in_span = sent_in_all_.began;
        ++asking_in_this_span_[static_cast<std::size_t>(class_of(sender, now))];
    }
}

GameTracker::Sender& GameTracker::hear_from(std::uint32_t host, std::size_t bytes, Time now)
{
    const std::uint32_t network = host & NETWORK_MASK;
    if (const auto known = senders_.find(network); known != senders_.end()) {
        count_packet(known->second, now);
        known->second.first_contact = false;
        known->second.last_heard = now;
        return known->second;
    }
    if (senders_.size() >= MAX_SENDERS && !make_room_for_sender(now))
        return outsiders_;
    Sender& sender = senders_[network];
    sender.allowance = bytes * FIRST_CONTACT_MULTIPLE;
    sender.first_heard = now;
    sender.last_heard = now;
    sender.heard_minute = now / MINUTE;
    return sender;
}

void GameTracker::count_packet(Sender& sender, Time now)
{
    const Time::rep minute = now / MINUTE;
    if (sender.heard_minute != minute) {
        sender.packets_in_minute_before = sender.heard_minute + 1 == minute ? sender.packets_in_minute : 0;
        sender.packets_in_minute = 0;
        sender.heard_minute = minute;
    }
    ++sender.packets_in_minute;
}

// Of a few networks drawn at random, the one heard from least in the last two minutes makes room, and of those the one
// heard most lately. So a flood of new networks pushes out its own newest, and a network keeps its place only by
// asking: a forger who would push out a browser that goes on asking must send more from each of his networks than it
// does. Drawing keeps such a flood from costing a look at the whole table for each new network.
bool GameTracker::make_room_for_sender(Time now)
{
    auto chosen = senders_.end();
    const auto before = [now](const Sender& a, const Sender& b) {
        const std::size_t a_packets = packets_lately(a, now);
        const std::size_t b_packets = packets_lately(b, now);
        return a_packets != b_packets ? a_packets < b_packets : a.last_heard > b.last_heard;
    };
    for (int draw = 0; draw < SENDERS_DRAWN_TO_MAKE_ROOM; ++draw) {
        const std::size_t bucket = spread_() % senders_.bucket_count();
        for (auto entry = senders_.begin(bucket); entry != senders_.end(bucket); ++entry) {
            if (chosen == senders_.end() || before(entry->second, chosen->second))
                chosen = senders_.find(entry->first);
        }
    }
    if (chosen == senders_.end())
        return false;
    senders_.erase(chosen);
    return true;
}

void GameTracker::forget_silent_senders(Time now)
{
    if (now - last_cleaning_ < SENDER_CLEANING_INTERVAL)
        return;
    last_cleaning_ = now;
    std::erase_if(senders_,
                  [now](const auto& entry) { return now - entry.second.last_heard > SILENCE_TO_FORGET_SENDER; });
    std::erase_if(proofs_, [now](const auto& entry) { return now - entry.second.answered > PROOF_TIME; });
}

bool GameTracker::send_within_share(ByteView data, const os::SocketAddress& to, std::uint32_t from_host, Sender& sender,
                                    Listing& listing, std::size_t port_second, std::size_t port_minute, Time now)
{
    const auto kind = static_cast<std::size_t>(class_of(sender, now));
    // A port's first listing in a second is its turn, whatever the others of its network have had.
    const bool turn = fits(now, listing.second, SECOND, 0, 0);
    if ((!fits(now, sender.second, SECOND, second_share(sender, now), data.size()) && !turn) ||
        (!fits(now, listing.second, SECOND, port_second, data.size()) && !turn) ||
        !fits(now, sender.minute, MINUTE, BYTES_PER_MINUTE, data.size()) ||
        !fits(now, listing.minute, MINUTE, port_minute, data.size()) ||
        !fits(now, sent_in_all_, SECOND, bytes_per_second_in_all_, data.size()) ||
        sent_in_all_by_class_[kind] + data.size() > part_of(class_of(sender, now)) ||
        (sender.first_contact && data.size() > sender.allowance))
        return false;
    sender.second.bytes += data.size();
    listing.second.bytes += data.size();
    sender.minute.bytes += data.size();
    listing.minute.bytes += data.size();
    sent_in_all_.bytes += data.size();
    sent_in_all_by_class_[kind] += data.size();
    if (sender.first_contact)
        sender.allowance -= data.size();
    socket_.send_from(data, to, from_host);
    return true;
}
