// What the tracker may send browsers: bytes, counted by the receiver's network, at four levels: all networks together,
// each class of networks, one network, and one port of it. Anyone can forge a request, so each level has a share of
// the one above it, and a listing that would pass one is not sent.
#pragma once

#include "engine/os/udp.h"
#include "engine/util/byte_stream.h"
#include "tracker/span_count.h"

#include <array>
#include <random>
#include <unordered_map>
#include <vector>

namespace tracker {

class SendBudget {
public:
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
    // this second or the last, so that many strangers take nothing from browsers that have been asking for minutes.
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
    // The longest listing: 77 bytes and a dotted address of 15 characters. Every share is at least one.
    static constexpr std::size_t LONGEST_LISTING = 92;

private:
    struct Sender;
    struct Listing;

public:
    // Listings leave by this socket, from the address that the browser used. `draws` picks the networks that make room.
    SendBudget(os::UdpSocket& socket, std::size_t bytes_per_second_in_all, std::minstd_rand& draws);

    // Any packet from the host's network; the first takes the network a place in the table.
    void hear(std::uint32_t host, std::size_t bytes, Time now);

    // What the tracker may send in answer to one list request.
    class Reply {
    public:
        // The serial of the game to send the port first, which the reply moves on to where it stopped.
        std::uint64_t& next_game();
        // False when the listing would pass a share; it is then not sent, and nor should any later one be.
        bool send(ByteView listing);

    private:
        friend class SendBudget;
        Reply(SendBudget& budget, Sender& sender, Listing& listing, const os::Datagram& request, Time now);

        SendBudget& budget_;
        Sender& sender_;
        Listing& listing_;
        os::SocketAddress to_;
        std::uint32_t from_host_;
        Time now_;
        std::size_t port_second_;
        std::size_t port_minute_;
        std::size_t request_share_;
        std::size_t sent_ = 0;
    };

    // Hears the request too.
    Reply reply_to(const os::Datagram& request, Time now);

    void forget_silent(Time now);

private:
    enum Class : std::size_t { stranger, known };

    // Where the list goes on for one port of a network: browsers behind one router share its address, and each is to
    // see the whole list in turn.
    struct Listing {
        std::uint16_t port = 0;
        std::uint32_t host = 0;
        std::uint64_t next = 0; // the serial of the game to send first
        Time asked = {};        // the last request from the port
        SpanCount second = {};  // bytes
        SpanCount minute = {};  // its turn in the network's minute
    };

    // What one network has sent the tracker, and what the tracker may still send it.
    struct Sender {
        Time first_heard = {};
        Time last_heard = {};
        SpanCount packets = {};    // heard, by the clock's minute
        bool first_contact = true; // until its second packet
        std::size_t allowance = 0; // bytes left while it is in first contact
        SpanCount second = {};     // bytes
        SpanCount minute = {};
        SpanCount requests = {}; // in the span of all networks' second
        std::vector<Listing> listings = {};
    };

    Sender& sender_of(std::uint32_t host, std::size_t bytes, Time now);
    bool make_room(Time now);
    Listing& listing_of(Sender& sender, const os::SocketAddress& from);
    void count_request(Sender& sender, Time now);
    Class class_of(const Sender& sender, Time now) const;
    std::size_t part_of(Class kind) const;
    std::size_t second_share(const Sender& sender, Time now) const;
    bool send(ByteView data, Reply& reply);

    os::UdpSocket& socket_;
    std::size_t bytes_per_second_in_all_;
    std::minstd_rand& draws_;
    std::unordered_map<std::uint32_t, Sender> senders_; // by network
    // The account of a network that finds no place in the full table, which happens only when every bucket drawn is
    // empty.
    Sender outsiders_ = {.first_contact = false};
    SpanCount sent_in_all_ = {}; // the span of all networks' second, which begins with a request
    std::array<SpanCount, 2> sent_by_class_ = {};
    std::array<SpanCount, 2> asking_ = {}; // networks of each class that asked
    Time last_cleaning_ = {};
};

} // namespace tracker
