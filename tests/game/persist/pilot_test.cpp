/*
 * Feeds pilot profiles of several versions and lengths to read_player_file and checks what reaches
 * PlayerCfg, which message appears and which files are on the disk afterwards. The input is built
 * byte by byte from a ProfileForm, optionally with a block of saved games, and goes through the
 * Pilot fixture, which stores it as tester.plr and answers the boxes. PlayerCfg, the current
 * mission and the files last through a whole test, so later steps depend on what earlier ones left
 * there.
 */
#include "game/persist/pilot.h"

#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/persist/save_game.h"
#include "game/persist/save_records.h"
#include "game/persist/settings_file.h"
#include "game/state/demo_state.h"
#include "game/state/game_mode.h"
#include "game/world/weapons/weapon.h"
#include "persist_fixture.h"
#include "support/fatal_error.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// The defaults add up to 2262 bytes: 20 of header, 10 for one table entry, 1740 of saved games, 4
// * 35 of macros, 7 * 50 of keys and 2 at the end. Tests fill the fields by position, so {6, -1}
// is version 6 with a count of -1; a change of their order changes the cases.
struct ProfileForm {
    int version = 8;
    int count = 1;
    int macro_size = 35;
    int gap = 0;
};

// Its texts fill their fields, without terminators.
Bytes old_profile(const ProfileForm& form, ByteView saved_games = {})
{
    ByteWriter out;
    out.bytes(bytes_of("RLPK"));
    out.u16(form.version);
    out.u16(16);
    // Below version 6 no table follows, and the first number is then expected back as a level
    // instead of a count.
    for (const int number : {form.count, 3, 0})
        out.i32(number);
    out.fill(form.gap, 0xEE);
    // An entry is nine bytes of name and one of level. A count of -1 writes none, while 5001
    // writes them all, so that file is as long as its count says.
    for (int i = 0; form.version >= 6 && i < form.count; ++i)
        out.bytes(bytes_of("longestxx\x05"));
    if (form.version != 7) {
        out.bytes(saved_games);
        // The block is ten slots of 174 bytes. A longer saved_games would make this difference
        // wrap, so 1740 bytes is the limit.
        out.fill(1740 - saved_games.size());
    }
    for (const char letter : {'a', 'b', 'c', 'd'})
        out.fill(form.macro_size, letter);
    for (const int row : {1, 2, 0, 0, 0, 1, 0})
        out.fill(50, row);
    out.u8(3);
    out.u8(8);
    return out.to_bytes();
}

// One game in the second slot, with 4321 points and the vulcan cannon, before level 3.
Bytes old_saved_games()
{
    ByteWriter out;
    // A slot is 26 bytes of description, 116 of player and 8 * 4 of numbers, 174 together, so this
    // leaves the first slot empty.
    out.fill(174);
    out.text("long ago", 26);
    write_player_rw(
        {.callsign = "old", .shields = 150_fix, .lives = 5, .level = 2, .primary_weapon_flags = 3, .score = 4321}, out);
    // The 4 comes back as the difficulty. The restored game is expected on level 3, although the
    // player record above says 2.
    for (const int number : {4, 1, 0, 0, 0, 0, 3, 0})
        out.i32(number);
    return out.to_bytes();
}

class Pilot : public PersistTest {
protected:
    // Overwrites tester.plr, so the next step of a test finds either these bytes or what the
    // reader has put in their place. The message holds the boxes of the latest call alone.
    PilotRead read(const Bytes& profile)
    {
        game.files.write("tester.plr", profile);
        PilotRead result{};
        message = boxes_shown_by([&] { result = read_player_file(); });
        return result;
    }

    // Starts from an empty mission and sets just the name, which is what the table of highest
    // levels is looked up by.
    void enter_mission(const std::string& filename)
    {
        Current_mission = mission{};
        Current_mission->filename = filename;
    }

    std::string message;
};

