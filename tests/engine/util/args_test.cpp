/*
 * Writes an options file into a temporary folder, starts the option parser with a given command
 * line and checks the resulting GameArg fields and environment. Each start sets the options
 * afresh.
 */
#include "engine/util/args.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void start_with(std::vector<const char*> options)
{
    // The first argument is the program's name, as in argv, and not an option.
    options.insert(options.begin(), "krx");
    InitArgs(options);
}

TEST(Options, TheCommandLineWinsOverTheFile)
{
    const TempFileTree tree;
    // The tab joins "-nosound" and "-nomusic" into one unknown option, so neither is set.
    // "-udp_hostport" stands last without a value and gives 0. "-pilot File" loses to "Ada", and
    // -verbose to -debug.
    tree.write("KRX.INI", "-WINDOW   -notitles\r\n\n-pilot File -nosound\t-nomusic\n-verbose -udp_hostport");
    start_with({"-PILOT", "Ada", "-debug", "-16bpp", "-bigpig", "-gl_rgba2_ok", "0", "-unknown"});

    EXPECT_EQ(GameArg.pilot, "Ada");
    EXPECT_TRUE(GameArg.window && GameArg.notitles);
    EXPECT_FALSE(GameArg.nosound || GameArg.nomusic) << "only blanks separate";
    EXPECT_FALSE(GameArg.nobigpig || GameArg.DbgGlRGBA2Ok);
    EXPECT_EQ(GameArg.verbosity, 2);
    EXPECT_EQ(GameArg.bpp, 16);
    EXPECT_EQ(GameArg.udp_hostport, 0);
    EXPECT_EQ(GameArg.tracker_hostaddr, "") << "there is no tracker unless one is named";
}

TEST(Options, AFrameRateOutOfRangeBecomesTheHighest)
{
    const TempFileTree tree;
    for (const auto& [given, used] : {std::pair{"60", 60}, {"1", 1}, {"0", 200}, {"201", 200}, {"fast", 200}}) {
        start_with({"-maxfps", given});
        EXPECT_EQ(GameArg.maxfps, used) << given;
    }
}

TEST(Options, SdlIsToldAboutTheLockKeys)
{
    const TempFileTree tree;
    start_with({"-nostickykeys"});
    EXPECT_STREQ(std::getenv("SDL_DISABLE_LOCK_KEYS"), "1");
    // Without the option the variable is written as "0", not left at the earlier "1".
    start_with({});
    EXPECT_STREQ(std::getenv("SDL_DISABLE_LOCK_KEYS"), "0");
}

} // namespace
