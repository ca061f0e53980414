/*
 * Checks file access through PhysFS on real files in a temporary folder: lookup in any case,
 * archives mounted over the game's files, reading by lines and numbers, and replacing files when
 * the disk is full. Each test builds its own TempFileTree, mounts what it needs and mostly reads
 * back through contents. Where a file or an archive is refused, the newest console line, at
 * CON_LINES_MAX - 1, must say why. Tests that mount add-on archives remove them again before the
 * folder goes.
 */
#include "engine/util/files.h"

#include "datagen/formats/hog_writer.h"
#include "engine/util/log.h"
#include "engine/util/search_path.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using testing::ElementsAre;

// A file that cannot be read gives "(missing)", which keeps it apart from an empty one.
std::string contents(std::string_view name)
{
    const std::optional<Bytes> bytes = read_whole_file(name);
    return bytes ? std::string(text_of(*bytes)) : "(missing)";
}

Bytes archive_with(const std::string& name, std::string_view text)
{
    const datagen::ArchiveFile file{name, Bytes(text.begin(), text.end())};
    return datagen::write_hog({&file, 1});
}

TEST(Files, AreFoundInAnyCaseInArchivesAndDirectories)
{
    const TempFileTree tree;
    using namespace std::string_view_literals;
    // The layout is the signature "DHF", a name padded with zeros to 13 bytes, a little-endian
    // length of four bytes and the data: 3 + 13 + 4 + 4 = 24 bytes. The sv suffix is needed, since
    // a plain C string would end at the first zero.
    constexpr auto ARCHIVE = "DHFLevel.RKL\0\0\0\0\4\0\0\0mine"sv;
    EXPECT_EQ(text_of(archive_with("Level.RKL", "mine")), ARCHIVE);
    tree.write("Main.HOG", ARCHIVE);
    tree.write("Data/Briefing.TEX", "words");

    ASSERT_TRUE(PHYSFSX_checkSupportedArchiveTypes());
    ASSERT_TRUE(PHYSFSX_addRelToSearchPath("main.hog", true));
    EXPECT_EQ(contents("level.rkl"), "mine");
    EXPECT_EQ(contents("\1LEVEL.rkl"), "mine");
    EXPECT_EQ(contents("/data/briefing.tex"), "words");
    // A directory has no bytes to read, so it counts as missing here.
    EXPECT_EQ(contents("data"), "(missing)");
    EXPECT_EQ(PHYSFSX_fsize("level.rkl"), 4);
    // With false the case must match, and the entry is spelled Level.RKL.
    EXPECT_FALSE(PHYSFSX_exists("level.rkl", false));

    std::string no_file = "data/none";
    std::string no_directory = "none/briefing.tex";
    // The two results tell how far the search got: data exists but holds no such file, while none
    // is not there at all.
    EXPECT_EQ(PHYSFSEXT_locateCorrectCase(no_file), CASE_NO_FILE);
    EXPECT_EQ(PHYSFSEXT_locateCorrectCase(no_directory), CASE_NO_DIRECTORY);

    ASSERT_TRUE(PHYSFSX_removeRelFromSearchPath("MAIN.hog"));
    EXPECT_EQ(PHYSFSX_fsize("level.rkl"), -1);
}

TEST(Files, AddOnArchivesOverrideTheGameUntilRemoved)
{
    const TempFileTree tree;
    tree.write("title.txt", "plain");
    tree.write("extra.QVA", archive_with("title.txt", "add-on"));
    tree.write("demos/pack.qva", archive_with("best.dem", "demo"));

    PHYSFSX_addArchiveContent();
    EXPECT_EQ(contents("title.txt"), "add-on");
    // An archive found in demos is mounted at demos, so its entry appears under that folder and
    // not at the top.
    EXPECT_EQ(contents("demos/best.dem"), "demo");
    EXPECT_FALSE(PHYSFSX_isNewPath((tree.path() / "extra.QVA").string()));

    constexpr std::array<std::string_view, 2> EXTENSIONS = {".txt", ".qva"};
    // title.txt is in the folder and in the archive but is listed once. The search below keeps to
    // what comes from the folder itself, and there title.txt drops out, because the archive's copy
    // hides the plain one.
    EXPECT_THAT(PHYSFSX_findFiles("", EXTENSIONS), ElementsAre("extra.QVA", "title.txt"));
    EXPECT_THAT(PHYSFSX_findabsoluteFiles("", tree.path().string(), EXTENSIONS), ElementsAre("extra.QVA"));

    PHYSFSX_removeArchiveContent();
    EXPECT_EQ(contents("title.txt"), "plain");
    EXPECT_EQ(contents("demos/best.dem"), "(missing)");
}

