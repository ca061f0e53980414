#include "tracker/send_budget.h"

#include "support/fake_network.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using tracker::SendBudget;

constexpr std::uint32_t BROWSER = 0x0A000203;
constexpr std::uint32_t STRANGERS = 0x0C000001; // a network of its own each, 256 apart
constexpr std::size_t IN_ALL = 16 * 1024;
const Bytes LISTING(SendBudget::LONGEST_LISTING, 0);

class Budget : public testing::Test {
protected:
    Budget() { socket->bind(42420); }

    // The listings that one request from the host brings, as many as the budget lets go, up to the most given.
    int ask(std::uint32_t host, int most = 1000)
    {
        SendBudget::Reply reply = budget.reply_to({.length = 3, .from = {host, 7000}}, now);
        int sent = 0;
        while (sent < most && reply.send(LISTING))
            ++sent;
        return sent;
    }

    std::size_t bytes_sent_beyond(std::uint32_t first_host)
    {
        std::size_t bytes = 0;
        for (const FakeNetwork::Sent& packet : network.sent)
            bytes += packet.to.host >= first_host ? packet.data.size() : 0;
        return bytes;
    }

    FakeNetwork network;
    std::unique_ptr<os::UdpSocket> socket = network.create_socket();
    std::minstd_rand draws{1};
    SendBudget budget{*socket, IN_ALL, draws};
    tracker::Time now = 1h;
};

// Networks first heard less than a minute ago share half of the whole, so that a flood of them takes nothing from a
// browser that has been asking for minutes.
TEST_F(Budget, StrangersTogetherAreSentHalfOfTheWhole)
{
    for (int second = 0; second < 70; ++second, now += 1s)
        ask(BROWSER);
    network.sent.clear();
    for (std::uint32_t stranger = 0; stranger < 300; ++stranger)
        ask(STRANGERS + stranger * 256);
    EXPECT_LE(bytes_sent_beyond(STRANGERS), IN_ALL / SendBudget::STRANGERS_PART);
    EXPECT_GE(ask(BROWSER) * LISTING.size(), IN_ALL / 2 - LISTING.size()) << "the known networks' part";
}

// However many networks ask, and of whichever class; the program's option sets the figure.
TEST_F(Budget, AllNetworksTogetherAreSentTheWholeInASecondAtMost)
{
    constexpr std::uint32_t KNOWN = 40;
    for (int second = 0; second < 70; ++second, now += 1s) {
        for (std::uint32_t network = 0; network < KNOWN; ++network)
            budget.hear(BROWSER + network * 256, 3, now);
    }
    for (int second = 0; second < 5; ++second, now += 1s) {
        network.sent.clear();
        for (std::uint32_t network = 0; network < KNOWN; ++network)
            ask(BROWSER + network * 256);
        for (std::uint32_t stranger = 0; stranger < 100; ++stranger)
            ask(STRANGERS + (second * 100 + stranger) * 256);
        EXPECT_GT(bytes_sent_beyond(0), IN_ALL / 2);
        EXPECT_LE(bytes_sent_beyond(0), IN_ALL);
    }
}

// Networks that each ask once fill the table, and new ones come all the time: each takes the place of one that asked
// least, never that of a browser that goes on asking, however long ago that was first heard: the browser would then
// be new again, and get one listing.
TEST_F(Budget, AFullTableMakesRoomByTheNetworkThatAskedLeast)
{
    for (int second = 0; second < 70; ++second, now += 1s)
        ask(BROWSER, 2);
    for (std::uint32_t filler = 0; filler + 1 < SendBudget::MAX_SENDERS; ++filler)
        ask(STRANGERS + filler * 256);
    std::uint32_t next = SendBudget::MAX_SENDERS;
    for (int second = 0; second < 30; ++second, now += 1s) {
        for (int newcomer = 0; newcomer < 500; ++newcomer, ++next)
            ask(STRANGERS + next * 256);
        EXPECT_EQ(ask(BROWSER, 2), 2) << "still known, after " << second << " s";
    }
}

} // namespace
