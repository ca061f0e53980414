// The tracker: a list of hosted games for players beyond the hosts' own networks.
// A registration carries no names, so the tracker asks each game for its short info, and keeps asking. Only a game that
// answers is confirmed and listed, which also proves to its host that the game's port is open.
#pragma once

#include "engine/os/udp.h"
#include "game/net/info_packets.h"

#include <chrono>
#include <vector>

class GameTracker {
public:
    using Time = std::chrono::milliseconds;

    static constexpr std::size_t MAX_GAMES = 900;
    static constexpr std::size_t MAX_GAMES_PER_HOST = 32;

    static constexpr Time FIRST_QUESTION_INTERVAL = std::chrono::seconds(1);
    static constexpr Time QUESTION_INTERVAL = std::chrono::seconds(5);
    // A game that has been silent for this long is not listed, and is forgotten if it has never answered.
    static constexpr Time SILENCE_TO_HIDE = std::chrono::seconds(20);
    // Much longer, since a host does not answer while a menu holds it up, and it registers only once.
    static constexpr Time SILENCE_TO_FORGET = std::chrono::minutes(10);

    // Every answer leaves by this socket, since games take answers only from the address that they have asked.
    explicit GameTracker(os::UdpSocket& socket) : socket_(socket) {}

    // Deals with the packets that are waiting, and asks the games whose turn it is. It never waits.
    void serve(Time now);

private:
    struct Game {
        os::SocketAddress address;
        int id = 0;
        std::optional<udp_netgame_info_lite> info = {};
        Time last_heard = {};
        Time next_question = {};
    };

    void handle_packet(ByteView data, const os::SocketAddress& from, Time now);
    void add_game(const TrackerRegistration& registration, std::uint32_t host, Time now);
    void remove_game(int id, std::uint32_t host);
    void update_game(const udp_netgame_info_lite& info, const os::SocketAddress& from, Time now);
    void list_games(const os::SocketAddress& to, Time now) const;
    void ask_games(Time now);

    os::UdpSocket& socket_;
    std::vector<Game> games_;
};