TEST(Files, ADamagedAddOnArchiveIsLeftOutAndNamed)
{
    const TempFileTree tree;
    tree.write("title.txt", "plain");
    const Bytes whole = archive_with("title.txt", "add-on");
    // The entry claims 6 bytes of data, and one of them is cut off.
    tree.write("cut.qva", Bytes(whole.begin(), whole.end() - 1));
    tree.write("demos/pack.qva", archive_with("best.dem", "demo"));

    PHYSFSX_addArchiveContent();
    EXPECT_EQ(contents("title.txt"), "plain");
    EXPECT_EQ(contents("demos/best.dem"), "demo");
    EXPECT_TRUE(PHYSFSX_isNewPath((tree.path() / "cut.qva").string()));
    EXPECT_EQ(con_line(CON_LINES_MAX - 1).text.view(),
              "The archive " + (tree.path() / "cut.qva").string() + " is damaged: its files run past its end.");
    PHYSFSX_removeArchiveContent();
}

TEST(Files, LinesEndInAnyOfThreeWays)
{
    const TempFileTree tree;
    const std::string long_line(1000, 'x');
    tree.write("text", "a\nb\r\nc\r" + long_line + "\nabcdef\nlast");
    const File file = PHYSFSX_openReadBuffered("text");
    std::string line;
    for (const std::string& expected : string_array{"a", "b", "c", long_line}) {
        // The size leaves room for the longest line and more, so here each call must stop at a
        // line's end.
        EXPECT_TRUE(PHYSFSX_fgets(line, long_line.size() + 2, file));
        EXPECT_EQ(line, expected);
    }

    // A size of 6 allows five characters per call, so "abcdef" comes in two pieces. The result is
    // false once the file has ended, even when a last line without an ending was still read.
    for (const auto& [expected, complete] : {std::pair{"abcde", true}, {"f", true}, {"last", false}, {"", false}}) {
        EXPECT_EQ(PHYSFSX_fgets(line, 6, file), complete);
        EXPECT_EQ(line, expected);
    }
}

