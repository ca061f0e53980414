/*
 * Checks the chat line of a netgame from both ends: what the typed keys send and show here, and
 * which lines arriving from another player are displayed. The same line carries the slash
 * commands, which act on the game instead of being sent as talk when they are recognised. Players
 * are the host and three clients, and the second argument of start makes this machine one of the
 * clients. Sent messages and HUD lines pile up until they are taken, so tests take them between
 * steps to look at one step alone.
 */
#include "game/net/packet.h"
#include "game/state/chat.h"
#include "game/world/mine/reactor.h"
#include "multi_fixture.h"

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

namespace {

class Chat : public MultiTest {
protected:
    void say(std::string_view line)
    {
        game.input.press(KEY_F8).type(line).press(KEY_ENTER);
        game.run_script();
    }

    // Two bytes, the message type and the sender, come before the text, which fills up to 35
    // bytes.
    std::vector<std::string> take_lines()
    {
        std::vector<std::string> lines;
        for (const Bytes& message : take_sent(MULTI_MESSAGE))
            lines.emplace_back(ByteReader(ByteView(message).subspan(2)).text(35));
        return lines;
    }

    // Builds the message as Bob's machine would send it: type 05, player 2, then the text from the
    // third byte on. Older HUD lines are thrown away first, so the result is due to this line
    // alone.
    static std::vector<std::string> shown_for(std::string_view line)
    {
        Bytes message = padded("05 02");
        std::ranges::copy(line, message.begin() + 2);
        take_hud_messages();
        receive(BOB, message);
        return take_hud_messages();
    }
};

} // namespace

TEST_F(Chat, TypingIsAnnouncedAndAnAddressedLineNamesItsRecipients)
{
    start(NETGAME_ANARCHY);
    game.input.press(KEY_F8).type("ANN: hix").press(KEY_BSPC).press(KEY_ENTER);
    game.run_script();
    // The first two messages say that typing has begun and ended. The last is the text itself, in
    // which the x has been deleted. ANN is matched as the beginning of a name in either case, so
    // both ann and Annika are named.
    EXPECT_THAT(take_sent(), ElementsAre(hex("26 00 01"), hex("26 00 00"), padded("05 00 41 4e 4e 3a 20 68 69")));
    EXPECT_THAT(take_hud_messages(), ElementsAre("Sending 'ANN: hi'", "Message sent to ann, Annika."));

    say("zed: hi");
    EXPECT_THAT(take_hud_messages(), Contains("Message sent to nobody."));
    take_sent();

    game.input.press(KEY_F8).type("never mind").press(KEY_ESC);
    game.run_script();
    EXPECT_THAT(take_lines(), IsEmpty());
    EXPECT_FALSE(multi_sending_message[HOST]);
}

// As every text field does, the chat line leaves out the letters that its font cannot draw.
TEST_F(Chat, ALineLeavesOutWhatTheFontCannotDraw)
{
    start(NETGAME_ANARCHY);
    take_sent();
    // The literal is split because a hex escape takes in every hex digit that follows, and the e
    // would become part of it.
    say("Hallo gr\xFC\xDF"
        "e");
    EXPECT_THAT(take_lines(), ElementsAre("Hallo gre"));
}

TEST_F(Chat, ALineIsShownOnlyToThoseWhomItNames)
{
    start(NETGAME_TEAM_ANARCHY, ANN);
    // This machine is ann's. The part before the colon may shorten a name or a team, or be a
    // number, but "anni" is already too long for ann.
    for (const char* line : {"go", "A: go", "1: go", "bl: go"})
        EXPECT_THAT(shown_for(line), ElementsAre(EndsWith(" go"))) << line;
    for (const char* line : {"anni: go", "2: go", "red: go"})
        EXPECT_THAT(shown_for(line), IsEmpty()) << line;
    // The percent signs must come out as typed, not be taken as a format.
    EXPECT_THAT(shown_for("everybody: %s%n"), ElementsAre(EndsWith(" everybody: %s%n")));
    // All 35 bytes are filled, and one is lost to the terminator, leaving 34 letters.
    EXPECT_THAT(shown_for(std::string(35, 'x')), ElementsAre(EndsWith(" " + std::string(34, 'x'))));
}

