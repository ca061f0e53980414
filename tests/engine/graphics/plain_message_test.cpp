/*
 * Checks the layout and the letter shapes of the plain message box. The layout function turns a
 * caption, a text and a screen size into wrapped lines, a scale and a box, and the tests look for
 * lost letters and for parts beyond the screen. The letter shapes are read one pixel at a time.
 */
#include "engine/graphics/plain_letters.h"
#include "engine/graphics/plain_message.h"

#include <gmock/gmock.h>

#include <iterator>
#include <set>

using testing::ElementsAre;

namespace {

// The longest message there can be, with the caption of an error.
const std::string CAPTION = "Sorry, a critical error has occurred.";
// The two blanks part the row of x into words of 40, 89 and 69 letters, so some words may have to
// be broken in the middle.
const std::string LONG_TEXT =
    "Error: " + std::string(200, 'x').replace(40, 1, " ").replace(130, 1, " ") + " and then some words that wrap";

// The letters in order, without the blanks between them.
std::string letters_of(const std::vector<std::string>& lines)
{
    // Wrapping swaps blanks for line ends, so only the other characters can be compared before and
    // after.
    std::string letters;
    for (const std::string& line : lines)
        std::ranges::copy_if(line, std::back_inserter(letters), [](char c) { return c != ' '; });
    return letters;
}

TEST(PlainMessage, FitsAndGrowsWithTheScreen)
{
    struct Case {
        int w, h, scale;
    };
    // 2560 x 1080 has the same scale as 1920 x 1080: extra width alone does not enlarge the
    // letters.
    for (const Case& c : {Case{320, 200, 1}, Case{640, 480, 2}, Case{800, 600, 2}, Case{1920, 1080, 5},
                          Case{3840, 2160, 10}, Case{2560, 1080, 5}}) {
        const PlainMessageLayout layout = plain_message_layout(CAPTION, LONG_TEXT, c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(layout.scale, c.scale);
        EXPECT_GE(layout.columns, 40);
        EXPECT_GE(layout.box_left, 0);
        EXPECT_GE(layout.box_top, 0);
        EXPECT_LE(layout.box_left + layout.box_width, c.w);
        EXPECT_LE(layout.box_top + layout.box_height, c.h);
        for (const std::string& line : layout.lines)
            EXPECT_LE(static_cast<int>(line.size()) * layout.cell_width, layout.box_width);
        EXPECT_EQ(layout.lines.at(0), CAPTION);
        EXPECT_EQ(layout.lines.at(1), "");
        // The first two lines are the caption and the blank line below it.
        EXPECT_EQ(letters_of({layout.lines.begin() + 2, layout.lines.end()}), letters_of({LONG_TEXT}));
    }
}

TEST(PlainMessage, KeepsTheTextsOwnLinesAndBreaksOnlyWhatCannotFit)
{
    // The line end after "three" closes that line and adds no empty one.
    const PlainMessageLayout layout = plain_message_layout("Attention!", "one two\n\nthree\n", 320, 200);
    EXPECT_THAT(layout.lines, ElementsAre("Attention!", "", "one two", "", "three"));
    EXPECT_THAT(plain_message_layout("", "\tfour\tfive", 320, 200).lines, ElementsAre("", "four five"))
        << "a tab parts words as a blank does";

    const int columns = plain_message_layout("", "", 320, 200).columns;
    // Three letters too long for a line. The word still starts on a line of its own, not behind
    // the "a", and leaves "www" for the next.
    const std::string word(columns + 3, 'w');
    EXPECT_THAT(plain_message_layout("", "a " + word, 320, 200).lines,
                ElementsAre("", "a", word.substr(0, columns), "www"));
}

TEST(PlainLetters, EveryPrintableCharacterLooksDifferent)
{
    std::set<std::vector<bool>> looks;
    for (char c = ' '; c <= '~'; ++c) {
        std::vector<bool> pixels;
        for (int y = 0; y < PLAIN_LETTER_HEIGHT; ++y) {
            for (int x = 0; x < PLAIN_LETTER_WIDTH; ++x)
                pixels.push_back(plain_letter_ink(c, x, y));
        }
        EXPECT_EQ(std::ranges::count(pixels, true) == 0, c == ' ') << c;
        // The set refuses a pattern it already holds, which means two characters share a look.
        EXPECT_TRUE(looks.insert(pixels).second) << c << " looks like another";
    }
    EXPECT_EQ(plain_letter_ink('\t', 1, 0), plain_letter_ink('?', 1, 0));
    // Where char is signed this value is negative, and it too must get the question mark.
    EXPECT_EQ(plain_letter_ink('\xE9', 1, 0), plain_letter_ink('?', 1, 0));
}

} // namespace
