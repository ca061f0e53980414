// The packet log that -netlog asks for: what it shows, that it opens afresh after it was closed, that it never holds up
// the game, and that it says when the disk takes no more.
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/net/packet_log.h"
#include "net_fixture.h"
#include "support/child_process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <future>
#include <regex>
#include <thread>

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;

class PacketLog : public NetTest {
protected:
    std::string closed_log()
    {
        net_log_close();
        return game.files.read_text("netlog.txt");
    }

    static int occurrences(const std::string& text, std::string_view part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

TEST_F(PacketLog, ShowsPacketsAndReasonsOnRequest)
{
    form_game(0);
    EXPECT_FALSE(PHYSFSX_exists("netlog.txt"));
    GameArg.netlog = true;
    receive(1, Bytes{8, 200});
    EXPECT_THAT(closed_log(), MatchesRegex("0\\.[0-9]{6} Rx 2 bytes  10.0.0.2:42424  UPID_REQUEST\n008 200 \n"
                                           "0\\.[0-9]{6} Dropped UPID_REQUEST: illegal packet size \\(2 bytes\\)\n\n"));
}

// A flood of packets that are each dropped tells the console, and so gamelog.txt, of a few in each second and then of
// how many more there were; the packet log has every one.
TEST_F(PacketLog, TellsTheConsoleOfAFewDropsASecondAndCountsTheRest)
{
    constexpr int FLOOD = 100;
    constexpr int TOLD = 8; // each is two lines, the reason and the failed check
    constexpr std::string_view DROP = "Dropped UPID_REQUEST: illegal packet size";
    const auto told = [&] {
        int count = 0;
        for (int line = 0; line < CON_LINES_MAX; ++line)
            count += con_line(line).text.view().starts_with(DROP) ? 1 : 0;
        return count;
    };
    form_game(0);
    GameArg.netlog = true;
    const int before = told();
    for (int packet = 0; packet < FLOOD; ++packet)
        receive(1, Bytes{8, 200});
    EXPECT_EQ(told() - before, TOLD);

    game.run_seconds(1.5);
    receive(1, Bytes{8, 200});
    EXPECT_EQ(con_line(CON_LINES_MAX - 3).text, "184 more lines on dropped packets in that second were not shown.");
    EXPECT_EQ(told() - before, TOLD + 1) << "a new second is told again";
    EXPECT_EQ(occurrences(closed_log(), DROP), FLOOD + 1);
}

// What does not fit into the buffer is not shown, but the datagram's size is.
TEST_F(PacketLog, GivesAnOversizedDatagramItsOwnLength)
{
    form_game(0);
    GameArg.netlog = true;
    receive(1, Bytes(1500, UPID_REQUEST));
    EXPECT_THAT(closed_log(), HasSubstr(" Rx 1500 bytes  10.0.0.2:42424  UPID_REQUEST\n008 008 "));
}

TEST_F(PacketLog, OpensAfreshAfterItWasClosed)
{
    form_game(0);
    GameArg.netlog = true;
    receive(1, Bytes{8, 1});
    EXPECT_THAT(closed_log(), HasSubstr("\n008 001 \n"));
    receive(1, Bytes{8, 2});
    EXPECT_THAT(closed_log(), HasSubstr("\n008 002 \n"));
}

TEST_F(PacketLog, SaysOnceThatTheDiskTookNoMore)
{
    std::filesystem::create_symlink("/dev/full", game.files.path() / "netlog.txt");
    GameArg.netlog = true;
    for (int i = 0; i < 100; ++i) {
        net_log_comment("comment %d", i);
        game.run_frames(1);
    }
    net_log_close();
    int reports = 0;
    for (int line = 0; line < CON_LINES_MAX; ++line)
        reports += occurrences(con_line(line).text.c_str(), "The packet log could not be written to the disk");
    EXPECT_EQ(reports, 1);
}

// All that comes out of the pipe, until the writer has closed it and the pipe is empty.
std::string read_until_closed(int reader, const std::atomic<bool>& closed)
{
    std::string text;
    std::array<char, 65536> buffer{};
    for (;;) {
        const bool last = closed;
        const ssize_t length = read(reader, buffer.data(), buffer.size());
        if (length > 0)
            text.append(buffer.data(), static_cast<std::size_t>(length));
        else if (last)
            return text;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Here the disk takes nothing until the logging is over: the log is a pipe that nobody reads yet.
TEST_F(PacketLog, NeverHoldsUpTheGameAndSaysWhatItLeftOut)
{
    const std::filesystem::path pipe = game.files.path() / "netlog.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), S_IRUSR | S_IWUSR), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    GameArg.netlog = true;
    constexpr int PACKETS = 3000; // some megabytes of text
    const Bytes packet(1000, UPID_PDATA);
    auto logging = std::async(std::launch::async, [&] {
        for (int i = 0; i < PACKETS; ++i)
            net_log_log(Direction::received, packet, address_of(1), packet.size());
    });
    EXPECT_EQ(logging.wait_for(PATIENCE), std::future_status::ready);

    std::atomic<bool> closed = false;
    auto reading = std::async(std::launch::async, [&] { return read_until_closed(reader, closed); });
    logging.wait();
    net_log_close();
    closed = true;
    const std::string log = reading.get();
    close(reader);

    // The writer may have found room again in between, so there may be several stretches left out.
    const std::regex note("\n[0-9]+\\.[0-9]{6} Left out ([0-9]+) packets and comments here, [^\n]*\n");
    int left_out = 0;
    for (auto found = std::sregex_iterator(log.begin(), log.end(), note); found != std::sregex_iterator(); ++found)
        left_out += std::stoi((*found)[1]);
    const int logged = occurrences(log, " UPID_PDATA\n");
    EXPECT_GT(logged, 0);
    EXPECT_GT(left_out, 0);
    EXPECT_EQ(logged + left_out, PACKETS);
}

} // namespace
