// The tracker: a list of hosted games for players beyond the hosts' own networks.
// A registration carries no names, so the tracker asks each game for its short info, and keeps asking. Only a game that
// answers is confirmed and listed, which also proves to its host that the game's port is open.
// Anyone can forge the sender of a packet, so each question leaves from a fresh port of the tracker's own that nobody
// can guess, and only an answer that comes back to that port counts; and what the tracker sends, and the questions
// that registrations draw, are shared out so that forged packets cannot take them from real browsers and hosts.
#pragma once

#include "engine/os/udp.h"
#include "game/net/info_packets.h"
#include "tracker/question_state.h"

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

class GameTracker {
public:
    using Time = tracker::Time;

    // Confirmed games, in all and on one machine.
    static constexpr std::size_t MAX_GAMES = 900;
    static constexpr std::size_t MAX_GAMES_PER_HOST = 32;
    // A listed game is asked this often, at a time of its own so that many games registered at once do not answer at
    // once.
    static constexpr Time QUESTION_INTERVAL = std::chrono::seconds(5);

    // Each registration draws one question at most, 13 bytes for its 15, and is forgotten unless that is answered in
    // time; the host sends it again until it is confirmed. These questions have an allowance of their own, counted in
    // questions, so that they take nothing from browsers and browsers take nothing from them. Questions to listed
    // games, on their turn or drawn by a withdrawal, and the one-byte confirmations that follow each answer on a
    // question's port, are bounded by the table instead: at most one question awaits each game.
    static constexpr std::size_t REGISTRATION_QUESTIONS_IN_ALL = 2048; // in a second
    // Networks where a game answered a question within this span have half of the allowance, and all others the other
    // half, so that registrations from networks that nobody can answer for take nothing from them. Each half is shared
    // evenly among its networks that registered in this second or the last, and no network is asked more than its
    // share, so that a few networks cannot spend a half; where a network sent more registrations than its share in the
    // last second, each of them is asked by the same chance, drawn from the system's unguessable random numbers, so
    // that a burst at the start of a second wins nothing, and a flood from the host's own network leaves the host's
    // registrations as good a chance as any of them.
    static constexpr Time PROOF_TIME = std::chrono::minutes(2);

    // An address that the tracker has not heard from before is sent at most this many times the bytes that it sent:
    // a first list request gets one game at most.
    static constexpr std::size_t FIRST_CONTACT_MULTIPLE = 32;
    // The listings that answer one request; a longer list goes on where it stopped at the next request from the port.
    static constexpr std::size_t BYTES_PER_REQUEST = 8 * 1024;
    // What one network is sent, counted from the first packet sent to it after the last span ran out. The ports of the
    // network that asked lately share these in turn.
    static constexpr std::size_t BYTES_PER_SECOND = 16 * 1024;
    static constexpr std::size_t BYTES_PER_MINUTE = 96 * 1024;
    // Listings are counted by network, since a forger may take any address of one: a /24.
    static constexpr std::uint32_t NETWORK_MASK = 0xFFFFFF00;
    // What all networks together are sent in a second; the program's option sets it. Strangers, networks that are not
    // known (below), share at most a part of it, and each class shares its part evenly among its networks that asked in
    // the last second, so that many strangers take nothing from browsers that have been asking for minutes.
    static constexpr std::size_t DEFAULT_BYTES_PER_SECOND_IN_ALL = 512 * 1024;
    static constexpr std::size_t STRANGERS_PART = 2; // a half
    // A known network was first heard at least this long ago.
    static constexpr Time TIME_TO_BE_KNOWN = std::chrono::minutes(1);
    // A port that has asked within this span takes its turn in its network's figures.
    static constexpr Time PORT_ACTIVE_TIME = std::chrono::seconds(10);
    static constexpr std::size_t PORTS_PER_NETWORK = 64;
    // A network is forgotten once it has been silent for this long, when nothing that it was sent counts any more.
    static constexpr Time SILENCE_TO_FORGET_SENDER = std::chrono::minutes(2);
    // A network is known only while it has sent this many packets in this minute of the clock and the one before, as a
    // browser does in half a minute of asking, so that a place ahead of strangers costs what it costs a browser.
    static constexpr std::size_t PACKETS_TO_BE_KNOWN = 16;
    // Beyond this, a new network takes the place of the network heard from least in this minute and the one before, of
    // a few drawn, and of those the one heard most lately.
    static constexpr std::size_t MAX_SENDERS = 16384;

    // Confirmations and listings leave by this socket, from the address that the game or browser used, since games take
    // these only from the tracker's address and port.
    explicit GameTracker(os::UdpSocket& socket, std::size_t bytes_per_second_in_all = DEFAULT_BYTES_PER_SECOND_IN_ALL);
    ~GameTracker();
    GameTracker(const GameTracker&) = delete;
    GameTracker& operator=(const GameTracker&) = delete;

    // Deals with the packets that are waiting, and asks the games whose turn it is. It never waits. The result is the
    // number of packets dealt with: while there were any, more may be waiting.
    int serve(Time now);

private:
    struct Game {
        os::SocketAddress address;
        int id = 0;
        std::uint32_t tracker_host = 0;                 // the tracker's own address that the game was registered with
        std::optional<udp_netgame_info_lite> info = {}; // only once it has answered
        tracker::QuestionState state = {};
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

