#include "tracker/game_list.h"

#include "engine/os/secure_random.h"

#include <algorithm>

namespace tracker {

namespace {

// A flood of packets to a question's port must not keep the others from being read.
constexpr int MAX_PACKETS_PER_QUESTION = 1000;

// A question's port is drawn from these, and a taken one is drawn again.
constexpr std::uint32_t FIRST_QUESTION_PORT = 1024;
constexpr std::uint32_t QUESTION_PORTS = 65536 - FIRST_QUESTION_PORT;
constexpr int QUESTION_PORT_DRAWS = 16;

const std::array<std::uint8_t, 1> CONFIRMATION = {UPID_TRACKER_VERIFY};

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

// By its first byte and its length.
bool is_lite_info(ByteView data)
{
    const PacketBytes sample{udp_netgame_info_lite()};
    return data.size() == sample.view().size() && data.front() == sample.view().front();
}

} // namespace

GameList::GameList(os::UdpSocket& socket, std::minstd_rand& draws) : socket_(socket), draws_(draws) {}

GameList::~GameList() = default;

// Another game on a listed port is confirmed beside the listed one once the port answers with its identifier; until
// then it might be any program of the host's machine.
bool GameList::is_new(const os::SocketAddress& address, int id, Time now)
{
    const auto same = [&](const Game& game) { return game.address == address && game.id == id; };
    if (const auto known = std::ranges::find_if(games_, same); known != games_.end()) {
        known->next_question = std::min(known->next_question, now);
        return false;
    }
    return std::ranges::none_of(unconfirmed_, same);
}

void GameList::add(const os::SocketAddress& address, int id, std::uint32_t tracker_host, Time now)
{
    Game game = {.address = address, .id = id, .tracker_host = tracker_host};
    if (ask(game, now))
        unconfirmed_.push_back(game);
}

// Identifiers are public and a machine's address can be forged, whatever its port, so a withdrawal from the game's
// machine only draws questions: a game that has gone stays silent to a few of them and is dropped, and one that
// answers any of them stays.
void GameList::withdraw(int id, const os::SocketAddress& from, Time now)
{
    for (Game& game : games_) {
        if (game.id == id && game.address.host == from.host &&
            settle(game.state, Event::withdrawn, now) == Outcome::ask)
            ask(game, now);
    }
    for (Game& game : unconfirmed_) {
        if (game.id == id && game.address.host == from.host)
            settle(game.state, Event::withdrawn, now);
    }
}

// Only the game's own address, answering to the question's own port in time, is heard; the port is closed after the
// first such answer.
void GameList::take_answers(Time now, const std::function<void(std::uint32_t host)>& proved)
{
    PacketBuffer buffer;
    std::erase_if(questions_, [&](Question& question) {
        for (int count = 0; count < MAX_PACKETS_PER_QUESTION; ++count) {
            const std::optional<os::Datagram> datagram = question.socket->receive(buffer);
            if (!datagram)
                break;
            if (datagram->from != question.to || datagram->length > buffer.size())
                continue;
            const ByteView data = {buffer.data(), datagram->length};
            if (!is_lite_info(data))
                continue;
            const std::optional<udp_netgame_info_lite> info = read_lite_info(data);
            if (info && info->GameID == question.id) {
                take_answer(*info, question, now, proved);
                return true;
            }
        }
        return now - question.sent > ANSWER_TIME;
    });
}

void GameList::take_answer(const udp_netgame_info_lite& info, const Question& question, Time now,
                           const std::function<void(std::uint32_t host)>& proved)
{
    const auto asked = [&](const Game& game) { return game.address == question.to && game.id == question.id; };
    if (const auto game = std::ranges::find_if(games_, asked); game != games_.end()) {
        if (settle(game->state, Event::answered, now) != Outcome::none) {
            proved(game->address.host);
            game->info = info;
            socket_.send_from(CONFIRMATION, game->address, game->tracker_host);
        }
        return;
    }
    const auto waiting = std::ranges::find_if(unconfirmed_, asked);
    const auto on_host = [&](const Game& listed) { return listed.address.host == question.to.host; };
    if (waiting == unconfirmed_.end() || games_.size() >= MAX_GAMES ||
        std::ranges::count_if(games_, on_host) >= static_cast<std::ptrdiff_t>(MAX_GAMES_PER_HOST) ||
        settle(waiting->state, Event::answered, now) != Outcome::confirmed)
        return;
    proved(question.to.host);
    confirm(waiting, info, now);
}

void GameList::confirm(std::deque<Game>::iterator waiting, const udp_netgame_info_lite& info, Time now)
{
    Game& game = games_.emplace_back(*waiting);
    unconfirmed_.erase(waiting);
    game.info = info;
    game.serial = next_serial_++;
    const auto spread = std::uniform_int_distribution<Time::rep>(0, QUESTION_INTERVAL.count() - 1)(draws_);
    game.next_question = now + QUESTION_INTERVAL / 2 + Time(spread);
    socket_.send_from(CONFIRMATION, game.address, game.tracker_host);
}

void GameList::ask_and_forget(Time now)
{
    settle_all(now);
    ask_games(now);
}

// A withdrawn game that leaves a question unanswered is asked again at once, until it has been silent long enough.
void GameList::settle_all(Time now)
{
    const auto forgotten = [&](Game& game) {
        const Outcome outcome = settle(game.state, Event::looked_at, now);
        if (outcome == Outcome::ask)
            ask(game, now);
        return outcome == Outcome::forget;
    };
    std::erase_if(games_, forgotten);
    std::erase_if(unconfirmed_, forgotten);
}

void GameList::ask_games(Time now)
{
    for (Game& game : games_) {
        if (now >= game.next_question) {
            game.next_question = now + QUESTION_INTERVAL;
            if (!game.state.asked)
                ask(game, now);
        }
    }
}

bool GameList::ask(Game& game, Time now)
{
    std::unique_ptr<os::UdpSocket> socket = open_question_port();
    if (!socket)
        return false;
    static_cast<void>(socket->tell_local_addresses());
    socket->send_from(PacketBytes(InfoRequest{.lite = true}).view(), game.address, game.tracker_host);
    questions_.push_back({std::move(socket), game.address, game.id, now});
    settle(game.state, Event::asked, now);
    return true;
}

// Each port goes on where it stopped, through the games in the order they were listed, and round again.
std::uint64_t GameList::send_listings(std::uint64_t from, Time now,
                                      const std::function<bool(ByteView listing)>& send) const
{
    const std::size_t count = games_.size();
    const auto first =
        static_cast<std::size_t>(std::ranges::lower_bound(games_, from, {}, &Game::serial) - games_.begin());
    for (std::size_t step = 0; step < count; ++step) {
        const Game& game = games_[(first + step) % count];
        if (!game.info || !is_shown(game.state, now))
            continue;
        const PacketBytes packet(TrackerListing{dotted_address(game.address), game.address.port, *game.info});
        if (!send(packet.view()))
            return game.serial;
    }
    return 0;
}

} // namespace tracker
