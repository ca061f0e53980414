// The packet log of the real program, read while the program runs, as someone would after a crash.
#include "support/private_network.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

TEST(PacketLog, WhatIsLoggedIsOnTheDiskWhileTheProgramRuns)
{
    RunningGame game;
    PrivateNetwork network;
    network.on(network.add_machine(), [&] {
        game.start({"-notitles", "-nosound", "-nomusic", "-maxfps", "30", "-netlog"});
    });
    game.wait_for_log("Running game");
    game.wait_for_frames(2);
    game.type("ace");
    game.press_for_new_screen("Return");
    game.press("Down", 2);
    game.press_for_new_screen("Return"); // the multiplayer menu
    game.press("Down");
    game.press_for_new_screen("Return"); // the browser, which asks the local network at once

    const auto requests_on_disk = [&] {
        constexpr std::string_view REQUEST = "Tx 13 bytes  255.255.255.255:42424  UPID_GAME_INFO_LITE_REQ\n";
        const std::string log = game.folder.has("netlog.txt") ? game.folder.read_text("netlog.txt") : "";
        int count = 0;
        for (std::size_t at = log.find(REQUEST); at != std::string::npos; at = log.find(REQUEST, at + 1))
            ++count;
        return count;
    };
    game.wait_for("the browser's request in the log", [&] { return requests_on_disk() > 0; });
    EXPECT_FALSE(game.exit_code().has_value());
    const int requests = requests_on_disk();
    game.press("F5"); // and once more
    game.wait_for("the next request in the log", [&] { return requests_on_disk() > requests; });
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0);
    EXPECT_THAT(game.folder.read_text("netlog.txt"), HasSubstr("UPID_GAME_INFO_LITE_REQ\n004 075 082 088 080 "));
}

} // namespace
