// Players who joined by the rules flood the host with reliable packets of their own, in a game of real sockets played
// in real time: how long the host then leaves another player without its position, and whom the flood throws out.
#include "engine/os/udp.h"
#include "engine/util/strutil.h"
#include "game/multi/message_types.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "support/figures.h"
#include "support/forger.h"
#include "support/lan_party.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::uint16_t GAME_PORT = 42424;
constexpr int FRAME_MS = 50;
constexpr int HOST = 0;
constexpr int BOB = 1;
constexpr int FLOOD_SECONDS = 5;
constexpr int AS_FAST_AS_IT_CAN = 0;
constexpr std::size_t PACKET_BYTES = 15; // a header of ten and a message of five

os::SocketAddress game_on(int machine)
{
    return os::numeric_address(PrivateNetwork::address(machine), GAME_PORT).value();
}

// A packet that the host must pass on until everybody has acknowledged it; its message does nothing.
Bytes reliable_nothing(Token token, int originator, std::uint32_t number)
{
    static constexpr std::array<std::uint8_t, message_length(MULTI_KILL)> message{MULTI_KILL};
    const PacketBytes packet(DataPacket{token, originator, number, message});
    return {packet.view().begin(), packet.view().end()};
}

// The longest time between two of the host's position packets that reach a machine, as its network card sees them.
class PositionWatch {
public:
    PositionWatch(const PrivateNetwork& network, int machine)
    {
        network.on(machine, [&] { descriptor_ = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_UDP); });
        const timeval wait{0, 10'000};
        setsockopt(descriptor_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        thread_ = std::thread([this] { watch(); });
    }
    ~PositionWatch()
    {
        stop_ = true;
        thread_.join();
        close(descriptor_);
    }
    PositionWatch(const PositionWatch&) = delete;
    PositionWatch& operator=(const PositionWatch&) = delete;

    void restart()
    {
        const std::scoped_lock lock(mutex_);
        longest_ = {};
        last_.reset();
    }
    // Also the silence since the last, which may never end.
    double longest_ms()
    {
        const std::scoped_lock lock(mutex_);
        const Milliseconds since_last = last_ ? Milliseconds(Clock::now() - *last_) : Milliseconds();
        return std::max(longest_, since_last).count();
    }

private:
    void watch()
    {
        const std::uint32_t host = game_on(HOST).host;
        std::array<std::uint8_t, 2048> datagram{};
        while (!stop_) {
            const ssize_t length = recv(descriptor_, datagram.data(), datagram.size(), 0);
            const std::size_t header = (datagram[0] & 0xF) * 4U;
            constexpr std::size_t UDP_HEADER = 8;
            if (length <= static_cast<ssize_t>(header + UDP_HEADER))
                continue;
            constexpr std::size_t SOURCE_AT = 12;
            if (ByteReader(ByteView(datagram).subspan(SOURCE_AT), std::endian::big).u32() != host ||
                datagram[header + UDP_HEADER] != UPID_PDATA)
                continue;
            const Clock::time_point now = Clock::now();
            const std::scoped_lock lock(mutex_);
            if (last_)
                longest_ = std::max(longest_, Milliseconds(now - *last_));
            last_ = now;
        }
    }

    int descriptor_ = -1;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    Milliseconds longest_{};
    std::optional<Clock::time_point> last_;
    std::thread thread_;
};

enum class Numbers { new_ones, the_same };

// From a machine of its own, in the names of those players, each with numbers of his own far above his game's: new
// ones, which the host must pass on, or one again and again, which it acknowledges each time.
class Flood {
public:
    // So many packets a second from all of them together.
    Flood(const PrivateNetwork& network, int machine, Token token, std::vector<int> senders, int rate,
          Numbers numbers = Numbers::new_ones)
        : token_(token), senders_(std::move(senders)), rate_(rate), numbers_(numbers)
    {
        network.on(machine, [&] { forger_.emplace(); });
        thread_ = std::thread([this] { flood(); });
    }
    ~Flood() { stop(); }
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;

