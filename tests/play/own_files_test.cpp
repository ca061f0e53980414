// A player's own missions and files in the real program: whatever is wrong with them is named, and the game goes on.
#include "engine/util/files.h"
#include "support/generated_data.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

constexpr std::string_view ACTIVATION = "EVENT_WINDOW_ACTIVATED";

Bytes first_level()
{
    const GeneratedData data;
    return read_whole_file("level01.rkl").value();
}

class OwnFiles : public testing::Test {
protected:
    // A new pilot's game in the one add-on mission, which the list shows after the built-in one.
    void start_in_the_add_on()
    {
        game.start({"-notitles"});
        game.type("ace");
        game.press_for_new_screen("Return");
        game.press_for_new_screen("Return"); // new game: the list of missions
        game.press("Down");
        game.press_for_new_screen("Return"); // the difficulty
        game.press("Return");
    }

    void make_fifo(const std::string& name) const
    {
        std::filesystem::create_directories((game.folder.path() / name).parent_path());
        ASSERT_EQ(mkfifo((game.folder.path() / name).c_str(), 0600), 0) << name;
    }

    RunningGame game;
};

// A level that is not there is one that cannot be played, like a damaged one, and not the end of the program.
TEST_F(OwnFiles, AMissingLevelIsNamedWithItsMissionAndTheMenuComesBack)
{
    game.folder.write("missions/missing.msn", "name = Missing Level\nnum_levels = 1\nnothere.rkl\n");
    start_in_the_add_on();
    const std::string problem =
        "Can't open file <nothere.rkl>, which the mission Missing Level (missions/missing.msn) names.";
    game.wait_for("the message", [&] {
        const std::string log = game.log();
        const std::size_t shown = log.rfind(problem);
        return shown != std::string::npos && log.find(ACTIVATION, shown) != std::string::npos;
    });
    game.wait_until_keys_are_taken();
    game.press_for_new_screen("Return");
    game.press_for_new_screen("Return"); // the main menu's first item, a new game, brings the list back
    game.wait_until_keys_are_taken();
    EXPECT_FALSE(game.exit_code()) << game.log();
    EXPECT_EQ(game.count_in_log("Level 1 begins"), 0);
}

TEST_F(OwnFiles, AMissionInAFolderOfItsOwnFindsItsLevelsBesideIt)
{
    game.folder.write("missions/pack/deep.msn", "name = Deep\nnum_levels = 1\nfive.rkl\n");
    game.folder.write("missions/pack/five.rkl", first_level());
    start_in_the_add_on();
    game.wait_for_log("Level 1 begins");
    game.wait_for_frames(3);
}

// A FIFO would hold the program in the open for good, and a device would never end. On the way to flight and to the
// save menu, the game reads each of these.
TEST_F(OwnFiles, WhatIsNotAFileIsNamedAndLeftAside)
{
    for (const char* name : {"krx.ini", "keldran.sng", "missions/fifo.msn", "ace.eff", "ace.sg0"})
        make_fifo(name);
    std::filesystem::create_symlink("/dev/zero", game.folder.path() / "qvx-p.sng");
    std::filesystem::create_symlink("/dev/zero", game.folder.path() / "level01.end");

    game.start_new_pilots_game();
    game.wait_for_log("Level 1 begins");
    game.press_for_new_screen("alt+F2");
    for (const char* name :
         {"krx.ini", "keldran.sng", "qvx-p.sng", "missions/fifo.msn", "ace.eff", "ace.sg0", "level01.end"})
        EXPECT_GE(game.count_in_log("Cannot read " + std::string(name) + ": not a regular file"), 1) << name;
}

} // namespace
