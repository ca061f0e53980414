/*
 * Checks loading the game's text table from a plain or a scrambled file, and the decoding itself.
 * The tests write a table into a temporary folder, call load_text() and read entries by number
 * with game_text(). Entries such as "t330" contain their own number, so a shift by one line shows
 * at once.
 */
#include "game/assets/text.h"

#include "datagen/formats/text_writer.h"
#include "engine/util/args.h"
#include "support/fatal_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> numbered_entries(int count)
{
    std::vector<std::string> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries.push_back("t" + std::to_string(i));
    return entries;
}

TEST(Text, APlainFileGivesItsWholeLinesAndDefaultsGiveTheRest)
{
    const TempFileTree files;
    // 514 entries are the fewest that are accepted. The tail "unfinished" has no line break and
    // does not count, so entry 514 is the default "done".
    std::vector<std::string> entries = numbered_entries(514);
    // A backslash followed by n and a real line break must both survive, each as what it was.
    entries[0] = "A\\nB\n\tC";
    entries[1] = "crlf\r";
    entries[116] = "SpreadFire";
    files.write("keldran.tex", datagen::write_text_table(entries) + "unfinished");
    load_text();

    EXPECT_EQ(game_text(0), entries[0]);
    EXPECT_STREQ(game_text(1), "crlf");
    // Entries 116 and 330 are adjusted after reading: one is replaced, the other extended.
    EXPECT_STREQ(game_text(116), "SPREAD");
    EXPECT_STREQ(game_text(330), "t330\n<Ctrl-C> converts format\nIntel <-> PowerPC");
    EXPECT_STREQ(game_text(513), "t513");
    EXPECT_STREQ(game_text(514), "done");
    EXPECT_STREQ(game_text(614), "Macro");
}

TEST(Text, AMissingNamedFileFallsBackToTheScrambledOne)
{
    const TempFileTree files;
    // The empty plain file would be fatal if it were tried, so loading proves that it was passed
    // over.
    files.write("keldran.tex", "");
    files.write("keldran.txb", datagen::scramble_text(datagen::write_text_table(numbered_entries(700))));
    GameArg.text = "other.tex";
    load_text();
    // Reset before the check, so that the name does not leak into later tests.
    GameArg = {};
    EXPECT_STREQ(game_text(620), "t620");
}

TEST(Text, FaultsAreFatal)
{
    const TempFileTree files;
    EXPECT_EQ(fatal_message(load_text), "Error: Cannot open file KELDRAN.TEX or KELDRAN.TXB");
    files.write("keldran.tex", "fine\nnot \\quite\n");
    EXPECT_EQ(fatal_message(load_text), "Error: Unsupported key sequence <\\q> on line 2 of file <keldran.tex>");
    files.write("keldran.tex", datagen::write_text_table(numbered_entries(513)));
    EXPECT_EQ(fatal_message(load_text),
              "Error: Not enough strings in text file - expecting 621 (or at least 514), found 514");
}

TEST(Text, ScramblingKeepsTheLinesOfPrintableText)
{
    // 0xC1 rotates to 0x83, which the key makes 0xE8, which rotates to 0xD1.
    std::string known = "\xC1\n";
    decode_text(known);
    EXPECT_EQ(known, "\xD1\n");

    std::string printable = "\t";
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    std::string line(text_of(datagen::scramble_text(printable)));
    // Scrambled text is split into lines before it is decoded, so no printable character may turn
    // into a zero or a line break.
    EXPECT_EQ(line.find_first_of(std::string_view("\0\r\n", 3)), std::string::npos);
    decode_text_line(line);
    EXPECT_EQ(line, printable);
}

} // namespace
