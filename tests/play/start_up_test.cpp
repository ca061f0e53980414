// The real program, as far as it gets without a player.
#include "support/running_game.h"
#include "support/terminal.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

using testing::HasSubstr;
using testing::Not;

namespace {

class StartUp : public testing::Test {
protected:
    // A run that is not from a `desktop` has no display, as from a terminal alone.
    std::optional<int> run(const std::string& option, bool desktop = true)
    {
        std::vector<std::string> command = {"env"};
        if (!desktop)
            command.insert(command.end(), {"-u", "DISPLAY", "-u", "SDL_VIDEODRIVER"});
        command.insert(command.end(), {"SDL_AUDIODRIVER=dummy", game.folder.path() / "krx", "-notitles", option});
        return ChildProcess(command, game.folder.path() / "said.txt").wait_for_exit();
    }

    std::string output() const { return game.folder.read_text("said.txt"); }

    // Names the first pilot, which becomes the last one in the settings, and closes the program.
    void make_pilot_ann()
    {
        game.start({"-notitles"});
        game.press("BackSpace", 6);
        game.type("ann");
        game.press_for_new_screen("Return");
        game.request_quit();
        ASSERT_EQ(game.wait_for_exit(), 0) << game.log();
    }

    RunningGame game;
};

TEST_F(StartUp, HelpNeedsNoDataButTheGameDoes)
{
    std::filesystem::remove(game.folder.path() / "data");

    EXPECT_EQ(run("-help"), 0);
    EXPECT_THAT(output(), HasSubstr("\n System Options:\n\n  -nonicefps                    Don't free CPU-cycles\n"));
    EXPECT_THAT(output(), HasSubstr("(default: 42424)\n  -tracker_hostaddr <n>"));
    EXPECT_THAT(output(), HasSubstr("games to/from\n\t\t\t\t(default: none)\n"));
    EXPECT_THAT(output(), testing::EndsWith("  -help, -h, -?, ?             View this help screen\n\n\n"));

    EXPECT_EQ(run("-window", false), 1);
    EXPECT_THAT(output(), HasSubstr("Could not find a valid hog file (keldran.hog)"));
}

int count_of(std::string_view text, std::string_view part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// From a terminal with no desktop, the fatal error stays there to be read, once; SDL would otherwise draw the game into
// the terminal's other screen, which takes the error with it as the program ends.
TEST_F(StartUp, WithoutADisplayTheErrorStaysOnTheTerminalOnce)
{
    constexpr std::string_view OTHER_SCREEN = "\x1b[?1049h";
    struct Case {
        const char* what;
        const char* error;
        const char* reason_in_log;
    };
    for (const auto& [what, error, reason] :
         {Case{"no window", "Error: SDL library initialisation failed", "No window can open: DISPLAY is not set"},
          Case{"no archive", "Error: Could not find a valid hog file (keldran.hog)", "Error: Could not find"}}) {
        if (what == std::string_view("no archive"))
            std::filesystem::remove(game.folder.path() / "data");
        const TerminalRun run = run_on_terminal({"env", "-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", "TERM=xterm",
                                                 "SDL_AUDIODRIVER=dummy", game.folder.path() / "krx", "-notitles"});
        EXPECT_EQ(run.exit_code, 1) << what;
        EXPECT_THAT(run.written, Not(HasSubstr(OTHER_SCREEN))) << what;
        EXPECT_EQ(count_of(run.written, error), 1) << what << ":\n" << run.written;
        EXPECT_THAT(game.folder.read_text("gamelog.txt"), HasSubstr(error)) << what;
        EXPECT_THAT(game.folder.read_text("gamelog.txt"), HasSubstr(reason)) << what;
    }
}

// Cut short, as by a copy that stopped, the archive says so as it is opened, before anything in it is used.
TEST_F(StartUp, ADamagedArchiveIsNamedAndRefused)
{
    constexpr std::size_t CUT_TO = 100'000; // bytes
    const std::filesystem::path data = game.folder.path() / "data";
    const std::filesystem::path original = std::filesystem::read_symlink(data);
    std::filesystem::remove(data);
    std::filesystem::create_directory(data);
    for (const auto& file : std::filesystem::directory_iterator(original))
        std::filesystem::create_symlink(file.path(), data / file.path().filename());
    std::filesystem::remove(data / "keldran.hog");
    std::filesystem::copy_file(original / "keldran.hog", data / "keldran.hog");
    std::filesystem::resize_file(data / "keldran.hog", CUT_TO);

    EXPECT_EQ(run("-window", false), 1);
    EXPECT_THAT(output(), HasSubstr("The archive " + (data / "keldran.hog").string() + " is damaged"));
    EXPECT_THAT(output(), HasSubstr("./play puts a good copy in place."));
}

constexpr std::uint32_t WHITE = 0xFFFFFF;

bool has_window_named(const RunningGame& game, const std::string& name)
{
    return ChildProcess({"env", "DISPLAY=" + game.display.name(), "xdotool", "search", "--name", name},
                        game.folder.path() / "windows.txt")
               .wait_for_exit() == 0;
}

// A player who starts the game from a desktop has no terminal to read, and the game's own window never opens.
TEST_F(StartUp, WithoutTheArchiveTheErrorShowsInAWindowOfItsOwnUntilAnswered)
{
    std::filesystem::remove(game.folder.path() / "data");
    const std::pair<std::string, std::function<void()>> answers[] = {
        {"a key", [&] { game.press("space"); }},
        {"a request to quit", [&] { game.request_quit(); }},
    };
    for (const auto& [answer, give] : answers) {
        game.launch({"-window"});
        game.wait_for("the message's window",
                      [&] { return has_window_named(game, "Sorry, a critical error has occurred."); });
        game.wait_for("the message", [&] { return std::ranges::count(game.screenshot().pixels, WHITE) > 0; });
        game.point_into_window();
        EXPECT_FALSE(game.exit_code()) << "ended before " << answer;
        give();
        EXPECT_EQ(game.wait_for_exit(), 1) << answer;
        EXPECT_THAT(game.log(), HasSubstr("Sorry, a critical error has occurred.\nError: Could not find a valid hog"));
    }
}

TEST_F(StartUp, NoRunEndsOnceTheDataIsLoaded)
{
    EXPECT_EQ(run("-norun"), 0) << output();
    EXPECT_THAT(game.folder.read_text("gamelog.txt"), HasSubstr("KRX Zorva 1.0"));
}

TEST_F(StartUp, ClosingTheWindowAtTheFirstQuestionEndsTheProgramWithoutAPilot)
{
    game.start({"-notitles"});
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
    EXPECT_FALSE(game.folder.has("player.plr"));
}

// The last pilot's file has gone, so the list cannot close for the game; closing the program needs no pilot.
TEST_F(StartUp, ClosingTheWindowAtThePilotListEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(make_pilot_ann());

    constexpr std::string_view LAST_PILOT = "LastPlayer=ann";
    std::string settings = game.folder.read_text("keldran.cfg");
    ASSERT_THAT(settings, HasSubstr(LAST_PILOT));
    game.folder.write("keldran.cfg", settings.replace(settings.find(LAST_PILOT), LAST_PILOT.size(), "LastPlayer=gone"));
    game.start({"-notitles"});
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
    EXPECT_THAT(game.folder.read_text("keldran.cfg"), HasSubstr("LastPlayer=gone\n"));
}

// A first start after the settings were deleted finds a pilot but no last one, so the list cannot be left for the game.
TEST_F(StartUp, EndingTheProgramAtThePilotListWithoutSettingsEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(make_pilot_ann());

    std::filesystem::remove(game.folder.path() / "keldran.cfg");
    game.start({"-notitles"});
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
    EXPECT_TRUE(game.folder.has("ann.plr"));
}

} // namespace