    // Bytes sent in a span that begins with the first packet sent after the last span ran out.
    struct Count {
        Time began = {};
        std::size_t bytes = 0;
    };

    // Where the list goes on for one port of a network: browsers behind one router share its address, and each is to
    // see the whole list in turn.
    struct Listing {
        std::uint16_t port = 0;
        std::uint32_t host = 0;
        std::uint64_t next = 0; // the serial of the game to send first
        Time asked = {};        // the last request from the port
        Count second = {};
        Count minute = {}; // its turn in the network's minute
    };

    enum class Class { stranger, known };

    // Registrations from one network, or from the strangers' networks of one bucket, in the registration span and the
    // one before it.
    struct Registrations {
        std::uint64_t span = 0;
        std::uint32_t arrived = 0;
        std::uint32_t arrived_before = 0;
        std::uint32_t allowance = 0; // questions in this span, its share drawn at its first registration
        std::uint32_t asked = 0;
    };

    // A network where a game answered a question on its own question port.
    struct Proof {
        Time answered = {};
        Registrations registrations = {};
    };

    // What one network has sent the tracker, and what the tracker may still send it.
    struct Sender {
        Time first_heard = {};
        Time last_heard = {};
        // Packets in the clock's minute `heard_minute` and in the one before it.
        Time::rep heard_minute = 0;
        std::size_t packets_in_minute = 1;
        std::size_t packets_in_minute_before = 0;
        bool first_contact = true; // until its second packet
        std::size_t allowance = 0; // bytes left while it is in first contact
        Count second = {};
        Count minute = {};
        std::optional<Time> asked_in_span = {}; // the span of all networks' second in which it last asked
        std::vector<Listing> listings = {};
    };

    void handle_packet(ByteView data, const os::Datagram& datagram, Time now);
    void add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now);
    void withdraw_game(int id, const os::SocketAddress& from, Time now);
    void take_answers(Time now);
    void take_answer(const udp_netgame_info_lite& info, const Question& question, Time now);
    void settle_all(Time now);
    void list_games(const os::Datagram& request, Sender& sender, Time now);
    void ask_games(Time now);
    bool ask(Game& game, Time now);
    bool registration_question_allowed(std::uint32_t host, Time now);
    void start_registration_span(Time now);
    Registrations& registrations_of(std::uint32_t network, bool proven);
    void note_proof(std::uint32_t host, Time now);

    Sender& hear_from(std::uint32_t host, std::size_t bytes, Time now);
    static void count_packet(Sender& sender, Time now);
    bool make_room_for_sender(Time now);
    void forget_silent_senders(Time now);
    Listing& listing_of(Sender& sender, const os::SocketAddress& from);
    static std::size_t packets_lately(const Sender& sender, Time now);
    Class class_of(const Sender& sender, Time now) const;
    std::size_t part_of(Class kind) const;
    std::size_t second_share(const Sender& sender, Time now) const;
    void count_request(Sender& sender, Time now);
    // False when the network, or all of them together, have had their share; the packet is then not sent.
    bool send_within_share(ByteView data, const os::SocketAddress& to, std::uint32_t from_host, Sender& sender,
                           Listing& listing, std::size_t port_second, std::size_t port_minute, Time now);

    os::UdpSocket& socket_;
    std::size_t bytes_per_second_in_all_;
    std::vector<Game> games_;
    std::uint64_t next_serial_ = 1;
    std::deque<Game> unconfirmed_; // each awaits the answer to its one question
    std::vector<Question> questions_;
    // Registration questions, counted in spans that begin with the first registration after the last span ran out.
    // A span's number grows by one after a span, by two after a silent second, so that a count knows the span before.
    std::uint64_t registration_span_ = 0;
    Time registration_span_began_ = {};
    std::array<std::size_t, 2> registering_ = {}; // networks, or strangers' buckets, that registered; by proof
    std::array<std::size_t, 2> registering_before_ = {};
    std::array<std::size_t, 2> registration_questions_ = {};
    // Strangers' registrations are counted in buckets by a secret hash of their network, since there is no bound to
    // their networks; two networks in one bucket share one share.
    std::vector<Registrations> stranger_registrations_;
    std::uint64_t bucket_key_ = 1;
    std::unordered_map<std::uint32_t, Proof> proofs_;   // by network; a game's answer makes each
    std::unordered_map<std::uint32_t, Sender> senders_; // by network
    // The account of a network that finds no place in the full table, which happens only when every bucket drawn is
    // empty.
    Sender outsiders_ = {.first_contact = false};
    Count sent_in_all_;
    std::array<std::size_t, 2> asking_in_last_span_ = {}; // networks of each class that asked in the last second
    std::array<std::size_t, 2> asking_in_this_span_ = {};
    std::array<std::size_t, 2> sent_in_all_by_class_ = {}; // in this second
    Time last_cleaning_ = {};
    std::minstd_rand spread_;
};