    void stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    long packets() const { return sent_; }
    double seconds() const { return Milliseconds(finish_ - start_).count() / 1000; }

private:
    void flood()
    {
        constexpr long BATCH = 256;
        constexpr std::uint32_t FIRST_NUMBER = 1'000'000;
        std::uint32_t number = FIRST_NUMBER;
        std::vector<Bytes> payloads;
        start_ = Clock::now();
        while (!stop_) {
            const double due = rate_ * Milliseconds(Clock::now() - start_).count() / 1000;
            const long count = rate_ == AS_FAST_AS_IT_CAN ? BATCH : std::min(BATCH, static_cast<long>(due) - sent_);
            if (count <= 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            const long each = count / static_cast<long>(senders_.size()) + 1;
            const std::uint32_t step = numbers_ == Numbers::new_ones ? 1 : 0;
            for (const int sender : senders_) {
                payloads.clear();
                for (long i = 0; i < each; ++i)
                    payloads.push_back(reliable_nothing(token_, sender, number + step * i));
                forger_->send_all(payloads, game_on(sender), game_on(HOST));
                sent_ += each;
            }
            number += step * each;
        }
        finish_ = Clock::now();
    }

    Token token_;
    std::vector<int> senders_;
    int rate_;
    Numbers numbers_;
    std::optional<Forger> forger_;
    std::atomic<bool> stop_ = false;
    std::atomic<long> sent_ = 0;
    Clock::time_point start_;
    Clock::time_point finish_;
    std::thread thread_;
};

std::string rate_name(int rate)
{
    return rate == AS_FAST_AS_IT_CAN ? "as fast as it can" : string_printf("%d a second", rate);
}

struct Kind {
    int rate; // below 0 for none
    Numbers numbers = Numbers::new_ones;
};

// Three players, one of whom floods the host.
void silence_under_flood(benchmark::State& state, Kind kind)
{
    constexpr int MALLORY = 2;
    LanParty party(FRAME_MS);
    party.start_match(3, {.peer_to_peer = false});
    const int flooder = party.network.add_machine();
    const Token token = party[HOST].ask([] { return netgame_token; });
    party.in_real_time = true;
    PositionWatch watch(party.network, BOB);
    party.run_for(1);
    watch.restart();
    std::optional<Flood> flood;
    for ([[maybe_unused]] auto _ : state) {
        if (kind.rate >= 0)
            flood.emplace(party.network, flooder, token, std::vector{MALLORY}, kind.rate, kind.numbers);
        party.run_for(FLOOD_SECONDS);
        if (flood)
            flood->stop();
    }
    std::string what = "without a flood";
    if (flood)
        what = "under a flood of " + rate_name(kind.rate) +
               (kind.numbers == Numbers::new_ones ? " of new packets" : " of the same packet");
    report_at_most("longest silence of the host towards a player " + what, watch.longest_ms(), "ms", 150);
    if (flood)
        report_figure("packets sent", static_cast<double>(flood->packets()) / flood->seconds(), "a second");
}
BENCHMARK_CAPTURE(silence_under_flood, none, Kind{-1})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(silence_under_flood, ten_thousand, Kind{10'000})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(silence_under_flood, hundred_thousand, Kind{100'000})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(silence_under_flood, ten_thousand_repeated, Kind{10'000, Numbers::the_same})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(silence_under_flood, hundred_thousand_repeated, Kind{100'000, Numbers::the_same})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(silence_under_flood, as_fast_as_it_can_repeated, Kind{AS_FAST_AS_IT_CAN, Numbers::the_same})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

int thrown_out(LanParty& party, const std::vector<int>& flooders)
{
    int count = 0;
    for (int machine = 0; machine < static_cast<int>(party.living_peers().size()); ++machine) {
        if (std::ranges::find(flooders, machine) != flooders.end())
            continue;
        const bool out = party[machine].ask([] { return multi_quit_game || Network_status != NETSTAT_PLAYING; }) ||
                         party[HOST].ask([machine] { return Players[machine].connected != CONNECT_PLAYING; });
        count += out;
    }
    return count;
}

// Every player but the first client floods the host at once, or only the last one does, as fast as one sender can
// send for all of them. What is sent until somebody else is thrown out, or in all.
void thrown_out_by_flood(benchmark::State& state, int players, int flooders_count)
{
    LanParty party(FRAME_MS);
    party.start_match(players, {.peer_to_peer = false});
    std::vector<int> flooders;
    for (int machine = players - flooders_count; machine < players; ++machine)
        flooders.push_back(machine);
    const int flooder = party.network.add_machine();
    const Token token = party[HOST].ask([] { return netgame_token; });
    party.in_real_time = true;
    std::optional<long> packets_until_thrown;
    double seconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        Flood flood(party.network, flooder, token, flooders, AS_FAST_AS_IT_CAN);
        for (int ms = 0; ms < FLOOD_SECONDS * 1000 && !packets_until_thrown; ms += FRAME_MS) {
            party.step(FRAME_MS);
            if (thrown_out(party, flooders) > 0)
                packets_until_thrown = flood.packets();
        }
        flood.stop();
        seconds = flood.seconds();
        if (!packets_until_thrown) {
            party.run_for(16); // until what was never acknowledged has cost its players the game
            if (thrown_out(party, flooders) > 0)
                packets_until_thrown = flood.packets();
        }
        const long packets = packets_until_thrown.value_or(flood.packets());
        report_figure(packets_until_thrown ? "packets until another player was thrown out" : "packets in all",
                      static_cast<double>(packets), "");
        report_figure("bytes of them", static_cast<double>(packets * PACKET_BYTES), "");
        report_figure("packets sent", static_cast<double>(flood.packets()) / seconds, "a second");
        report_figure("seconds of flood", seconds, "s");
    }
    report_at_most("other players thrown out", thrown_out(party, flooders), "", 0);
}
BENCHMARK_CAPTURE(thrown_out_by_flood, one_player, 3, 1)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(thrown_out_by_flood, all_but_one, MAX_PLAYERS, MAX_PLAYERS - 2)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
