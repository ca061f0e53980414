// What the tracker sends in a long exchange of every kind of packet, on the fake network and clock and with the test's
// own random numbers. Each phase's packets, in order, with the time each was sent, boil down to a count and a digest,
// so that a change to the tracker's parts that moves one byte on the wire shows here, and in which phase.
#include "tracker/game_tracker.h"

#include "support/fake_network.h"
#include "support/fake_random.h"

#include <gtest/gtest.h>

#include <set>

using namespace std::chrono_literals;

namespace {

constexpr std::uint16_t PORT = 42420;
constexpr std::uint16_t GAME_PORT = 5000;
constexpr std::uint16_t REGISTERING_PORT = 20000;
const Bytes LIST_REQUEST = {2, 1, 0};

struct Record {
    std::size_t packets = 0;
    std::uint64_t digest = 14695981039346656037ULL; // FNV-1a, 64 bits
    bool operator==(const Record&) const = default;
};

void add(Record& record, std::uint64_t value, int bytes)
{
    constexpr std::uint64_t PRIME = 1099511628211ULL;
    constexpr int BYTE_BITS = 8;
    for (int byte = 0; byte < bytes; ++byte)
        record.digest = (record.digest ^ ((value >> (byte * BYTE_BITS)) & 0xFF)) * PRIME;
}

class Exchange {
public:
    Exchange() { socket->bind(PORT); }

    // Serves, records what was sent, and has each game that is answering answer the questions to it.
    void serve()
    {
        while (tracker.serve(now) > 0) {
        }
        std::vector<FakeNetwork::Sent> sent;
        sent.swap(network.sent);
        for (const FakeNetwork::Sent& packet : sent) {
            ++record.packets;
            add(record, static_cast<std::uint64_t>(now.count()), 8);
            add(record, packet.to.host, 4);
            add(record, packet.to.port, 2);
            add(record, packet.from_port, 2);
            add(record, packet.data.size(), 4);
            for (const std::uint8_t byte : packet.data)
                add(record, byte, 1);
            const auto game = games.find(packet.to.host);
            if (game != games.end() && packet.data.at(0) == UPID_GAME_INFO_LITE_REQ && game->second.answering)
                answer(packet.to, game->second, packet.from_port);
        }
    }

    void wait(GameTracker::Time time)
    {
        now += time;
        serve();
    }

    void deliver(const os::SocketAddress& from, ByteView data) { network.deliver(PORT, from, data); }

    // Ten games a machine, numbered from the first.
    void add_games(std::uint32_t first_host, int count)
    {
        for (int i = 0; i < count; ++i) {
            const std::uint32_t host = first_host + static_cast<std::uint32_t>(i / 10);
            Machine& machine = games[host];
            machine.ids.insert(next_id);
            register_game(host, static_cast<std::uint16_t>(GAME_PORT + i % 10), next_id++);
        }
    }

    void register_game(std::uint32_t host, std::uint16_t port, int id)
    {
        deliver({host, REGISTERING_PORT}, PacketBytes(TrackerRegistration{port, id}));
    }

    struct Machine {
        std::set<int> ids;
        bool answering = true;
    };

    FakeRandom random{7};
    FakeNetwork network;
    std::unique_ptr<os::UdpSocket> socket = network.create_socket();
    GameTracker tracker{*socket, 64 * 1024};
    GameTracker::Time now = 1h;
    std::map<std::uint32_t, Machine> games; // by host
    Record record;

private:
    // Each game of the machine answers for itself: the question names no game, so the port tells which.
    void answer(const os::SocketAddress& to, const Machine& machine, std::uint16_t question_port)
    {
        const int id = *std::next(machine.ids.begin(), (to.port - GAME_PORT) % static_cast<int>(machine.ids.size()));
        udp_netgame_info_lite info;
        info.GameID = id;
        info.game_name = "game " + std::to_string(id);
        info.num_connected = 1;
        network.deliver(question_port, to, PacketBytes(info));
    }

