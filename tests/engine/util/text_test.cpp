/*
 * Pins down the edge cases of the string helpers, the fixed-size string, the checked formatter and
 * the hash table. The cases are independent of each other, and each builds its own data. Several
 * helpers change their argument in place, which is why the tests pass named variables and look at
 * them afterwards.
 */
#include "engine/util/hash.h"
#include "engine/util/strutil.h"
#include "engine/util/text_format.h"

#include "support/fatal_error.h"

#include <gtest/gtest.h>

TEST(Strings, CompareWithoutRegardToCase)
{
    EXPECT_EQ(d_stricmp("abc", "ABC"), 0);
    EXPECT_EQ(d_stricmp("abd", "ABC"), 1);
    EXPECT_EQ(d_stricmp("ab", "abc"), -1);
    // The underscore lies between the upper and the lower case letters (5F against 41 and 61), so
    // this result shows that letters are compared in upper case.
    EXPECT_EQ(d_stricmp("_", "a"), 1);
    // Bytes count as unsigned: as a signed char, E9 would be negative and sort before "z".
    EXPECT_EQ(d_stricmp("\xE9", "z"), 1);
    EXPECT_EQ(d_strnicmp("level1", "LEVEL2", 5), 0);
}

TEST(Strings, OnlyShortBareNamesGainAnExtension)
{
    // The last dot counts, and the new extension may come with or without its own.
    EXPECT_EQ(change_filename_extension("my.demo.dem", "ppc"), "my.demo.ppc");
    EXPECT_EQ(change_filename_extension("tmpdemo1", ".dem"), "tmpdemo1.dem");
    // Without a dot, eight characters still gain an extension, but these nine do not.
    EXPECT_EQ(change_filename_extension("longdemos", "dem"), "longdemos");
}

TEST(Strings, SplitAtTheFirstSeparator)
{
    // Each call takes a word and its separator off the front of the rest. A leading separator
    // gives an empty word, and so does a rest that is used up.
    std::string_view rest = "=key=value";
    for (const char* word : {"", "key", "value", ""})
        EXPECT_EQ(splitword(rest, '='), word);
}

TEST(Strings, TidyingSortsAndMergesBehindTheOffset)
{
    // Entry 0 lies before the offset, so it neither moves nor merges with the later "zz". Of
    // "beta" and "BETA" the first spelling stays.
    string_array list = {"zz", "beta", "Alpha", "BETA", "zz"};
    string_array_tidy(list, 1);
    EXPECT_EQ(list, (string_array{"zz", "Alpha", "beta", "zz"}));
}

TEST(FixedString, CutsWhatDoesNotFit)
{
    FixedString<8> name = "abcdef";
    name.append("ghijk");
    EXPECT_EQ(name, "abcdefgh");
    // The source is a view into the string's own buffer, so the assignment has to cope with
    // overlap.
    name = name.view().substr(2, 3);
    EXPECT_EQ(name, "cde");
    EXPECT_EQ(FixedString<4>::format("%d", 1234567), "1234");
}

TEST(TextFormat, FillsTheExpectedConversions)
{
    EXPECT_STREQ(format_text("%s has %02d, %i%%", "Ada", 7, 50).c_str(), "Ada has 07, 50%");
    EXPECT_STREQ(format_text("[%-4.2s]", "abc").c_str(), "[ab  ]");
    EXPECT_STREQ(format_text("no use for it", 7).c_str(), "no use for it");
}

TEST(TextFormat, ShowsAnyOtherTextAsItStands)
{
    // The only argument is an int. A conversion that doesn't fit it, or that the formatter doesn't
    // support, leaves the whole text unformatted.
    for (const char* text : {"%s", "%d %d", "%n", "%ld", "%*d", "%1$d", "%99999d", "100%", "%f"})
        EXPECT_STREQ(format_text(text, 7).c_str(), text);
}

TEST(Hashtable, KeepsTheFirstValueOfANameInAnyCase)
{
    hashtable table;
    hashtable_init(table, 3);
    std::string name = "Door#1";
    std::string same = "DOOR#1";
    std::string other = "door#2";
    // Inserting puts the key itself into lower case, so it needs a string that can be changed.
    hashtable_insert(table, name, 5);
    hashtable_insert(table, same, 6);
    EXPECT_EQ(name, "door#1");
    EXPECT_EQ(hashtable_search(table, same), 5);
    EXPECT_EQ(hashtable_search(table, other), -1);
}

TEST(Hashtable, FillsToItsLastSlotAndNoFurther)
{
    hashtable table;
    EXPECT_EQ(fatal_message([&] { hashtable_init(table, 2049); }), "Error: Hashtable has size of 0");
    // A request for 1800 gets 2048 slots, all of which can be filled.
    hashtable_init(table, 1800);
    for (int i = 0; i < 2048; ++i) {
        std::string name = std::to_string(i);
        hashtable_insert(table, name, i);
        ASSERT_EQ(hashtable_search(table, name), i);
    }
    std::string extra = "extra";
    // With every slot taken, the search can't rely on an empty one to stop it.
    EXPECT_EQ(hashtable_search(table, extra), -1);
    EXPECT_EQ(fatal_message([&] { hashtable_insert(table, extra, 0); }), "Error: Out of hash slots\n");
}