// A FIFO would hold the game in the open for good, and a device never ends; the log names what was refused.
TEST(Files, OnlyAFileOfBytesIsOpenedForReading)
{
    const TempFileTree tree;
    tree.write("plain", "bytes");
    tree.write("pack/a.qva", archive_with("inside", "archived"));
    ASSERT_EQ(mkfifo((tree.path() / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((tree.path() / "fifo.qva").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", tree.path() / "zeros");
    std::filesystem::create_symlink("fifo", tree.path() / "to_fifo");
    std::filesystem::create_symlink("plain", tree.path() / "to_plain");
    std::filesystem::create_symlink("pack/a.qva", tree.path() / "b.qva");
    std::filesystem::create_directory(tree.path() / "folder");
    // PhysFS does not follow symbolic links by default. Without this the links would be missing
    // for that reason, and the checks would not reach the test for a regular file.
    PHYSFS_permitSymbolicLinks(1);

    for (const char* name : {"fifo", "zeros", "to_fifo", "folder"}) {
        EXPECT_EQ(contents(name), "(missing)") << name;
        EXPECT_FALSE(PHYSFSX_openReadBuffered(name)) << name;
        EXPECT_EQ(con_line(CON_LINES_MAX - 1).text.view(), "Cannot read " + std::string(name) + ": not a regular file")
            << name;
    }
    EXPECT_EQ(contents("TO_PLAIN"), "bytes");
    PHYSFSX_addArchiveContent(); // the FIFO is left out, and the linked archive mounted
    EXPECT_EQ(contents("inside"), "archived");
    PHYSFSX_removeArchiveContent();
}

// Each reader of lines goes no further than the file's length: a device claims none, and would never end.
TEST(Files, LinesEndWhereTheFileSaysItEnds)
{
    const TempFileTree tree;
    std::filesystem::create_symlink("/dev/zero", tree.path() / "zeros");
    PHYSFS_permitSymbolicLinks(1);
    // Opened with PhysFS directly, because PHYSFSX_openReadBuffered refuses a device and the line
    // reader would never be tried.
    const File file(PHYSFS_openRead("zeros"));
    ASSERT_TRUE(file);
    std::string line;
    EXPECT_FALSE(PHYSFSX_fgets(line, 6, file));
    EXPECT_EQ(line, "");
}

// Each entry must lie whole within the archive. PhysFS would take a damaged length as it stands, and read past the end
// or, with a length that wraps its count round, the entries before.
TEST(Files, AnArchiveIsMountedOnlyWhenItsEntriesLieWithinIt)
{
    const Bytes whole = archive_with("level.rkl", "mine");
    Bytes wrapping = whole;
    // The length fills bytes 16 to 19, lowest first, so this turns 4 into 0xFF000004.
    wrapping[3 + 13 + 3] = 0xFF; // the length's highest byte
    struct Case {
        const char* what;
        Bytes archive;
        ArchiveMount result;
    };
    const Case cases[] = {
        {"whole", whole, ArchiveMount::mounted},
        {"cut in the data", Bytes(whole.begin(), whole.end() - 1), ArchiveMount::damaged},
        {"cut in the name", Bytes(whole.begin(), whole.begin() + 10), ArchiveMount::damaged},
        {"with a length that wraps", wrapping, ArchiveMount::damaged},
        {"of another kind", Bytes{0x50, 0x4B, 3, 4}, ArchiveMount::damaged},
    };
    for (const Case& c : cases) {
        const TempFileTree tree;
        tree.write("Main.hog", c.archive);
        std::string path;
        // The path comes back in the spelling found on disk, for a damaged archive too, so that a
        // message can name it.
        EXPECT_EQ(mount_checked_archive("main.hog", path, true), c.result) << c.what;
        EXPECT_EQ(path, (tree.path() / "Main.hog").string()) << c.what;
        EXPECT_EQ(contents("level.rkl"), c.result == ArchiveMount::mounted ? "mine" : "(missing)") << c.what;
    }
    const TempFileTree empty;
    std::string path;
    EXPECT_EQ(mount_checked_archive("main.hog", path, true), ArchiveMount::missing);

    // One that is there but holds no bytes to check is named, and not taken for one that is missing.
    ASSERT_EQ(mkfifo((empty.path() / "Main.hog").c_str(), 0600), 0);
    EXPECT_EQ(mount_checked_archive("main.hog", path, true), ArchiveMount::unreadable);
    EXPECT_EQ(path, (empty.path() / "Main.hog").string());
    EXPECT_EQ(con_line(CON_LINES_MAX - 1).text.view(), "Cannot read Main.hog: not a regular file");
}

TEST(Files, AnEntryThatCannotBeReadNamesItsArchiveInTheLog)
{
    const TempFileTree tree;
    const Bytes whole = archive_with("level.rkl", "mine");
    tree.write("cut.hog", Bytes(whole.begin(), whole.end() - 1));
    // This call mounts the cut archive without checking its entries, unlike mount_checked_archive,
    // so the damage shows only when the entry is read.
    ASSERT_TRUE(PHYSFSX_addRelToSearchPath("cut.hog", true));
    EXPECT_EQ(contents("LEVEL.RKL"), "(missing)");
    EXPECT_THAT(con_line(CON_LINES_MAX - 1).text.view(),
                testing::StartsWith("Cannot read level.rkl from " + (tree.path() / "cut.hog").string()));
}

TEST(Files, AShortReadEndsTheProgramWithItsMessage)
{
    const TempFileTree tree;
    tree.write("numbers", Bytes{0xFE, 0xFF, 0xFF, 0xFF, 7});
    const File file = PHYSFSX_openReadBuffered("numbers");
    // The four bytes FE FF FF FF make -2, which leaves a single byte for the two-byte read below.
    EXPECT_EQ(PHYSFSX_readInt(file), -2);

    // EXPECT_EXIT runs its statement in a child process and matches what that writes to stderr, so
    // the message has to go there.
    error_init([](const char* text) { std::fputs(text, stderr); });
    EXPECT_EXIT(PHYSFSX_readShort(file), testing::ExitedWithCode(1),
                R"(^Error: Error reading short in PHYSFSX_readShort\(\)$)");
    throw_on_fatal_error();
}

TEST(Files, RenamingNeverOverwritesOrActsOnACutPath)
{
    const TempFileTree tree;
    tree.write("a", "first");
    tree.write("b", "second");
    EXPECT_FALSE(PHYSFSX_rename("a", "b"));
    // This name makes the path too long. It has to be refused whole, since a shortened path would
    // name another file.
    EXPECT_FALSE(PHYSFSX_rename("a", std::string(250, 'x')));
    EXPECT_TRUE(PHYSFSX_rename("a", "/c"));
    EXPECT_THAT(list_directory(""), ElementsAre("b", "c"));
    EXPECT_EQ(contents("b"), "second");
}

TEST(Files, AReplacementThatFailsLeavesTheOldFileWhole)
{
    const TempFileTree tree;
    ASSERT_TRUE(replace_file("save", bytes_of("older")));
    // The second call replaces an existing file, which shows that the failures below are not due
    // to save being there.
    ASSERT_TRUE(replace_file("save", bytes_of("old")));
    {
        // The limit holds only within this block. The 200 bytes do not fit into 100, and the old
        // contents must survive.
        const FullDisk full(100);
        EXPECT_FALSE(replace_file("save", Bytes(200)));
    }
    EXPECT_FALSE(replace_file("none/save", Bytes(200)));
    EXPECT_EQ(contents("save"), "old");
    // The failed attempts must not leave a partly written file beside the old one.
    EXPECT_THAT(list_directory(""), ElementsAre("save"));
}

TEST(Files, ClosingReportsABufferThatDidNotReachTheDisk)
{
    const TempFileTree tree;
    const FullDisk full(100);
    // 100 bytes just fit and 101 do not. Both writes succeed, because the bytes go into the buffer
    // first, so a caller learns of the full disk only from the result of close_file.
    for (const std::size_t size : {100, 101}) {
        File file = PHYSFSX_openWriteBuffered("demo");
        EXPECT_TRUE(write_bytes(file, Bytes(size)));
        EXPECT_EQ(close_file(std::move(file)), size == 100);
    }
}

} // namespace
