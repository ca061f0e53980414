// The tracker: a list of hosted games for players beyond the hosts' own networks.
// A registration carries no names, so the tracker asks each game for its short info, and keeps asking. Only a game that
// answers is confirmed and listed, which also proves to its host that the game's port is open.
// Its answers go to addresses that anyone can forge, so what one address can be sent is bounded.
#pragma once

#include "engine/os/udp.h"
#include "game/net/info_packets.h"

#include <chrono>
#include <unordered_map>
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

    // An address that the tracker has not heard from before is sent at most this many times the bytes that it sent:
    // a first list request gets one game at most, and the next one the rest.
    static constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
    // No address is sent more than this in a second, counted from the first listing after the last second ran out; a
    // longer list goes on where it stopped at the next request.
    static constexpr std::size_t BYTES_PER_SECOND = 8192;
    // An address that has been silent for this long is a stranger again.
    static constexpr Time SILENCE_TO_FORGET_SENDER = std::chrono::minutes(10);
    // Beyond this, new senders are not remembered, and so stay strangers.
    static constexpr std::size_t MAX_SENDERS = 16384;

    // Every answer leaves by this socket, since games take answers only from the address that they have asked.
    explicit GameTracker(os::UdpSocket& socket) : socket_(socket) {}

    // Deals with the packets that are waiting, and asks the games whose turn it is. It never waits.
    void serve(Time now);

private:
    struct Game {
        os::SocketAddress address;
        int id = 0;
        std::optional<udp_netgame_info_lite> info = {}; // only once it has answered
        Time last_heard = {};
        Time next_question = {};
    };

    // What one machine has sent the tracker, and what the tracker may still send it.
    struct Sender {
        Time last_heard = {};
        bool stranger = true;      // until its second packet
        std::size_t allowance = 0; // bytes left while it is a stranger
        Time second_began = {};
        std::size_t sent_this_second = 0;
        std::size_t next_listing = 0; // where the next list goes on
    };

    void handle_packet(ByteView data, const os::SocketAddress& from, Time now);
    void add_game(const TrackerRegistration& registration, std::uint32_t host, Time now);
    void remove_game(int id, std::uint32_t host);
    void update_game(const udp_netgame_info_lite& info, const os::SocketAddress& from, Time now);
    void list_games(const os::SocketAddress& to, Sender& sender, Time now);
    void ask_games(Time now);

    Sender& hear_from(std::uint32_t host, std::size_t bytes, Time now);
    void forget_silent_senders(Time now);
    // False when the sender has had its share; the packet is then not sent.
    bool send_within_share(ByteView data, const os::SocketAddress& to, Sender& sender, Time now);

    os::UdpSocket& socket_;
    std::vector<Game> games_;
    std::unordered_map<std::uint32_t, Sender> senders_;
    Sender unremembered_; // stands in for a new sender while the table is full
    Time last_cleaning_ = {};
};
