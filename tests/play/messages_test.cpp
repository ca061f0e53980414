// What the real program shows when something goes wrong, looked at in its screenshots.
#include "engine/util/files.h"
#include "support/generated_data.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

namespace {

constexpr std::string_view ACTIVATION = "EVENT_WINDOW_ACTIVATED";
constexpr std::size_t GAME_DATA_OFFSET_AT = 12; // in the level file's header

// The first level with its game data's signature spoilt, which the game refuses with a message of a long line.
Bytes spoilt_first_level()
{
    const GeneratedData data;
    Bytes level = read_whole_file("level01.rkl").value();
    ByteReader header(level);
    header.seek(GAME_DATA_OFFSET_AT);
    const std::size_t game_data = header.u32();
    for (std::size_t i = 0; i < 4; ++i)
        level.at(game_data + i) ^= 0xFF;
    return level;
}

class Messages : public testing::Test {
protected:
    RunningGame game;
};

bool column_is_black(const ScreenImage& image, int x)
{
    for (int y = 0; y < image.height; ++y)
        if (image.at(x, y) != 0)
            return false;
    return true;
}

// At 640 x 480 the refusal is one line wider than the screen, which was cut at its right edge.
TEST_F(Messages, ALongMessageIsBrokenIntoLinesThatFitTheScreen)
{
    game.folder.write("level01.rkl", spoilt_first_level());
    game.start_new_pilots_game();
    game.wait_for("the message's window", [&] {
        const std::string log = game.log();
        const std::size_t refusal = log.find("Can't use level <level01.rkl>");
        return refusal != std::string::npos && log.find(ACTIVATION, refusal) != std::string::npos;
    });
    ScreenImage shown;
    game.wait_for("the message alone on the screen", [&] {
        shown = game.screenshot();
        return shown.at(0, 0) == 0 && shown.at(shown.width / 2, shown.height / 2) != 0;
    });
    EXPECT_TRUE(column_is_black(shown, 0) && column_is_black(shown, shown.width - 1)) << "the box is within the screen";
}

} // namespace
