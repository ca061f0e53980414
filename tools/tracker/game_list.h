// The games that the tracker knows: those it lists, those that await the answer to their one question, and the
// questions that await their answers. Only a game that answers is confirmed and listed, which also proves to its host
// that the game's port is open. Anyone can forge the sender of a packet, so each question leaves from a fresh port of
// the tracker's own that nobody can guess, and only an answer that comes back to that port counts.
#pragma once

#include "engine/os/udp.h"
#include "game/net/info_packets.h"
#include "tracker/question_state.h"

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace tracker {

class GameList {
public:
    // Confirmed games, in all and on one machine.
    static constexpr std::size_t MAX_GAMES = 900;
    static constexpr std::size_t MAX_GAMES_PER_HOST = 32;
    // A listed game is asked this often, at a time of its own so that many games registered at once do not answer at
    // once.
    static constexpr Time QUESTION_INTERVAL = std::chrono::seconds(5);

    // Confirmations leave by this socket, from the address that the game was registered with, since games take them
    // only from the tracker's address and port. `draws` spreads the questions.
    GameList(os::UdpSocket& socket, std::minstd_rand& draws);
    ~GameList();
    GameList(const GameList&) = delete;
    GameList& operator=(const GameList&) = delete;

    // True when the registration is of a game that is neither listed nor awaiting its answer. A listed one is asked
    // at once instead.
    bool is_new(const os::SocketAddress& game, int id, Time now);
    // Asks the game whether it is there; it waits beside any listed one until it answers. `tracker_host` is the
    // tracker's own address that it was registered with.
    void add(const os::SocketAddress& game, int id, std::uint32_t tracker_host, Time now);
    // Only draws questions; see the .cpp.
    void withdraw(int id, const os::SocketAddress& from, Time now);

    // Takes the answers that have come to the questions' ports; `proved` hears each host that answered.
    void take_answers(Time now, const std::function<void(std::uint32_t host)>& proved);
    // Asks the games whose turn it is, and forgets those that have been silent too long.
    void ask_and_forget(Time now);

    // Hands `send` the listings of the shown games, from the one of that serial on and round the list, until it
    // refuses one. The result is the serial of the first that was not sent, 0 when a whole round went.
    std::uint64_t send_listings(std::uint64_t from, Time now, const std::function<bool(ByteView listing)>& send) const;

private:
    struct Game {
        os::SocketAddress address;
        int id = 0;
        std::uint32_t tracker_host = 0;                 // the tracker's own address that the game was registered with
        std::optional<udp_netgame_info_lite> info = {}; // only once it has answered
        QuestionState state = {};
        Time next_question = {};
        std::uint64_t serial = 0; // grows in the order of `games_`, so that a place in the list outlives a removal
    };

    // A question that awaits its answer, on a port of its own.
    struct Question {
        std::unique_ptr<os::UdpSocket> socket;
        os::SocketAddress to;
        int id = 0;
        Time sent = {};
    };

    void take_answer(const udp_netgame_info_lite& info, const Question& question, Time now,
                     const std::function<void(std::uint32_t host)>& proved);
    void confirm(std::deque<Game>::iterator waiting, const udp_netgame_info_lite& info, Time now);
    void settle_all(Time now);
    void ask_games(Time now);
    bool ask(Game& game, Time now);

    os::UdpSocket& socket_;
    std::minstd_rand& draws_;
    std::vector<Game> games_;
    std::uint64_t next_serial_ = 1;
    std::deque<Game> unconfirmed_; // each awaits the answer to its one question
    std::vector<Question> questions_;
};

} // namespace tracker
