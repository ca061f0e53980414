// The host's wait for every player to be ready for the level.
#include "engine/platform/event.h"
#include "game/ports/flow.h"
#include "net_fixture.h"

namespace {

using LevelWait = NetTest;

// The host waits for each player to ask for the level. A quit meanwhile, as closing the window, ends the wait and the
// game for them: the menu that it closed is not opened again, nor is the question behind it.
TEST_F(LevelWait, AQuitWhileTheHostWaitsEndsTheGame)
{
    form_game(2);
    Players[1].connected = Players[2].connected = CONNECT_WAITING; // not asked yet
    int quits = 0;
    game.answer_screen = [&quits] {
        ++quits;
        event_queue_quit();
    };
    bool started = true;
    WholeGame::call([&started] { started = StartNewLevel(1); });
    EXPECT_FALSE(started);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(dump_for(1), DUMP_ABORTED);
    EXPECT_EQ(dump_for(2), DUMP_ABORTED);
}

} // namespace
