/*
 * Checks how missions are listed, loaded by name and dropped again, and where the files they name
 * are then looked up. Each test builds a game folder with a main archive, adds mission files and
 * sometimes archives under "missions/", and inspects Current_mission, the console log or what
 * PhysFS can see. An empty name stands for the built-in mission. The loaded mission and its
 * mounted archive are global state, so a later load in the same test starts from what the earlier
 * one left.
 */
#include "game/assets/mission.h"

#include "datagen/formats/hog_writer.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <functional>

#include <sys/stat.h>

using testing::ElementsAre;

namespace {

// The archive is 3 bytes of signature, one entry header and zeros up to total_size. A total_size
// below signature plus header would wrap the unsigned subtraction and ask for a huge buffer.
Bytes archive_with(const std::string& name, std::size_t total_size = 30)
{
    const datagen::ArchiveFile file{name, Bytes(total_size - 3 - datagen::HOG_ENTRY_HEADER_SIZE)};
    return datagen::write_hog({&file, 1});
}

std::vector<std::string> titles(bool with_anarchy_only)
{
    std::vector<std::string> result;
    for (const mle& entry : build_mission_list(with_anarchy_only))
        result.emplace_back(entry.mission_name);
    return result;
}

// Searches the whole console for a line that matches exactly, so it does not matter what was
// logged afterwards. Tests that care about the order read the last lines by index instead.
bool logged(std::string_view text)
{
    for (int line = 0; line < CON_LINES_MAX; ++line)
        if (con_line(line).text.view() == text)
            return true;
    return false;
}

class Missions : public testing::Test {
protected:
    Missions() { files.write("keldran.hog", archive_with("level01.rkl")); }
    // The mission is freed before the members are destroyed, so its archive is let go while the
    // temporary folder still exists.
    ~Missions() override { free_mission(); }

    // The name line is written first because a mission without it there is left out. The lines
    // passed in therefore start at the second line of the file.
    bool load(std::string_view lines, const std::string& name = "mine")
    {
        files.write("missions/" + name + ".msn", "name = Mine\n" + std::string(lines));
        return load_mission_by_name(name);
    }

