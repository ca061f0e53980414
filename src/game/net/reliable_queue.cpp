#include "game/net/reliable_queue.h"

#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/multi/players.h"
#include "game/net/packet_log.h"
#include "game/net/roster.h"
#include "game/net/session.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr std::size_t QUEUE_SIZE = 1500;
constexpr fix RESEND_INTERVAL = 1_fix / 3;
constexpr fix DELIVERY_TIMEOUT = 15_fix;
constexpr std::size_t RESEND_BYTES_PER_FRAME = 512; // a backlog drains over several frames
// The host keeps the packets that a player sends through it in no more entries than this, so that nobody's flood can
// fill the queue; its own may take the rest. The shares of the others leave it room for 191.
constexpr std::size_t SHARE_OF_A_PLAYER = QUEUE_SIZE / MAX_PLAYERS;

struct udp_mdata_store {
    bool used = false;
    PlayerSet owing; // an acknowledgement
    int originator = 0;
    std::uint32_t number = 0;
    fix64 first_sent = 0;
    PerPlayer<fix64> last_sent{};
    std::size_t length = 0;
    std::array<std::uint8_t, MAX_RELIABLE_MESSAGES> messages{};

    DataPacket packet() const { return {netgame_token, originator, number, ByteView(messages).first(length)}; }
};

// The most recent numbers from one originator.
class ReceivedNumbers {
public:
    // False when it is there already.
    bool add(std::uint32_t number)
    {
        const auto known = std::span(numbers_).first(std::min(count_, QUEUE_SIZE));
        if (std::ranges::find(known, number) != known.end())
            return false;
        numbers_[count_++ % QUEUE_SIZE] = number;
        return true;
    }

    void clear() { count_ = 0; }

private:
    std::array<std::uint32_t, QUEUE_SIZE> numbers_{};
    std::size_t count_ = 0;
};

std::array<udp_mdata_store, QUEUE_SIZE> UDP_mdata_queue;
// No entry from here on is used. Nearly always it is small, so a frame need not walk the whole queue.
std::size_t queue_end = 0;
PerPlayer<std::size_t> entries_of{}; // by originator
std::size_t entries_used = 0;
// Where the next frame's resends begin, so that a backlog early in the queue keeps no later entry waiting.
std::size_t resend_start = 0;
PerPlayer<ReceivedNumbers> UDP_mdata_got;

bool is_queueing()
{
    return net_udp_is_active() && Netgame.PacketLossPrevention;
}

std::span<udp_mdata_store> entries()
{
    return std::span(UDP_mdata_queue).first(queue_end);
}

// A free entry, or when there is none the oldest of this machine's own, which the others' shares always leave it.
udp_mdata_store& entry_to_fill()
{
    const auto free_entry = std::ranges::find(entries(), false, &udp_mdata_store::used);
    if (free_entry != entries().end())
        return *free_entry;
    if (queue_end < QUEUE_SIZE)
        return UDP_mdata_queue[queue_end++];
    con_printf(CON_VERBOSE, "P#%i: MData store list is full!\n", Player_num);
    const auto own = [](const udp_mdata_store& entry) {
        return entry.originator == Player_num ? entry.first_sent : std::numeric_limits<fix64>::max();
    };
    return *std::ranges::min_element(UDP_mdata_queue, {}, own);
}

void remove_entry(udp_mdata_store& entry)
{
    con_printf(CON_VERBOSE, "P#%i: Removing stored pkt_num %u - missing ACKs: %zu\n", Player_num, entry.number,
               entry.owing.count());
    entry.used = false;
    --entries_of[entry.originator];
    --entries_used;
    while (queue_end > 0 && !UDP_mdata_queue[queue_end - 1].used)
        --queue_end;
}

// The host throws out those who have not answered; a client, whom the host has not answered, leaves.
void fail_delivery(PlayerSet owing, const char* cause)
{
    if (multi_i_am_master()) {
        for (int player_num = 1; player_num < N_players; ++player_num) {
            if (owing[player_num])
                net_udp_dump_player(player_num, DUMP_PKT_TIMEOUT);
        }
        return;
    }
    Netgame.PacketLossPrevention = 0;
    multi_abandon_game(string_printf("You left the game. You failed\nsending important packets (%s).\nSorry.", cause));
}

PlayerSet players_who_answer()
{
    PlayerSet players;
    for (const int player_num : playing_players())
        players[player_num] = multi_i_am_master() || player_num == multi_who_is_master();
    return players;
}

