#include "tracker/send_budget.h"

#include <algorithm>

namespace tracker {

namespace {

constexpr Time SECOND = std::chrono::seconds(1);
constexpr Time MINUTE = std::chrono::minutes(1);
constexpr Time CLEANING_INTERVAL = std::chrono::seconds(1);

// A full table of senders makes room by a look at a few of its buckets.
constexpr int SENDERS_DRAWN_TO_MAKE_ROOM = 32;

// Packets heard are counted by the clock's minutes, so that a network's figure is what it sent in the last one to two.
Time minute_of(Time now)
{
    return now / MINUTE * MINUTE;
}

std::size_t packets_lately(const SpanCount& packets, Time now)
{
    return packets.lately(minute_of(now), MINUTE);
}

} // namespace

SendBudget::SendBudget(os::UdpSocket& socket, std::size_t bytes_per_second_in_all, std::minstd_rand& draws)
    : socket_(socket), bytes_per_second_in_all_(bytes_per_second_in_all), draws_(draws)
{
}

void SendBudget::hear(std::uint32_t host, std::size_t bytes, Time now)
{
    sender_of(host, bytes, now);
}

SendBudget::Sender& SendBudget::sender_of(std::uint32_t host, std::size_t bytes, Time now)
{
    const std::uint32_t network = host & NETWORK_MASK;
    if (const auto known = senders_.find(network); known != senders_.end()) {
        Sender& sender = known->second;
        sender.packets.move_to(minute_of(now), MINUTE);
        ++sender.packets.in_span;
        sender.first_contact = false;
        sender.last_heard = now;
        return sender;
    }
    if (senders_.size() >= MAX_SENDERS && !make_room(now))
        return outsiders_;
    Sender& sender = senders_[network];
    sender.allowance = bytes * FIRST_CONTACT_MULTIPLE;
    sender.first_heard = now;
    sender.last_heard = now;
    sender.packets = {.began = minute_of(now), .in_span = 1};
    return sender;
}

// Of a few networks drawn at random, the one heard from least in the last two minutes makes room, and of those the one
// heard most lately. So a flood of new networks pushes out its own newest, and a network keeps its place only by
// asking: a forger who would push out a browser that goes on asking must send more from each of his networks than it
// does. Drawing keeps such a flood from costing a look at the whole table for each new network.
bool SendBudget::make_room(Time now)
{
    auto chosen = senders_.end();
    const auto before = [now](const Sender& a, const Sender& b) {
        const std::size_t a_packets = packets_lately(a.packets, now);
        const std::size_t b_packets = packets_lately(b.packets, now);
        return a_packets != b_packets ? a_packets < b_packets : a.last_heard > b.last_heard;
    };
    for (int draw = 0; draw < SENDERS_DRAWN_TO_MAKE_ROOM; ++draw) {
        const std::size_t bucket = draws_() % senders_.bucket_count();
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

void SendBudget::forget_silent(Time now)
{
    if (now - last_cleaning_ < CLEANING_INTERVAL)
        return;
    last_cleaning_ = now;
    std::erase_if(senders_,
                  [now](const auto& entry) { return now - entry.second.last_heard > SILENCE_TO_FORGET_SENDER; });
}

SendBudget::Listing& SendBudget::listing_of(Sender& sender, const os::SocketAddress& from)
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

SendBudget::Reply SendBudget::reply_to(const os::Datagram& request, Time now)
{
    Sender& sender = sender_of(request.from.host, request.length, now);
    Listing& listing = listing_of(sender, request.from);
    listing.asked = now;
    count_request(sender, now);
    return {*this, sender, listing, request, now};
}

// All networks' second begins with the first request after the last one ran out.
void SendBudget::count_request(Sender& sender, Time now)
{
    sent_in_all_.move_on(now, SECOND);
    for (std::size_t kind = 0; kind < asking_.size(); ++kind) {
        asking_[kind].move_to(sent_in_all_.began, SECOND);
        sent_by_class_[kind].move_to(sent_in_all_.began, SECOND);
    }
    sender.requests.move_to(sent_in_all_.began, SECOND);
    if (sender.requests.in_span++ == 0)
        ++asking_[class_of(sender, now)].in_span;
}

SendBudget::Class SendBudget::class_of(const Sender& sender, Time now) const
{
    return &sender != &outsiders_ && now - sender.first_heard >= TIME_TO_BE_KNOWN &&
                   packets_lately(sender.packets, now) >= PACKETS_TO_BE_KNOWN
               ? known
               : stranger;
}

std::size_t SendBudget::part_of(Class kind) const
{
    return kind == known ? bytes_per_second_in_all_ : bytes_per_second_in_all_ / STRANGERS_PART;
}

// What a network may be sent in this second: its class's part of the whole, shared evenly among the networks of the
// class that asked in this second or the last, itself among them.
std::size_t SendBudget::second_share(const Sender& sender, Time now) const
{
    const Class kind = class_of(sender, now);
    const std::size_t sharing = std::max({asking_[kind].before, asking_[kind].in_span, std::size_t{1}});
    return std::min(BYTES_PER_SECOND, std::max(LONGEST_LISTING, part_of(kind) / sharing));
}

// The ports of the network that asked lately share its figures, each its turn.
SendBudget::Reply::Reply(SendBudget& budget, Sender& sender, Listing& listing, const os::Datagram& request, Time now)
    : budget_(budget), sender_(sender), listing_(listing), to_(request.from), from_host_(request.to_host), now_(now)
{
    const auto active = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ranges::count_if(
               sender.listings, [now](const Listing& other) { return now - other.asked <= PORT_ACTIVE_TIME; })));
    port_second_ = std::max(LONGEST_LISTING, budget.second_share(sender, now) / active);
    port_minute_ = std::max(LONGEST_LISTING, BYTES_PER_MINUTE / active);
    request_share_ = std::min(BYTES_PER_REQUEST, port_second_);
}

std::uint64_t& SendBudget::Reply::next_game()
{
    return listing_.next;
}

bool SendBudget::Reply::send(ByteView listing)
{
    if (sent_ + listing.size() > request_share_ || !budget_.send(listing, *this))
        return false;
    sent_ += listing.size();
    return true;
}

bool SendBudget::send(ByteView data, Reply& reply)
{
    Sender& sender = reply.sender_;
    Listing& listing = reply.listing_;
    const Time now = reply.now_;
    for (SpanCount* const second : {&sender.second, &listing.second})
        second->move_on(now, SECOND);
    for (SpanCount* const minute : {&sender.minute, &listing.minute})
        minute->move_on(now, MINUTE);
    const Class kind = class_of(sender, now);
    const std::size_t size = data.size();
    // A port's first listing in a second is its turn, whatever the others of its network have had.
    const bool turn = listing.second.in_span == 0;
    if ((sender.second.in_span + size > second_share(sender, now) && !turn) ||
        (listing.second.in_span + size > reply.port_second_ && !turn) ||
        sender.minute.in_span + size > BYTES_PER_MINUTE || listing.minute.in_span + size > reply.port_minute_ ||
        sent_in_all_.in_span + size > bytes_per_second_in_all_ || sent_by_class_[kind].in_span + size > part_of(kind) ||
        (sender.first_contact && size > sender.allowance))
        return false;
    for (SpanCount* const count :
         {&sender.second, &listing.second, &sender.minute, &listing.minute, &sent_in_all_, &sent_by_class_[kind]})
        count->in_span += size;
    if (sender.first_contact)
        sender.allowance -= size;
    socket_.send_from(data, reply.to_, reply.from_host_);
    return true;
}

} // namespace tracker
