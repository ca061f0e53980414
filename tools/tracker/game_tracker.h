// The tracker: a list of hosted games for players beyond the hosts' own networks.
// A registration carries no names, so the tracker asks each game for its short info, and keeps asking. Only a game that
// answers is confirmed and listed, which also proves to its host that the game's port is open.
// Anyone can forge the sender of a packet, so registrations wait apart until their game answers, an answer counts only
// in reply to a question, and what the tracker sends to one address, and to all of them, is bounded.
#pragma once

#include "engine/os/udp.h"
#include "game/net/info_packets.h"

#include <array>
#include <chrono>
#include <deque>
#include <unordered_map>
#include <vector>

class GameTracker {
public:
    using Time = std::chrono::milliseconds;

    // Confirmed games, in all and on one machine.
    static constexpr std::size_t MAX_GAMES = 900;
    static constexpr std::size_t MAX_GAMES_PER_HOST = 32;
    // Registrations whose game has not answered yet, kept apart from the games; the oldest makes room for a new one.
    static constexpr std::size_t MAX_UNCONFIRMED = 1024;
    static constexpr std::size_t MAX_UNCONFIRMED_PER_HOST = 32;
    // An unconfirmed registration is asked this many times, one interval apart, and then forgotten.
    static constexpr int UNCONFIRMED_QUESTIONS = 6;

    static constexpr Time FIRST_QUESTION_INTERVAL = std::chrono::seconds(1);
    static constexpr Time QUESTION_INTERVAL = std::chrono::seconds(5);
    // An answer counts only this long after the question. The first one confirms the game; when another differs from
    // it, the listing keeps what it showed before the question.
    static constexpr Time ANSWER_TIME = std::chrono::seconds(1);
    // A game that has been silent for this long is not listed.
    static constexpr Time SILENCE_TO_HIDE = std::chrono::seconds(20);
    // Much longer, since a host does not answer while a menu holds it up, and it registers only once.
    static constexpr Time SILENCE_TO_FORGET = std::chrono::minutes(10);

    // An address that the tracker has not heard from before is sent at most this many times the bytes that it sent:
    // a first list request gets one game at most.
    static constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
    // The listings that answer one request; a longer list goes on where it stopped at the next request.
    static constexpr std::size_t BYTES_PER_REQUEST = 8 * 1024;
    // What one address is sent, counted from the first packet sent to it after the last span ran out. Listings leave
    // room in both for the questions to the address's unconfirmed registrations, which count too.
    static constexpr std::size_t BYTES_PER_SECOND = 16 * 1024;
    static constexpr std::size_t BYTES_PER_MINUTE = 96 * 1024;
    static constexpr std::size_t ROOM_FOR_QUESTIONS = 1024;
    // What all addresses together are sent in a second, questions to unconfirmed registrations included; the
    // program's option sets it. Listings leave this part of it to those questions.
    static constexpr std::size_t DEFAULT_BYTES_PER_SECOND_IN_ALL = 512 * 1024;
    static constexpr std::size_t PART_LEFT_FOR_QUESTIONS = 16;
    // A sender is forgotten once it has been silent for this long, when nothing that it was sent counts any more.
    static constexpr Time SILENCE_TO_FORGET_SENDER = std::chrono::minutes(2);
    // Beyond this, the senders that are not remembered share one account.
    static constexpr std::size_t MAX_SENDERS = 16384;

    // Every answer leaves by this socket, from the address that its question came to, since games take answers only
    // from the address that they have asked.
    explicit GameTracker(os::UdpSocket& socket, std::size_t bytes_per_second_in_all = DEFAULT_BYTES_PER_SECOND_IN_ALL)
        : socket_(socket), bytes_per_second_in_all_(bytes_per_second_in_all)
    {
    }

    // Deals with the packets that are waiting, and asks the games whose turn it is. It never waits. The result is the
    // number of packets dealt with: while there were any, more may be waiting.
    int serve(Time now);

private:
    struct Game {
        os::SocketAddress address;
        int id = 0;
        os::SocketAddress registered_from; // the host's socket, which alone withdraws the game while it answers
        std::uint32_t tracker_host = 0;    // the tracker's own address that the game was registered with
        std::optional<udp_netgame_info_lite> info = {}; // only once it has answered
        Time last_heard = {};
        Time next_question = {};
        std::optional<Time> asked = {};                         // the last question
        bool answered = false;                                  // the last question
        std::optional<udp_netgame_info_lite> shown_before = {}; // the info before the answer to the last question
        int questions = 0;
        bool withdrawn = false;   // by another socket of its machine: it goes once it is hidden, unless it answers
        std::uint64_t serial = 0; // grows in the order of `games_`, so that a place in the list outlives a removal
    };

    // Bytes sent in a span that begins with the first packet sent after the last span ran out.
    struct Count {
        Time began = {};
        std::size_t bytes = 0;
    };

    // Where the list goes on for one port of a machine: browsers behind one router share its address, and each is
    // to see the whole list in turn.
    struct Listing {
        std::uint16_t port = 0;
        std::uint64_t next = 0; // the serial of the game to send first
        Time asked = {};        // the last request from the port
    };
    static constexpr std::size_t LISTINGS_PER_SENDER = 4;

    // What one machine has sent the tracker, and what the tracker may still send it.
    struct Sender {
        Time last_heard = {};
        bool stranger = true;      // until its second packet
        std::size_t allowance = 0; // bytes left while it is a stranger
        Count second = {};
        Count minute = {};
        std::array<Listing, LISTINGS_PER_SENDER> listings = {}; // a port not among them takes the least recent
    };

    void handle_packet(ByteView data, const os::Datagram& datagram, Time now);
    void add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now);
    void remove_game(int id, const os::SocketAddress& from, Time now);
    void update_game(const udp_netgame_info_lite& info, const os::Datagram& datagram, Time now);
    void list_games(const os::Datagram& request, Sender& sender, Time now);
    void ask_games(Time now);
    void ask(Game& game, Time now);
    // False when the question was not sent, its address having had its share.
    bool ask_within_share(const Game& game, Time now);

    Sender& hear_from(std::uint32_t host, std::size_t bytes, Time now);
    Sender& account_of(std::uint32_t host);
    void forget_silent_senders(Time now);
    // False when the address, or all of them together, have had their share, less the room that is kept; the packet
    // is then not sent.
    bool send_within_share(ByteView data, const os::SocketAddress& to, std::uint32_t from_host, Sender& sender,
                           std::size_t room_kept, std::size_t room_kept_in_all, Time now);

    os::UdpSocket& socket_;
    std::size_t bytes_per_second_in_all_;
    std::vector<Game> games_;
    std::uint64_t next_serial_ = 1;
    std::deque<Game> unconfirmed_; // oldest first, and the oldest makes room at no cost under a flood
    std::unordered_map<std::uint32_t, Sender> senders_;
    // The account of every sender that is not remembered while the table is full.
    Sender outsiders_ = {.stranger = false};
    Count sent_in_all_;
    Time last_cleaning_ = {};
};