// Returns the bytes sent.
std::size_t resend(udp_mdata_store& entry, fix64 now)
{
    std::size_t bytes_sent = 0;
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        if (!entry.owing[player_num] || now - entry.last_sent[player_num] < RESEND_INTERVAL)
            continue;
        con_printf(CON_VERBOSE, "P#%i: Resending pkt_num %u from pnum %i to pnum %i\n", Player_num, entry.number,
                   entry.originator, player_num);
        entry.last_sent[player_num] = now;
        const PacketBytes bytes(entry.packet());
        net_udp_send_to_player_direct(bytes, player_num);
        bytes_sent += bytes.view().size();
    }
    return bytes_sent;
}

} // namespace

void net_udp_noloss_add_queue_pkt(const DataPacket& packet, PlayerSet recipients, fix64 now)
{
    if (!is_queueing() || !packet.number || recipients.none())
        return;
    if (!net_udp_noloss_has_room(packet.originator))
        return;
    udp_mdata_store& entry = entry_to_fill();
    const PlayerSet evicted_owing = entry.used ? entry.owing : PlayerSet();
    if (entry.used)
        --entries_of[entry.originator];
    else
        ++entries_used;
    ++entries_of[packet.originator];

    con_printf(CON_VERBOSE, "P#%i: Adding MData pkt_num %u, type %i from P#%i to MData store list\n", Player_num,
               *packet.number, packet.messages[0], packet.originator);
    entry.used = true;
    entry.owing = recipients;
    entry.originator = packet.originator;
    entry.number = *packet.number;
    entry.first_sent = now;
    entry.last_sent.fill(now);
    entry.length = packet.messages.size();
    std::ranges::copy(packet.messages, entry.messages.begin());

    // Last, since it may come back here with further messages.
    if (evicted_owing.any())
        fail_delivery(evicted_owing, "queue full");
}

// Every entry is looked at in each frame: the bytes that a frame may resend hold up no removal, and the next frame's
// resends begin where they stopped.
void net_udp_noloss_process_queue(fix64 now)
{
    std::size_t bytes_sent = 0;
    const std::size_t end = queue_end;
    for (std::size_t step = 0; step < end && is_queueing(); ++step) {
        const std::size_t index = (resend_start + step) % end;
        udp_mdata_store& entry = UDP_mdata_queue[index];
        if (!entry.used)
            continue;
        entry.owing &= players_who_answer();
        if (bytes_sent < RESEND_BYTES_PER_FRAME) {
            bytes_sent += resend(entry, now);
            if (bytes_sent >= RESEND_BYTES_PER_FRAME)
                resend_start = index + 1;
        }
        if (entry.owing.none()) {
            remove_entry(entry);
        } else if (now - entry.first_sent >= DELIVERY_TIMEOUT) {
            remove_entry(entry);
            fail_delivery(entry.owing, "no ack");
        }
    }
}

bool net_udp_noloss_has_room(int originator)
{
    if (originator == Player_num)
        return true;
    return entries_of[originator] < SHARE_OF_A_PLAYER && entries_used < QUEUE_SIZE;
}

void net_udp_noloss_got_ack(const Packet& packet)
{
    const std::optional<Acknowledgement> ack = read_acknowledgement(packet.data);
    if (!ack) {
        drop_malformed_packet(packet);
        return;
    }
    if (!is_from_player(packet, ack->receiver)) {
        drop_rx_packet(packet, "not received from player ip");
        return;
    }
    // A player who has come back counts from the start again, so two entries may have the same number.
    for (udp_mdata_store& entry : entries()) {
        if (entry.used && entry.number == ack->number && entry.originator == ack->originator &&
            entry.owing[ack->receiver]) {
            con_printf(CON_VERBOSE, "P#%i: Got MData ACK for pkt_num %u from pnum %i for pnum %i\n", Player_num,
                       ack->number, ack->receiver, ack->originator);
            entry.owing[ack->receiver] = false;
            return;
        }
    }
}

bool net_udp_noloss_validate_mdata(std::uint32_t number, int originator, const os::SocketAddress& from)
{
    con_printf(CON_VERBOSE, "P#%i: Sending MData ACK for pkt %u - pnum %i\n", Player_num, number, originator);
    net_udp_send_to(PacketBytes(Acknowledgement{Player_num, originator, number}), from);
    return UDP_mdata_got[originator].add(number);
}

void net_udp_noloss_init_mdata_queue()
{
    con_printf(CON_VERBOSE, "P#%i: Clearing MData store/GOT list\n", Player_num);
    for (udp_mdata_store& entry : entries())
        entry.used = false;
    queue_end = 0;
    entries_of.fill(0);
    entries_used = 0;
    resend_start = 0;
    for (ReceivedNumbers& numbers : UDP_mdata_got)
        numbers.clear();
}

void net_udp_noloss_clear_mdata_got(int player_num)
{
    con_printf(CON_VERBOSE, "P#%i: Clearing GOT list for %i\n", Player_num, player_num);
    UDP_mdata_got[player_num].clear();
}
