/*
 * Writes small text files into a temporary folder, reads them through the game's own functions and
 * checks the globals they fill, then does the reverse. Four formats are covered: settings in
 * keldran.cfg, pilot options in ace.plx, lifetime statistics in ace.eff and host rules in ace.ngp.
 * The read and write functions work on GameCfg and PlayerCfg, so the helpers reset or preset these
 * where a leftover value could pass for a result. The formats differ in how they treat letter
 * case, spaces and a last line without a newline, so a rule seen in one must not be carried over
 * to another.
 */
#include "engine/graphics/palette.h"
#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/persist/netgame_profile.h"
#include "game/persist/options_file.h"
#include "game/persist/settings_file.h"
#include "game/persist/statistics_file.h"
#include "game/state/player_config.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <climits>

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

namespace {

class TextFiles : public testing::Test {
protected:
    // The statistics functions take no file name; the callsign is what leads them to ace.eff.
    TextFiles() { local_player().callsign = "ace"; }

    void read_settings(std::string_view text)
    {
        files.write("keldran.cfg", text);
        // A fatal assertion in a helper leaves just the helper, so the test itself goes on after a
        // failed read.
        ASSERT_TRUE(ReadConfigFile());
    }

    void read_options(const std::string& text)
    {
        // Options that the text leaves out keep their old values, so each read has to start from
        // the defaults.
        PlayerCfg = {};
        files.write("ace.plx", text);
        ASSERT_TRUE(read_player_krx("ace.plx"));
    }

    void read_section(const std::string& name, const std::string& lines)
    {
        // The first [end] closes the section and the second closes the file. The newline put after
        // the lines matters too, because a last line without one is dropped.
        read_options("[" + name + "]\n" + lines + "\n[end]\n[end]\n");
    }

    static std::pair<int, int> statistics_read()
    {
        // 99 makes a read that leaves the counts alone differ from one that sets them to zero.
        PlayerCfg.LifetimeKills = PlayerCfg.LifetimeKilled = 99;
        plyr_read_stats();
        return {PlayerCfg.LifetimeKills, PlayerCfg.LifetimeKilled};
    }

    std::string statistics_written(int kills, int deaths)
    {
        PlayerCfg.LifetimeKills = kills;
        PlayerCfg.LifetimeKilled = deaths;
        EXPECT_TRUE(plyr_save_stats());
        return files.read_text("ace.eff");
    }

