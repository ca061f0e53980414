/*
 * Drives the mission menu with mission files that the tests write and with scripted key presses.
 * The start callback records the name of the mission that is current when it runs, so a test can
 * compare which missions began. The fixture empties that shared record before each test and frees
 * the mission afterwards.
 */
#include "game/ui/select_mission.h"

#include "engine/platform/window.h"
#include "engine/util/game_config.h"
#include "game/assets/mission.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

namespace {

std::vector<std::string> started;

bool start()
{
    started.emplace_back(Current_mission->mission_name);
    return true;
}

class SelectMission : public testing::Test, protected MenuScreen {
protected:
    SelectMission() { started.clear(); }
    ~SelectMission() override { free_mission(); }
};

TEST_F(SelectMission, ALoneMissionStartsAtOnceAndNoMissionNever)
{
    EXPECT_FALSE(select_mission(false, "Pick", start));
    files.write("keldran.hog", "DHF");
    EXPECT_TRUE(select_mission(false, "Pick", start));
    EXPECT_THAT(started, testing::ElementsAre("Keldran: Iron Vantage"));
}

TEST_F(SelectMission, TheListOpensOnTheLastChoiceAndOutlastsAFailure)
{
    files.write("keldran.hog", "DHF");
    files.write("missions/a.msn", "name = Broken\n");
    files.write("missions/b.msn", "name = Whole\nnum_levels = 1\nb.rkl\n");
    // The capitals show that the stored name is matched without regard to case.
    GameCfg.LastMission = "BROKEN";
    ASSERT_TRUE(select_mission(false, "Pick", start));

    const GlRecording recording;
    // The first Enter picks Broken, which does not start; the second closes the message, and Down
    // and Enter then pick Whole.
    input.press(KEY_ENTER).wait(2).press(KEY_ENTER).press(KEY_DOWN).press(KEY_ENTER).run();
    EXPECT_THAT(recording.all_text(), testing::HasSubstr("loading"));
    EXPECT_THAT(started, testing::ElementsAre("Whole"));
    EXPECT_EQ(GameCfg.LastMission, "Whole");
    EXPECT_EQ(window_get_front(), NO_WINDOW);
}

} // namespace
