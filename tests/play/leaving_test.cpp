// Ending the real program from outside while a level is played, as a logout or Ctrl-C in its terminal does.
#include "support/running_game.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

constexpr std::string_view ACTIVATION = "EVENT_WINDOW_ACTIVATED";

class Leaving : public testing::Test {
protected:
    // A new pilot, on the easiest level, past the briefing.
    void fly_level_one()
    {
        game.start_new_pilots_game();
        game.wait_for_log("Level 1 begins");
        game.wait_for_frames(3);
    }

    RunningGame game;
};

// The first request asks and waits; a second one ends the game as a yes would, and the program saves what it saves at
// any quit.
TEST_F(Leaving, ASecondSignalEndsTheGameWithoutWaitingForTheAnswer)
{
    fly_level_one();
    const int activations = game.count_in_log(ACTIVATION);
    const ScreenImage flight = game.screenshot();
    game.request_quit();
    game.wait_for("the question", [&] { return game.count_in_log(ACTIVATION) > activations; });
    game.wait_for("the question drawn", [&] { return game.screenshot() != flight; });
    EXPECT_FALSE(game.exit_code()) << "the first request only asks";

    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
    EXPECT_THAT(game.folder.read_text("keldran.cfg"), HasSubstr("LastPlayer=ace"));
}

} // namespace