    TempFileTree files;
};

TEST_F(TextFiles, SettingsStartFromTheDefaultsAndAreWrittenInOrder)
{
    GameCfg.VSync = 1;
    // With no file the read returns false but still puts the defaults back, which is why VSync is
    // written as 0 below although it was 1.
    EXPECT_FALSE(ReadConfigFile());
    ASSERT_TRUE(WriteConfigFile());
    EXPECT_EQ(files.read_text("keldran.cfg"),
              "DigiVolume=8\nMusicVolume=8\nReverseStereo=0\nOrigTrackOrder=0\nMusicType=1\nCMLevelMusicPlayOrder=0\n"
              "CMLevelMusicTrack0=-1\nCMLevelMusicTrack1=-1\nCMLevelMusicPath=\nCMMiscMusic0=\nCMMiscMusic1=\n"
              "CMMiscMusic2=\nCMMiscMusic3=\nCMMiscMusic4=\nGammaLevel=0\nLastPlayer=ace\nLastMission=\n"
              "ResolutionX=640\nResolutionY=480\nAspectX=3\nAspectY=4\nWindowMode=0\nTexFilt=0\nVSync=0\n"
              "Multisample=0\nFPSIndicator=0\nGrabInput=1\n");
}

TEST_F(TextFiles, SettingsLinesFollowTheRulesOfTheFile)
{
    // Blanks before a name are skipped, but a name in other letter case or with a blank after it
    // is unknown, so TexFilt stays 2. A line without an equals sign changes nothing. Several
    // equals signs count as one, and a later one ends the value, so a=b gives a. The carriage
    // return stays in a text value, and the last line counts without a newline.
    read_settings(" \tTexFilt=2\ntexfilt=5\nTexFilt =6\nGrabInput\nVSync=7\nVSync===1x\n\n"
                  "CMLevelMusicPath=a=b\nCMMiscMusic4=song.ogg\r\nLastPlayer=abcdefghijkl\nAspectY=16");
    EXPECT_EQ(GameCfg.TexFilt, 2);
    EXPECT_EQ(GameCfg.GrabInput, 1);
    EXPECT_EQ(GameCfg.VSync, 1);
    EXPECT_EQ(GameCfg.CMLevelMusicPath, "a");
    EXPECT_EQ(GameCfg.CMMiscMusic[4], "song.ogg\r");
    EXPECT_EQ(GameCfg.LastPlayer, "abcdefgh");
    EXPECT_EQ(GameCfg.AspectY, 16);
}

TEST_F(TextFiles, VolumesGammaAndResolutionAreKeptInRange)
{
    // The number is narrowed to a byte before it is limited to 8: 259 becomes 3 and passes, while
    // -1 becomes 255 and is cut to 8. Trailing letters are ignored and an empty value is 0.
    for (const auto& [text, volume] : {std::pair{"12", 8}, {"-1", 8}, {"259", 3}, {"5abc", 5}, {"", 0}}) {
        read_settings(std::string("MusicVolume=") + text + "\n");
        EXPECT_EQ(GameCfg.MusicVolume, volume) << text;
    }

    read_settings("ResolutionX=320\nResolutionY=200\n");
    // Width and height are taken or refused together, so 300 by 600 leaves the earlier 320 by 200
    // in force. Gamma is limited instead of refused.
    read_settings("ResolutionX=300\nResolutionY=600\nGammaLevel=40\n");
    EXPECT_EQ(Game_screen_mode, screen_mode(320, 200));
    EXPECT_EQ(gr_palette_get_gamma(), 16);

    ASSERT_TRUE(WriteConfigFile());
    EXPECT_THAT(files.read_text("keldran.cfg"), HasSubstr("GammaLevel=16\n"));
    EXPECT_THAT(files.read_text("keldran.cfg"), HasSubstr("ResolutionX=320\nResolutionY=200\n"));
}

TEST_F(TextFiles, EveryOptionComesBackAsItWasWritten)
{
    player_config& c = PlayerCfg;
    c.PrimaryOrder = {16, 0, 255, 1, 2, 3, 4};
    c.SecondaryOrder = {255, 0, 1, 2, 3, 4};
    // Consecutive numbers give the fields different values, so two options swapped in the file
    // would show. MaxFPS gets 107, inside its range of 25 to 200; the bytes run from 108 to 119
    // and so still fit. Fields with a narrower range are set by hand further down.
    int next = 30;
    for (const std::span<int> numbers :
         std::initializer_list<std::span<int>>{c.KeyboardSens, c.JoystickSens, c.JoystickDead, c.JoystickUndercalibrate,
                                               c.MouseSens, c.MouseOverrun, c.ReticleRGBA})
        std::ranges::generate(numbers, [&] { return next++; });
    std::ranges::generate(c.KeySettingsKRX, [&] { return next++; });
    for (int* number : {&c.MouseImpulse, &c.MouseFSDead, &c.MouseFSIndicator, &c.ReticleSize, &c.PersistentDebris,
                        &c.PRShot, &c.AlphaEffects, &c.DynLightColor, &c.MaxFPS})
        *number = next++;
    for (std::uint8_t* byte : {&c.ReticleType, &c.NoRedundancy, &c.MultiMessages, &c.NoRankings, &c.BombGauge,
                               &c.AutomapFreeFlight, &c.NoFireAutoselect, &c.CycleAutoselectOnly, &c.VulcanAmmoWarnings,
                               &c.ShieldWarnings, &c.DisableCockpit, &c.StickyRearview})
        *byte = next++;
    c.MouseFlightSim = MOUSE_CONTROL_FLIGHT_SIM;
    c.CockpitMode = {CM_STATUS_BAR, CM_STATUS_BAR};
    c.SelectAfterFire = 0;
    c.HudMode = 3;
    c.ShipColor = 4;
    c.MissileColor = 5;

    const player_config written = PlayerCfg;
    ASSERT_TRUE(write_player_krx("ace.plx"));
    const std::string text = files.read_text("ace.plx");
    EXPECT_THAT(text, StartsWith("[KRX Options]\n[weapon reorder]\nprimary=0x10,0x0,0xff,0x1,0x2,0x3,0x4\n"));
    // The tenth weapon is written under 0. Its three keys hold 96, 97 and 98, the last numbers
    // given to KeySettingsKRX.
    EXPECT_THAT(text, HasSubstr("\n0=0x60,0x61,0x62\n[end]\n[cockpit]\nmode=2\n"));
    EXPECT_THAT(text, EndsWith("[plx version]\nplx version=0.58.1\n[end]\n[end]\n"));
    // read_options resets PlayerCfg first, so an option that was never written would come back as
    // its default and fail the comparison.
    read_options(text);
    EXPECT_EQ(PlayerCfg, written);
}

TEST_F(TextFiles, OptionSectionsAreFoundSkippedAndEnded)
{
    // An unknown section is skipped up to its [end], including the [joystick] header inside it.
    // Section and option names ignore letter case here, and a lone carriage return ends a line,
    // but a blank before the equals sign still spoils the name. The [end] outside a section stops
    // the reading, so [mouse] is never reached.
    read_options("[future]\n[joystick]\nsensitivity0=1\n[end]\r\n"
                 "[Keyboard]\rSensitivity0=20\r\nsensitivity1 =21\n[END]\n"
                 "[end]\n[mouse]\nfsdead=3\n[end]\n");
    EXPECT_EQ(PlayerCfg.JoystickSens[0], 8);
    EXPECT_THAT(PlayerCfg.KeyboardSens, ElementsAre(20, 16, 16, 16, 16));
    EXPECT_EQ(PlayerCfg.MouseFSDead, 0);

    // A section that is never closed still counts for its complete lines.
    read_options("[mouse]\nfsdead=3\nmouseimpulse=1");
    EXPECT_EQ(PlayerCfg.MouseFSDead, 3);
    EXPECT_EQ(PlayerCfg.MouseImpulse, 8) << "the last line may have been cut";
}

TEST_F(TextFiles, OptionsThatWouldBreakTheGameFallBack)
{
    // Six of the seven primary entries are given, and the missing 16 is added at the end.
    read_section("weapon reorder", "primary=0x0,0x1,0x2,0x3,0x4,0xff");
    EXPECT_THAT(PlayerCfg.PrimaryOrder, ElementsAre(0, 1, 2, 3, 4, 255, 16));
    // A repeated entry, or a secondary order that is one short, brings back the whole default
    // order instead of a repaired one.
    for (const char* line : {"primary=0x0,0x1,0x2,0x3,0x4,0x10,0x10", "secondary=0x0,0x1,0x2,0x3,0xff"}) {
        read_section("weapon reorder", line);
        EXPECT_EQ(PlayerCfg, player_config{}) << line;
    }

    // Numbers follow the C prefixes: 0x10 is 16 and 010 is octal 8. The two colours that the list
    // leaves out are 0.
    read_section("cockpit", "mode=4\nhud=-3\nretrgba=0x10,010");
    EXPECT_THAT(PlayerCfg.CockpitMode, ElementsAre(CM_FULL_COCKPIT, CM_FULL_COCKPIT));
    EXPECT_EQ(PlayerCfg.HudMode, 0);
    EXPECT_THAT(PlayerCfg.ReticleRGBA, ElementsAre(16, 8, 0, 0));

    read_section("toggles", "maxfps=10\nselectafterfire=1\nnofireautoselect=0");
    EXPECT_EQ(PlayerCfg.MaxFPS, 25);
    // Together with selectafterfire=1, a 0 for this option still ends up as 1.
    EXPECT_EQ(PlayerCfg.NoFireAutoselect, 1);
    read_section("toggles", "maxfps=500");
    EXPECT_EQ(PlayerCfg.MaxFPS, 200);
}

TEST_F(TextFiles, WeaponKeysAreNumberedAndOneOldVersionLosesBindings)
{
    // The keys of weapon n start at index 3 * (n - 1), so 2 fills index 3 and 10 fills 27 to 29.
    // Number 11 would land past the end and is ignored, as are the empty line and the one without
    // an equals sign. A short list leaves the weapon's other keys at 0.
    read_section("weapon keys v2", "10=0x7,0x8,0x9\n11=0x1,0x1,0x1\n\nnote\n2=0x5");
    EXPECT_THAT(std::span(PlayerCfg.KeySettingsKRX).first(6), ElementsAre(0, 0, 0, 5, 0, 0));
    EXPECT_THAT(std::span(PlayerCfg.KeySettingsKRX).last(3), ElementsAre(7, 8, 9));

    read_section("plx version", "plx version=0.56");
    // Each span takes in one untouched neighbour on either side: indexes 44 to 47 are cleared to
    // 255 here, and 27 and 28 in the next row.
    EXPECT_THAT(std::span(PlayerCfg.KeySettings[1]).subspan(43, 6), ElementsAre(0, 255, 255, 255, 255, 0));
    EXPECT_THAT(std::span(PlayerCfg.KeySettings[2]).subspan(26, 4), ElementsAre(0, 255, 255, 0));
}

TEST_F(TextFiles, StatisticsComeBackWithAsManyBytesAsTheyNeed)
{
    EXPECT_EQ(statistics_written(0, 0), "kills:0\ndeaths:0\nkey:01 A A A A\n");
    // Each count is stored twice in the check line. A group's letter tells how many bytes follow,
    // and a byte takes two characters out of the sixteen from ! to 0. So 0 is a bare A, 255 needs
    // one byte and a B, and -256 needs two bytes and a c.
    EXPECT_THAT(statistics_written(255, -256), MatchesRegex(".*key:01 B[!-0]{2} B[!-0]{2} c[!-0]{4} c[!-0]{4}\n"));
    for (const auto& counts : {std::pair{1, 0}, {255, 256}, {-7, 70000}, {INT_MAX, INT_MIN}}) {
        statistics_written(counts.first, counts.second);
        EXPECT_EQ(statistics_read(), counts);
    }
}

TEST_F(TextFiles, StatisticsThatDisagreeReadAsZero)
{
    const std::string honest = statistics_written(12, 3);
    const std::string check = honest.substr(honest.find("key:"));
    // In order: a changed kill count, a changed death count, no check line, a check line without
    // its last group, and a group far longer than its letter allows. One bad count drops both, so
    // the honest 12 kills are not kept either.
    for (const std::string& text :
         {"kills:99\ndeaths:3\n" + check, "kills:12\ndeaths:0\n" + check, std::string("kills:12\ndeaths:3\n"),
          honest.substr(0, honest.size() - 4), "kills:12\ndeaths:3\nkey:01 B" + std::string(40, '#') + "\n"}) {
        files.write("ace.eff", text);
        EXPECT_EQ(statistics_read(), std::pair(0, 0)) << text;
    }
}

TEST_F(TextFiles, StatisticsNeedOnlyTheCopiesThatDifferFromTheirStart)
{
    // The second copy of a count starts at 0, so a check line that stops before it still agrees with a 0.
    const std::string honest = statistics_written(5, 0);
    ASSERT_TRUE(honest.ends_with(" A A\n"));
    // Three characters off the end are one blank, one A and the newline, which removes the second
    // copy of the deaths.
    const std::string three_groups = honest.substr(0, honest.size() - 3) + "\n";
    files.write("ace.eff", three_groups);
    EXPECT_EQ(statistics_read(), std::pair(5, 0)) << three_groups;

    // The first copy starts at -1, so it has to be there.
    files.write("ace.eff", honest.substr(0, honest.size() - 5) + "\n");
    EXPECT_EQ(statistics_read(), std::pair(0, 0));
}

TEST_F(TextFiles, HostRulesAreKeptInThePlayersDirectory)
{
    GameArg.use_players_dir = true;
    netgame_info game;
    game.game_name = "duel";
    game.gamemode = NETGAME_BOUNTY;
    // With its top bit set this number is too big for a signed int, so it has to be written and
    // read as unsigned.
    game.AllowedItems = 0xFFFFFFFF;
    game.Tracker = 200;
    ASSERT_TRUE(write_netgame_profile(game));
    EXPECT_THAT(files.read_text("Players/ace.ngp"), StartsWith("game_name=duel\ngamemode=7\nRefusePlayers=0\n"));
    EXPECT_THAT(files.read_text("Players/ace.ngp"), EndsWith("\nTracker=200\nngp version=0.58.1\n"));

    netgame_info read;
    read_netgame_profile(read);
    EXPECT_EQ(read.AllowedItems, 0xFFFFFFFF);

    // The name is cut to 15 characters, and 258 is narrowed to a byte, which leaves 2. Names are
    // case sensitive here, so the lower-case tracker is passed over and the 200 from the previous
    // read stays in the reused structure.
    files.write("Players/ace.ngp", "game_name=12345678901234567890\nPacketsPerSec=99\ntracker=1\ndifficulty=258\n");
    read_netgame_profile(read);
    EXPECT_EQ(read.game_name, "123456789012345");
    EXPECT_EQ(read.PacketsPerSec, 99);
    EXPECT_EQ(read.Tracker, 200);
    EXPECT_EQ(read.difficulty, 2);
}

} // namespace
