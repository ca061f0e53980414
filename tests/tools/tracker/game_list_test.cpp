/*
 * Exercises the tracker's list of games over a fake network and with a fixed time. Adding a game
 * makes the list send it a question, and the game is listed only after a fitting answer has been
 * delivered and taken in. The helpers of the fixture wrap these steps and share its list, network
 * and clock, so the order of calls within a test matters.
 */
#include "tracker/game_list.h"

#include "support/fake_network.h"
#include "support/fake_random.h"

#include <gmock/gmock.h>

using namespace std::chrono_literals;

namespace {

using testing::ElementsAre;
using tracker::GameList;

constexpr std::uint32_t HOST = 0x0A000001;
constexpr std::uint16_t GAME_PORT = 5000;

class Games : public testing::Test {
protected:
    Games() { socket->bind(42420); }

    // Registers a game on the host and answers its question, as a game does.
    void confirm(std::uint32_t host, std::uint16_t port, int id)
    {
        list.add({host, port}, id, 0, now);
        answer({host, port}, id);
    }

    // Answers the questions to the game from its own address, to each question's port.
    void answer(const os::SocketAddress& game, int id)
    {
        udp_netgame_info_lite info;
        info.GameID = id;
        info.game_name = std::to_string(id);
        // The reply goes to the port that the question came from, because the list expects it
        // there and not on the tracker's main port.
        for (const FakeNetwork::Sent& packet : network.sent) {
            if (packet.to == game && packet.data.at(0) == UPID_GAME_INFO_LITE_REQ)
                network.deliver(packet.from_port, game, PacketBytes(info));
        }
        // Answered questions are dropped so that a later call does not reply to them again. This
        // comes before take_answers, so whatever that sends to the game stays in the record.
        std::erase_if(network.sent, [&](const FakeNetwork::Sent& packet) { return packet.to == game; });
        list.take_answers(now, [](std::uint32_t) {});
    }

    // The names of the listings sent from the serial on, at most so many, and the serial to go on from.
    std::pair<std::vector<std::string>, std::uint64_t> listings(std::uint64_t from, std::size_t most)
    {
        std::vector<std::string> names;
        // Returning false refuses a packet and ends the sending. The refused listing is not lost:
        // the serial returned makes the next call begin with it.
        const std::uint64_t next = list.send_listings(from, now, [&](ByteView packet) {
            if (names.size() == most)
                return false;
            names.emplace_back(read_tracker_listing(packet).value().info.game_name.c_str());
            return true;
        });
        return {names, next};
    }

    FakeRandom random;
    FakeNetwork network;
    // The list is built from the socket and the draws, and the socket from the network, so the
    // members must keep this order.
    std::unique_ptr<os::UdpSocket> socket = network.create_socket();
    std::minstd_rand draws{1};
    GameList list{*socket, draws};
    tracker::Time now = 1h;
};

TEST_F(Games, AListGoesOnWhereItStoppedAndRoundAgain)
{
    for (int id = 1; id <= 5; ++id)
        confirm(HOST, static_cast<std::uint16_t>(GAME_PORT + id), id);
    // With five games and room for three, the first call gives 1 to 3 and the second 4, 5 and 1
    // again. The last has room to spare and returns serial 0, which marks a full round.
    const auto [first, next] = listings(0, 3);
    EXPECT_THAT(first, ElementsAre("1", "2", "3"));
    const auto [second, after] = listings(next, 3);
    EXPECT_THAT(second, ElementsAre("4", "5", "1"));
    EXPECT_EQ(listings(after, 10).second, 0u) << "a whole round";
}

TEST_F(Games, OneMachineHasAtMostItsNumberOfGamesListed)
{
    // One game more than the limit is confirmed on a single host. The surplus one must be missing,
    // while a game on another host is still accepted, so the total is the limit plus one.
    for (int id = 1; id <= static_cast<int>(GameList::MAX_GAMES_PER_HOST) + 1; ++id)
        confirm(HOST, static_cast<std::uint16_t>(GAME_PORT + id), id);
    confirm(HOST + 1, GAME_PORT, 100);
    const std::vector<std::string> names = listings(0, 100).first;
    EXPECT_EQ(names.size(), GameList::MAX_GAMES_PER_HOST + 1);
    EXPECT_THAT(names, testing::Contains("100"));
    EXPECT_THAT(names, testing::Not(testing::Contains(std::to_string(GameList::MAX_GAMES_PER_HOST + 1))));
}

TEST_F(Games, AGameIsConfirmedOnlyByAnAnswerFromItsAddressToItsQuestionsPort)
{
    list.add({HOST, GAME_PORT}, 7, 0, now);
    // The answer has to arrive at the port this question was sent from, so it is read from the
    // recorded packet.
    const std::uint16_t question_port = network.sent.at(0).from_port;
    udp_netgame_info_lite info;
    info.GameID = 7;
    // The first forgery has the wrong host and the second the wrong port. Both carry the right id,
    // which must not be enough.
    network.deliver(question_port, {HOST + 1, GAME_PORT}, PacketBytes(info));
    network.deliver(question_port, {HOST, GAME_PORT + 1}, PacketBytes(info));
    list.take_answers(now, [](std::uint32_t) { ADD_FAILURE() << "no proof"; });
    EXPECT_TRUE(listings(0, 10).first.empty());

    std::vector<std::uint32_t> proved;
    network.deliver(question_port, {HOST, GAME_PORT}, PacketBytes(info));
    list.take_answers(now, [&](std::uint32_t host) { proved.push_back(host); });
    EXPECT_THAT(proved, ElementsAre(HOST));
    EXPECT_EQ(listings(0, 10).first.size(), 1u);
    // Once proved, the game is sent one verification packet, and the port opened for its question
    // is closed.
    EXPECT_EQ(network.take({HOST, GAME_PORT}, UPID_TRACKER_VERIFY).size(), 1u);
    EXPECT_FALSE(network.is_open(question_port));
}

} // namespace