TEST_F(Pilot, ANewProfileHasTheLayoutThatOtherReadersExpect)
{
    const Bytes file = game.files.read("tester.plr");
    ASSERT_EQ(file.size(), 2262U);
    // After the 20 header bytes comes the one table entry: nine zero bytes for an empty name, then
    // level 1.
    EXPECT_THAT(std::span(file).first(30),
                testing::ElementsAreArray(
                    {82, 76, 80, 75, 8, 0, 16, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    // The macros start at 30 + 1740 = 1770 and the keys at 1770 + 140 = 1910. Offset 2010 is
    // therefore the third key row, and the 150 bytes are rows three to five, filled with the
    // character '0' and not with zero.
    EXPECT_EQ(text_of(file).substr(1770, 29), "You will pay dearly for that!");
    EXPECT_EQ(text_of(file).substr(2010, 150), std::string(150, '0'));
    EXPECT_EQ(file.back(), 8);
}

TEST_F(Pilot, SettingsComeBackAndAMissingProfileChangesNothing)
{
    PlayerCfg.KeySettings[0][3] = KEY_Q;
    PlayerCfg.KeySettings[2][0] = 5;
    // At 34 characters this is the longest text that fits a 35-byte field beside its terminator.
    PlayerCfg.NetworkMessageMacro[3] = "1234567890123456789012345678901234";
    PlayerCfg.ControlType = CONTROL_USING_MOUSE;
    PlayerCfg.DefaultDifficulty = 4;
    PlayerCfg.HudMode = 2;
    const player_config written = PlayerCfg;
    ASSERT_TRUE(write_player_file());

    new_player_config();
    // The capitals must still lead to tester.plr, both for this read and for the write after it.
    local_player().callsign = "TESTER";
    EXPECT_EQ(read_player_file(), PilotRead::ok);
    EXPECT_EQ(PlayerCfg, written);
    ASSERT_TRUE(write_player_file());
    EXPECT_FALSE(game.files.has("TESTER.plr")) << "a second profile would hide the first";

    local_player().callsign = "nobody";
    EXPECT_EQ(read_player_file(), PilotRead::missing);
    EXPECT_EQ(PlayerCfg, written);

    Newdemo_state = ND_STATE_PLAYBACK;
    EXPECT_FALSE(write_player_file());
    EXPECT_FALSE(game.files.has("nobody.plr"));
}

TEST_F(Pilot, EveryOlderFormIsRead)
{
    const std::vector<hli> table(2, {"longestx", 5});
    // Version 5 stores 7 and is expected to give level 8, while version 4 gives its 3 unchanged.
    // The three forms of version 8 share their version number but differ in length: 2232, 2240 and
    // 2280 bytes for two entries.
    const std::pair<ProfileForm, std::vector<hli>> cases[] = {
        {{4, 3, 25}, {{"", 3}}}, {{5, 7, 35}, {{"", 8}}}, {{6, 2, 35}, table},    {{7, 2, 25}, table},
        {{7, 2, 35}, table},     {{8, 2, 25}, table},     {{8, 2, 25, 8}, table}, {{8, 2, 35, 8}, table}};
    for (const auto& [form, levels] : cases) {
        SCOPED_TRACE(testing::Message() << "version " << form.version << ", macros of " << form.macro_size);
        ASSERT_EQ(read(old_profile(form)), PilotRead::ok);
        EXPECT_EQ(PlayerCfg.HighestLevels, levels);
        EXPECT_EQ(PlayerCfg.NetworkMessageMacro[3].view(), std::string(std::min(form.macro_size, 34), 'd'));
        // Rows three to five hold 0, so the 1 in KeySettings[2] shows that it is not taken from
        // the third row. Element 49 is the last byte of the first row.
        EXPECT_THAT((std::array{PlayerCfg.KeySettings[0][49], PlayerCfg.KeySettings[1][0], PlayerCfg.KeySettings[2][0],
                                PlayerCfg.ControlType}),
                    ElementsAre(1, 2, 1, 3));
        EXPECT_EQ(PlayerCfg.DefaultDifficulty, 3);
    }
}

TEST_F(Pilot, ADamagedProfileIsReportedAndLeftAlone)
{
    Bytes foreign = old_profile({});
    foreign[0] = 'X';
    Bytes cut = old_profile({6});
    cut.pop_back();
    const std::string_view too_old = game_text(TXT_PILOT_FILE_TOO_OLD);
    // The sizes 5001 and -1 lie just outside the permitted counts; 5000 is accepted in the next
    // test. The file named cut lacks a single byte and must come last, because the check after the
    // loop expects it on the disk.
    const std::pair<Bytes, std::string_view> cases[] = {{foreign, "Invalid player file"},
                                                        {old_profile({3}), too_old.substr(0, too_old.find('\n'))},
                                                        {old_profile({9}), "playerfile-size"},
                                                        {old_profile({8, 1, 30}), "playerfile-size"},
                                                        {old_profile({6, 5001}), "playerfile-size"},
                                                        {old_profile({6, -1}), "playerfile-size"},
                                                        {cut, "Error reading PLR file"}};
    for (const auto& [file, text] : cases) {
        EXPECT_EQ(read(file), PilotRead::failed);
        EXPECT_THAT(message, HasSubstr(text));
    }

    // A new highest level would normally be stored, but the profile that could not be read must
    // keep its bytes.
    enter_mission("");
    boxes_shown_by([] { set_highest_level(5); });
    EXPECT_EQ(game.files.read("tester.plr"), cut);

    // These 14 bytes end inside the second number of the header, which is a fatal error and not a
    // box with a result.
    throw_on_fatal_error();
    game.files.write("tester.plr", "RLPK\x08\x01\x10\x01 short");
    EXPECT_THAT(fatal_message(read_player_file), HasSubstr("PHYSFSX_readInt()"));
}

TEST_F(Pilot, HighestLevelsOnlyRiseAndAreKeptByMission)
{
    enter_mission("LongMissionName");
    set_highest_level(4);
    set_highest_level(2);
    set_highest_level(-1);
    // The other spelling finds the same entry, and neither the lower level nor -1 has replaced the
    // 4.
    enter_mission("longmissionname");
    EXPECT_EQ(get_highest_level(), 4);
    enter_mission("");
    EXPECT_EQ(get_highest_level(), 1);
    // The level set under this name is read back under the empty one, so both share an entry.
    enter_mission("venkorb");
    set_highest_level(9);
    enter_mission("");
    EXPECT_EQ(get_highest_level(), 9);

    // The table is full, so an unknown mission gets the last entry, index 4999, and the table does
    // not grow.
    ASSERT_EQ(read(old_profile({8, 5000})), PilotRead::ok);
    enter_mission("new");
    EXPECT_EQ(find_hli_entry(), 4999);
    EXPECT_EQ(PlayerCfg.HighestLevels.size(), 5000U);
}

TEST_F(Pilot, AGameInAnOldProfileBecomesASlotThatStartsItsNextLevel)
{
    PlayerCfg.HudMode = 1;
    ASSERT_TRUE(write_player_file());
    ASSERT_EQ(read(old_profile({6}, old_saved_games())), PilotRead::ok);

    const Bytes profile = game.files.read("tester.plr");
    EXPECT_EQ(profile[4], 8);
    // Byte 204 is the first of the second slot's description, which held the 'l' of "long ago".
    // Conversion rewrites the profile with that slot blank, so the game is not converted again.
    EXPECT_EQ(profile[30 + 174], 0);
    EXPECT_THAT(game.files.read_text("tester.plx"), HasSubstr("hud=1\n"));
    EXPECT_FALSE(game.files.has("tester.sg0"));

    ASSERT_TRUE(state_restore_all_sub("tester.sg1"));
    game.run_frames(5);
    EXPECT_TRUE(WholeGame::is_playing());
    EXPECT_EQ(Current_level_num, 3);
    EXPECT_EQ(Difficulty_level, 4);
    EXPECT_EQ(Primary_weapon, VULCAN_INDEX);
    EXPECT_EQ(local_player().callsign, "tester");
    EXPECT_EQ(local_player().score, 4321);
    EXPECT_EQ(local_player().shields, 150_fix);
}

TEST_F(Pilot, AnOldGameThatCannotBeConvertedStaysInTheProfile)
{
    {
        // The 4000 bytes suffice for the profile but not for a saved game. The rewritten profile
        // must still carry the old game, so that the read after this scope can convert it.
        const FullDisk disk(4000);
        ASSERT_EQ(read(old_profile({6}, old_saved_games())), PilotRead::ok);
        ASSERT_TRUE(write_player_file());
    }
    EXPECT_FALSE(game.files.has("tester.sg1"));
    ASSERT_EQ(read_player_file(), PilotRead::ok);
    EXPECT_TRUE(game.files.has("tester.sg1"));
}

TEST_F(Pilot, AFullDiskOrAKillLeavesEveryFileWhole)
{
    const auto contents = [&] {
        return std::array{game.files.read("keldran.cfg"), game.files.read("tester.plx"), game.files.read("tester.plr")};
    };
    const auto before = contents();
    {
        const FullDisk disk(200);
        EXPECT_FALSE(WriteConfigFile());
        EXPECT_THAT(boxes_shown_by([] { EXPECT_FALSE(write_player_file()); }), HasSubstr("no space"));
    }
    EXPECT_EQ(contents(), before);

    // Each of these sizes lets the files before it through, and stops the next.
    for (const auto& [size, victim] : {std::pair{200, "keldran.cfg"}, {700, "tester.plx"}, {2000, "tester.plr"}}) {
        // The files are written in the order of the table, each first under a .tmp name. The child
        // shares the folder, so the parent can see the partial .tmp file beside the untouched real
        // one.
        EXPECT_EXIT(write_until_killed(size, write_player_file), testing::KilledBySignal(SIGKILL), "");
        EXPECT_EQ(std::ssize(game.files.read(std::string(victim) + ".tmp")), size);
        EXPECT_EQ(contents(), before);
    }
    // The .tmp files left by the killed children must not hinder a later write.
    EXPECT_TRUE(write_player_file());
}

} // namespace