    TempFileTree files;
};

TEST_F(Missions, AreListedByTitleBehindTheBuiltInOne)
{
    files.write("missions/a.msn", "NAME=  zinc works  ; a comment\r\ntype = normal\r\n");
    // Titles are cut to 25 characters, which ends this one at "far t". The .MN2 file is listed
    // like a .msn, but cannot be loaded by name.
    files.write("missions/deep/er/b.MN2", "name = Abyss, with a title far too long to keep\n");
    files.write("missions/c.msn", "name = Pit\ntype = Anarchy only\n");
    files.write("missions/d.msn", "; no name on the first line\nname = Hidden\n");
    files.write("missions/e.txt", "name = Not a mission\n");
    files.write("missions/.msn", "name = Impostor\n");
    // The link leads back to "missions/" itself. Once links are permitted, a search that followed
    // it blindly would go round in circles or list missions twice.
    std::filesystem::create_directory_symlink(".", files.path() / "missions/loop");
    PHYSFS_permitSymbolicLinks(1);

    EXPECT_THAT(titles(false), ElementsAre("Keldran: Iron Vantage", "Abyss, with a title far t", "zinc works"));
    EXPECT_THAT(titles(true), ElementsAre("Keldran: Iron Vantage", "Abyss, with a title far t", "Pit", "zinc works"));
    // Entry 0 is the built-in mission. The path leaves out "missions/" and the extension but keeps
    // the subfolder.
    EXPECT_EQ(build_mission_list(false)[1].path, "deep/er/b");
    EXPECT_FALSE(load_mission_by_name("b")) << "there is no .msn to load it from";
    EXPECT_TRUE(logged("The mission missions/d.msn is left out: its first line does not give its name (name = ...)"));
}

// A mission in a folder of its own has its files beside it. The names it shares with the game's own files, or with
// files in "missions/" itself, are found where they were before.
TEST_F(Missions, LooseFilesAreFoundBesideTheMissionFile)
{
    files.write("missions/pack/Deep.msn", "name = Deep\nbriefing = story\nnum_levels = 2\nfive.rkl\nold.rkl\n");
    for (const char* name : {"missions/pack/FIVE.rkl", "missions/pack/five.end", "missions/pack/story.tex",
                             "missions/old.rkl", "missions/pack/level01.rkl", "missions/five.rkl"})
        files.write(name, "");
    ASSERT_TRUE(load_mission_by_name("deep"));
    EXPECT_EQ(Current_mission->briefing_text_filename, "story.tex");
    EXPECT_EQ(mission_file("story.tex"), "missions/pack/story.tex");
    // The name exists in the pack and in "missions/", and the mission's own folder wins. old.rkl
    // is only in "missions/", so the search goes on to there, and a name found nowhere comes back
    // unchanged.
    EXPECT_EQ(mission_file("five.rkl"), "missions/pack/five.rkl");
    EXPECT_EQ(mission_file("five.end"), "missions/pack/five.end");
    EXPECT_EQ(mission_file("old.rkl"), "missions/old.rkl");
    EXPECT_EQ(mission_file("level01.rkl"), "level01.rkl") << "the game's own comes first";
    EXPECT_EQ(mission_file("gone.rkl"), "gone.rkl");

    ASSERT_TRUE(load_mission_by_name(""));
    // With the built-in mission loaded, the pack's folder no longer takes part in the search.
    EXPECT_EQ(mission_file("five.rkl"), "missions/five.rkl");
}

TEST_F(Missions, TheSizeOfTheMainArchiveChoosesTheBuiltInMission)
{
    // A negative last secret level is the number of secret levels: -3 means three. The size 100
    // matches no special edition and gets the full game. It must stay last, since the checks after
    // the loop look at its secret levels.
    const std::tuple<std::size_t, const char*, const char*, int, const char*> editions[] = {
        {2339773, "Keldran Demo", "level07.skl", 0, "ending.txb"},
        {3370339, "Keldran Demo", "level03.skl", 0, "ending.txb"},
        {4492107, "Vendrallion Korbet", "korbet15.rkl", -1, "endkor.txb"},
        {100, "Keldran: Iron Vantage", "level27.rkl", -3, "endreg.txb"}};
    for (const auto& [size, title, last_level, last_secret, ending] : editions) {
        files.write("keldran.hog", archive_with("filler", size));
        ASSERT_TRUE(load_mission_by_name(""));
        EXPECT_EQ(Current_mission->mission_name, title);
        EXPECT_EQ(Current_mission->level_names.at(Current_mission->last_level - 1), last_level);
        EXPECT_EQ(Current_mission->last_secret_level, last_secret);
        EXPECT_EQ(Current_mission->ending_text_filename, ending);
    }
    EXPECT_THAT(Current_mission->secret_level_table, ElementsAre(10, 21, 24));
    EXPECT_EQ(Current_mission->secret_level_names[2], "levels3.rkl");
}

TEST_F(Missions, AnAddOnBringsItsArchiveAndTakesItAway)
{
    files.write("missions/Mine.HOG", archive_with("story.tex"));
    files.write("finale.txb", "");
    // The extension of story.txt gives way to that of the file in the archive, and the missing
    // "absent" leaves the earlier ending in place. far.rkl hangs off level 3 of a mission with two
    // levels, which ends the list of secrets, so lost.rkl is not counted either.
    ASSERT_TRUE(load("briefing = story.txt\nending=finale\nending = absent\nnum_levels = 2\none.rkl ; the first\n"
                     "two.rkl\nnum_secrets = 3\nhide.rkl,2\nfar.rkl,3\nlost.rkl,1"));
    EXPECT_THAT(Current_mission->level_names, ElementsAre("one.rkl", "two.rkl"));
    EXPECT_EQ(Current_mission->last_secret_level, -1);
    EXPECT_EQ(Current_mission->secret_level_names[0], "hide.rkl");
    EXPECT_EQ(Current_mission->secret_level_table[0], 2);
    EXPECT_EQ(Current_mission->briefing_text_filename, "story.tex");
    EXPECT_EQ(Current_mission->ending_text_filename, "finale.txb");

    // A name that is not found leaves the current mission and its archive alone. A mission that is
    // found but has no levels unloads them, as the next checks show.
    EXPECT_FALSE(load_mission_by_name("unknown"));
    EXPECT_TRUE(PHYSFSX_exists("story.tex"));
    EXPECT_FALSE(load("num_levels = 0\n"));
    EXPECT_FALSE(Current_mission);
    EXPECT_FALSE(PHYSFSX_exists("story.tex"));
}

// It is checked as the main archive is, since PhysFS would read past its end.
TEST_F(Missions, OneWhoseArchiveIsDamagedIsRefusedByNameAndTheOthersStillLoad)
{
    // One byte short is enough: the entry's size now reaches past the end of the archive.
    Bytes cut = archive_with("story.tex");
    cut.pop_back();
    files.write("missions/mine.hog", cut);
    EXPECT_FALSE(load("num_levels = 1\none.rkl\n"));
    EXPECT_FALSE(Current_mission);
    EXPECT_EQ(con_line(CON_LINES_MAX - 1).text.view(), "The archive " + (files.path() / "missions/mine.hog").string() +
                                                           " is damaged: its files run past its end.");
    EXPECT_FALSE(PHYSFSX_exists("story.tex"));

    EXPECT_TRUE(load("num_levels = 1\none.rkl\n", "other"));
    EXPECT_TRUE(load_mission_by_name(""));
}

// A FIFO would hold the game in the open, and a device never ends.
TEST_F(Missions, OneWhoseArchiveIsNoFileOfBytesIsRefusedByName)
{
    // Without this PhysFS would pass over the link to the device, and the second case would not
    // reach the check.
    PHYSFS_permitSymbolicLinks(1);
    const std::filesystem::path archive = files.path() / "missions/mine.hog";
    std::filesystem::create_directory(files.path() / "missions");
    for (const auto& make : {std::function<void()>([&] { ASSERT_EQ(mkfifo(archive.c_str(), 0600), 0); }),
                             std::function<void()>([&] { std::filesystem::create_symlink("/dev/zero", archive); })}) {
        make();
        EXPECT_FALSE(load("num_levels = 1\none.rkl\n"));
        EXPECT_FALSE(Current_mission);
        EXPECT_EQ(con_line(CON_LINES_MAX - 2).text.view(), "Cannot read missions/mine.hog: not a regular file");
        EXPECT_EQ(con_line(CON_LINES_MAX - 1).text.view(), "The archive " + archive.string() + " cannot be read.");
        // Both cases use the same path, so the first must clear it for the second.
        std::filesystem::remove(archive);
    }
}

TEST_F(Missions, HostileCountsAndNamesAreBounded)
{
    std::string many = "num_levels = 200\n";
    for (int i = 0; i < 200; ++i)
        many += "l.rkl\n";
    ASSERT_TRUE(load(many));
    EXPECT_EQ(Current_mission->last_level, 127);
    EXPECT_EQ(Current_mission->briefing_text_filename, "mine.txb");

    // Later counts replace earlier ones: num_secrets=-1 drops the two secrets, and num_levels=3
    // starts the level list again. The name of 13 characters ends that list, so y is not taken
    // after it.
    ASSERT_TRUE(load(many + "num_secrets=2\na,1\nb,1\nnum_secrets=-1\nnum_levels=3\nx\nthirteen.char\ny\n"));
    EXPECT_THAT(Current_mission->level_names, ElementsAre("x"));
    EXPECT_EQ(Current_mission->last_secret_level, 0);
    EXPECT_FALSE(load("num_levels = -5\nx\n"));

    files.write("twelve_chars.tex", "");
    // With its extension the briefing's name has 16 characters, so it is left empty although the
    // file exists. The level name is short enough, but PhysFS refuses paths with ".." in them, so
    // it reaches no file.
    ASSERT_TRUE(load("briefing=twelve_chars\nnum_levels=1\n../mine.msn", "twelve_chars"));
    EXPECT_EQ(Current_mission->briefing_text_filename, "");
    EXPECT_FALSE(PHYSFSX_exists(Current_mission->level_names[0]));
}

TEST_F(Missions, NoneLoadsWithoutTheMainArchive)
{
    std::filesystem::remove(files.path() / "keldran.hog");
    EXPECT_EQ(fatal_message([&] { load("num_levels=1\nx\n"); }), "Error: keldran.hog not available!\n");
}

} // namespace
