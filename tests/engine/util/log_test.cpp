/*
 * Follows messages through the log to standard output, the ring of recent lines and gamelog.txt.
 * Tests that read the file call con_init in a temporary folder of their own, so that they see only
 * their own text. The ring outlives a single test, so the others look only at lines they have just
 * written.
 */
#include "engine/util/log.h"

#include "engine/util/args.h"
#include "engine/util/error.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

namespace {

// Index 0 is the oldest line kept, so the latest sits at the far end.
constexpr int NEWEST = CON_LINES_MAX - 1;

TEST(Log, AcceptedMessagesReachRingOutputAndFileWithoutFontCodes)
{
    const TempFileTree tree;
    GameArg.safelog = true;
    con_init();

    testing::internal::CaptureStdout();
    // Codes 1 and 2 take the following byte with them and 3 stands alone, so "\1xH\3i\2y" leaves
    // "Hi". Here the code ends the message and has no byte to take.
    con_printf(CON_NORMAL, "open\1");
    con_printf(CON_URGENT, "\1xH\3i\2y %d%%\n", 5);
    con_printf(CON_VERBOSE, "dropped\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "openHi 5%\n");
    EXPECT_EQ(con_line(NEWEST).text, "Hi 5%");
    EXPECT_EQ(con_line(NEWEST).priority, CON_URGENT);
    EXPECT_THAT(tree.read_text("gamelog.txt"), testing::MatchesRegex("[0-9:]{8} open[0-9:]{8} Hi 5%\r\n"));
}

TEST(Log, ALongMessageIsWrittenWholeAndNeverAsAFormat)
{
    const TempFileTree tree;
    con_init();
    const std::string message = std::string(2000, 'x') + "%s%n";
    con_printf(CON_NORMAL, "%s\n", message.c_str());
    con_close();
    EXPECT_THAT(tree.read_text("gamelog.txt"), testing::EndsWith(" " + message + "\r\n"));
}

TEST(Log, TheFileIsUtf8WhateverTheMessagesHold)
{
    struct Case {
        std::string_view message;
        std::string_view written;
    };
    // Bytes that don't form valid UTF-8 are each written as the character of the same number: FC
    // becomes U+00FC. The last case has a lead byte without its successor, a sequence cut short,
    // an overlong form and a surrogate.
    constexpr Case CASES[] = {
        {"Hallo gr\xFC\xDF"
         "e",
         "Hallo gr\u00FC\u00DF"
         "e"},                                                          // bytes as a keyboard types them
        {"\u00FCber \u20AC \U0001F680", "\u00FCber \u20AC \U0001F680"}, // UTF-8 stays as it is
        {"\xC3(\xE2\x82 \xC0\xAF \xED\xA0\x80", "\u00C3(\u00E2\u0082 \u00C0\u00AF \u00ED\u00A0\u0080"},
    };
    for (const auto& [message, written] : CASES) {
        const TempFileTree tree;
        con_init();
        con_printf(CON_NORMAL, "%s\n", std::string(message).c_str());
        con_close();
        EXPECT_THAT(tree.read_text("gamelog.txt"), testing::EndsWith(" " + std::string(written) + "\r\n")) << message;
    }
}

TEST(Log, TheRingKeepsTheLatestLines)
{
    // One line more than fits: "1" drops out, and "129" as the latest means a ring of 128.
    for (int i = 1; i <= CON_LINES_MAX + 1; ++i)
        con_printf(CON_NORMAL, "%d\n", i);
    EXPECT_EQ(con_line(0).text, "2");
    EXPECT_EQ(con_line(NEWEST).text, "129");
}

TEST(Log, WarningsGoThereCutToSizeUnlessSwitchedOff)
{
    // The prefix takes 9 characters, so 246 of the 300 remain in a line of 255.
    Warning("%s", std::string(300, 'x').c_str());
    set_warn_func(nullptr);
    Warning("unseen");
    EXPECT_EQ(con_line(NEWEST).text.view(), "Warning: " + std::string(246, 'x'));
}

} // namespace