TEST_F(Chat, ALongLineBreaksAtABlankAndKeepsItsAddressee)
{
    start(NETGAME_ANARCHY);
    // The whole line has 38 characters and a message holds 34, so it breaks at the last blank that
    // fits, after 32. The rest gets the address again, or it would go to everybody.
    say("ann: hello my friend how are you today");
    EXPECT_THAT(take_lines(), ElementsAre("ann: hello my friend how are you", "ann: today"));

    // Enter is not pressed: a full line without an address goes out by itself and ends the typing.
    game.input.press(KEY_F8).type(std::string(34, 'x'));
    game.run_script();
    EXPECT_THAT(take_lines(), ElementsAre(std::string(34, 'x')));
    EXPECT_FALSE(multi_sending_message[HOST]);
}

TEST_F(Chat, AMacroIsRecordedOnceAndSentWithOneKey)
{
    start(NETGAME_ANARCHY);
    // Shift with F10 records and F10 alone sends. A macro keeps 33 of the 40 letters, one fewer
    // than a chat line.
    game.input.press(KEY_F10 | KEY_MOD_SHIFT).type(std::string(40, 'm')).press(KEY_ENTER).press(KEY_F10);
    game.run_script();
    EXPECT_EQ(PlayerCfg.NetworkMessageMacro[1], std::string(33, 'm').c_str());
    EXPECT_THAT(take_lines(), ElementsAre(std::string(33, 'm')));
}

TEST_F(Chat, TheHostMovesKicksAndEndsTheLevel)
{
    start(NETGAME_TEAM_ANARCHY);
    // Capitals and extra blanks in the command do not matter, and "bo" is enough for bob. His bit
    // in the team vector is cleared, leaving Annika's, 1 << 3, which is the 08 sent to the others.
    say("/MOVE:   bo");
    EXPECT_EQ(Netgame.team_vector, 1 << ANNIKA);
    EXPECT_THAT(take_sent(), Contains(hex("27 08 00")));
    EXPECT_THAT(take_hud_messages(), ElementsAre("Moving bob to other team.", "Sending 'bob has changed teams!'"));

    say("/kick: #1");
    EXPECT_THAT(take_hud_messages(), ElementsAre("You cannot use # kicking with in team display."));
    // Two presses leave the team display, and numbers after # are accepted again.
    game.input.press(KEY_F7).press(KEY_F7);
    say("/kick: #0");
    say("/kick: #2");
    say("/kick: anni");
    // A name that fits nobody kicks nobody, and the line goes out as ordinary talk.
    say("/kick: zed");
    for (const int client : {ANN, BOB, ANNIKA})
        EXPECT_EQ(network.take(Netgame.players[client].addr, UPID_DUMP).size(), client == ANN ? 0U : 1U) << client;
    EXPECT_THAT(take_lines(), ElementsAre("/kick: zed"));

    say("/killreactor");
    EXPECT_TRUE(Control_center_destroyed);
    EXPECT_THAT(take_sent(), Contains(hex("08 ff ff 00")));
}

TEST_F(Chat, AClientMayOnlyTakeAHandicap)
{
    start(NETGAME_TEAM_ANARCHY, ANN);
    for (const char* command : {"/move: bob", "/kick: bob", "/killreactor"})
        say(command);
    EXPECT_THAT(take_hud_messages(), ElementsAre("Only tester can move players!", "Only tester can kick others out!",
                                                 "Only tester can kill the reactor this way!"));

    // The handicap is held between 10 and 100, so 250 becomes 100 and 3 becomes 10. Asking for too
    // much is also announced to the others.
    say("/handicap: 250");
    EXPECT_EQ(StartingShields, 100_fix);
    say("/Handicap: 3");
    EXPECT_EQ(StartingShields, 10_fix);
    EXPECT_THAT(take_lines(), ElementsAre("ann has tried to cheat!", "ann handicap is now 10"));
}