    int next_id = 1;
};

void games_come_and_go(Exchange& exchange)
{
    exchange.add_games(0x0A010001, 60);
    for (int half = 0; half < 360; ++half) {
        exchange.wait(500ms);
        if (half == 20)
            exchange.register_game(0x0A010001, GAME_PORT, 999); // another program on a listed port
        if (half == 40) {
            exchange.games[0x0A010002].answering = false;
            exchange.deliver({0x0A010002, REGISTERING_PORT}, PacketBytes(TrackerWithdrawal{11}));
            exchange.deliver({0x0A010003, 1234}, PacketBytes(TrackerWithdrawal{21}));
        }
        if (half == 100)
            exchange.games[0x0A010004].answering = false; // silent, in the end forgotten
    }
}

void browsers_ask(Exchange& exchange)
{
    exchange.add_games(0x0A020001, 120);
    for (int second = 0; second < 100; ++second) {
        for (std::uint32_t browser = 0; browser < 3; ++browser) {
            if (second % 2 == 0) {
                exchange.deliver({0x0B000001 + browser * 256, 7000}, LIST_REQUEST);
                exchange.deliver({0x0B000001 + browser * 256, 7000}, LIST_REQUEST);
            }
        }
        for (std::uint16_t port = 0; port < 30; ++port)
            exchange.deliver({0x0B100001, static_cast<std::uint16_t>(7000 + port)}, LIST_REQUEST);
        if (second % 10 == 0)
            exchange.deliver({0x0B200001 + static_cast<std::uint32_t>(second) * 256, 7000}, LIST_REQUEST);
        exchange.wait(1s);
    }
}

void registrations_flood(Exchange& exchange)
{
    for (int second = 0; second < 8; ++second) {
        for (std::uint32_t forged = 0; forged < 3000; ++forged)
            exchange.register_game(0x0C000001 + forged * 256, static_cast<std::uint16_t>(6000 + second), 1);
        for (std::uint16_t forged = 1; forged <= 500; ++forged)
            exchange.deliver({0x0A010001, forged}, PacketBytes(TrackerRegistration{forged, forged}));
        for (std::uint16_t forged = 1; forged <= 200; ++forged)
            exchange.deliver({0x0D000001, forged}, PacketBytes(TrackerRegistration{forged, forged}));
        if (second == 2)
            exchange.add_games(0x0A030001, 20);
        exchange.wait(1s);
    }
}

void list_requests_flood(Exchange& exchange)
{
    std::uint32_t next = 0;
    for (int second = 0; second < 70; ++second) {
        const std::uint32_t count = second < 4 ? tracker::SendBudget::MAX_SENDERS / 3 : 20;
        for (std::uint32_t forged = 0; forged < count; ++forged, ++next)
            exchange.deliver({0x0E000001 + next * 256, 7000}, LIST_REQUEST);
        exchange.deliver({0x0B000001, 7000}, LIST_REQUEST);
        exchange.deliver({0x0B300001, 7000}, LIST_REQUEST);
        exchange.wait(1s);
    }
}

void after_a_silence(Exchange& exchange)
{
    for (std::uint32_t stranger = 0; stranger < 300; ++stranger)
        exchange.deliver({0x0F000001 + stranger * 256, 7000}, LIST_REQUEST);
    exchange.wait(500ms);
    exchange.wait(3s);
    exchange.deliver({0x0B400001, 7000}, LIST_REQUEST);
    exchange.deliver({0x0B400001, 7000}, LIST_REQUEST);
    exchange.wait(1ms);
}

TEST(RecordedExchange, TheTrackerSendsWhatItAlwaysSent)
{
    const struct {
        const char* name;
        void (*phase)(Exchange&);
        Record expected;
    } phases[] = {
        {"games come and go", games_come_and_go, {3769, 0xb72acedb3c7fa88b}},
        {"browsers ask", browsers_ask, {16012, 0x4a2e8186ef6120b3}},
        {"registrations flood", registrations_flood, {9819, 0x4c748f34fe70a137}},
        {"list requests flood", list_requests_flood, {10725, 0xc1f5d5c9b999d0cd}},
        // A second after a silence shares among those that asked in it alone, not among those of the last busy one.
        {"after a silence", after_a_silence, {609, 0x4aaad44fe3ba153a}},
    };
    Exchange exchange;
    for (const auto& phase : phases) {
        exchange.record = {};
        phase.phase(exchange);
        EXPECT_EQ(exchange.record, phase.expected)
            << phase.name << ": {" << exchange.record.packets << ", 0x" << std::hex << exchange.record.digest << "}";
    }
}

} // namespace
