// On the 640 x 480 test screen a font unit is a pixel, a character 4 x 5, a line 6 and the border 30.
#include "game/ui/newmenu.h"

#include "engine/graphics/video.h"
#include "engine/platform/key.h"
#include "engine/util/log.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "support/fatal_error.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <utility>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using Items = std::vector<newmenu_item>;

Items numbered(int count, newmenu_item_type type = NM_TYPE_MENU)
{
    Items items;
    for (int i = 0; i < count; ++i)
        items.push_back({.type = type, .text = "item" + std::to_string(i)});
    return items;
}

std::vector<int> values_of(std::span<const newmenu_item> items)
{
    std::vector<int> values;
    for (const newmenu_item& item : items)
        values.push_back(item.value);
    return values;
}

// The menu takes its items over, so tests reach them through item(), whose changes act on the open
// menu. Item positions count from the corner of the box, which click_item adds to get a place on
// the screen.
class Menu : public testing::Test, protected MenuScreen {
protected:
    // Opens a menu that stays open, and notes what its callback is told.
    void open(Items items, int citem = 0, std::string_view title = NO_TITLE)
    {
        // A choice would normally close the menu; reporting it as handled keeps it open for the
        // next step. The menu's address is noted here as well, so current_after() and item() need
        // at least one event to have come first.
        id = newmenu_do3(
            title, NO_TITLE, std::move(items),
            [this](newmenu& m, const d_event& event) {
                menu = &m;
                changes += event.type == EVENT_NEWMENU_CHANGED;
                choices += event.type == EVENT_NEWMENU_SELECTED;
                return event.type == EVENT_NEWMENU_SELECTED ? MENU_HANDLED : MENU_UNHANDLED;
            },
            citem);
    }

    // Comes before the fixture is destroyed, to which the callback still refers.
    void TearDown() override { window_close(id); }

    int current_after(ScriptedInput& script)
    {
        script.run();
        return newmenu_get_citem(*menu);
    }

    newmenu_item& item(int index) { return newmenu_get_items(*menu)[index]; }
    const gr_bm& box() { return window_get_canvas(id).bitmap; }

    // `dx` counts from the start of the label.
    ScriptedInput& click_item(int index, int dx = 1, int button = MBTN_LEFT)
    {
        // Two pixels down is inside a line, which is 6 pixels high.
        return input.click(box().x + item(index).x + dx, box().y + item(index).y + 2, button);
    }

    static std::string frame_text()
    {
        GlRecording gl;
        event_process();
        return gl.all_text();
    }

    // Top to bottom, whatever order the library drew them in, so that a scroll marker comes before its item's line.
    static std::string shown_lines()
    {
        GlRecording gl;
        event_process();
        std::vector<RecordedText> texts = gl.texts();
        std::ranges::stable_sort(texts, {}, [](const RecordedText& text) { return std::pair(text.y, text.x); });
        std::string lines;
        for (const RecordedText& text : texts)
            lines += text.text + '\n';
        return lines;
    }

    WindowId id;
    newmenu* menu = nullptr;
    int changes = 0;
    int choices = 0;
};

TEST_F(Menu, AMessageBoxReturnsTheChoiceAndShowsItsTextAsItStands)
{
    const auto ask = [] { return nm_messagebox("Title", {"Yes", "No"}, "100%s"); };
    GlRecording gl;
    input.press(KEY_DOWN).press(KEY_ENTER);
    EXPECT_EQ(ask(), 1);
    EXPECT_EQ(gl.all_text(), "Title\n100%s\nYes\nNo\n");

    input.press(KEY_ESC);
    EXPECT_EQ(ask(), MENU_ABORTED);
    input.click(5, 5, MBTN_RIGHT);
    EXPECT_EQ(ask(), MENU_ABORTED);
    // No input is queued for this box: without choices it ends like an abort.
    EXPECT_EQ(nm_messagebox(NO_TITLE, {}, "No choices"), MENU_ABORTED);
}

// A line wider than the screen breaks at blanks with its words whole, and the text's own line ends stay. A text taller
// than the screen shows its start and says that the log has it whole, which it then does.
TEST_F(Menu, AMessageTooLargeForTheScreenIsBrokenAtBlanksAndCut)
{
    constexpr int CHARACTER_WIDTH = 4;
    // 275 characters, or 1100 pixels, while the screen less its two borders holds 580 pixels or
    // 145 characters.
    std::string wide = "Start";
    for (int i = 0; i < 40; ++i)
        wide += " word" + std::to_string(i);
    id = newmenu_do3(NO_TITLE, wide + "\n\nEnd", numbered(1), {});
    std::string rejoined;
    const std::string shown = shown_lines();
    for (std::string_view rest = shown; !rest.empty();) {
        const std::string_view line = splitword(rest, '\n');
        EXPECT_LE(static_cast<int>(line.size()) * CHARACTER_WIDTH, grd_curscreen->w - 60) << line;
        // Joins the pieces with one blank each. They match the original only if each break
        // replaced one blank and split no word.
        if (line.starts_with("Start") || line.starts_with("word"))
            rejoined += (rejoined.empty() ? "" : " ") + std::string(line);
    }
    EXPECT_EQ(rejoined, wide);
    EXPECT_THAT(shown, testing::EndsWith("\nEnd\nitem0\n"));
    window_close(id);

    // 200 lines of 6 pixels need 1200, far more than the 480 of the screen.
    std::string tall;
    for (int i = 0; i < 200; ++i)
        tall += "line " + std::to_string(i) + "\n";
    id = newmenu_do3(NO_TITLE, tall + "last", numbered(1), {});
    EXPECT_THAT(shown_lines(), testing::StartsWith("line 0\nline 1\n"));
    EXPECT_THAT(shown_lines(), testing::EndsWith("\n(The whole message is in gamelog.txt.)\nitem0\n"));
    EXPECT_THAT(shown_lines(), testing::Not(HasSubstr("last")));
    // The newest log entry holds the whole message, with its line ends, as a single entry.
    EXPECT_THAT(con_line(CON_LINES_MAX - 1).text.view(), testing::EndsWith("line 199\nlast"));
}

TEST_F(Menu, TheCallbackMayTakeEventsEndTheMenuOrCloseItsWindow)
{
    Items items = numbered(2);
    input.press(KEY_ESC).press(KEY_DOWN).press(KEY_ENTER);
    EXPECT_EQ(newmenu_do(NO_TITLE, NO_TITLE, items,
                         [](newmenu&, const d_event& event) {
                             // Taking Escape away from the menu keeps it open, so the two keys
                             // after it still choose item 1.
                             return event_is_key(event, KEY_ESC) ? MENU_HANDLED : MENU_UNHANDLED;
                         }),
              1);

    EXPECT_EQ(newmenu_do(
                  NO_TITLE, NO_TITLE, items,
                  [](newmenu&, const d_event& event) { return event.type == EVENT_WINDOW_DRAW ? -3 : MENU_UNHANDLED; }),
              -3);

    // Space on a check box is what brings about the EVENT_NEWMENU_CHANGED that the list below
    // includes.
    items[0] = nm_item_check("box", false);
    for (const event_type type : {EVENT_WINDOW_ACTIVATED, EVENT_WINDOW_DRAW, EVENT_KEY_COMMAND, EVENT_NEWMENU_DRAW,
                                  EVENT_NEWMENU_CHANGED, EVENT_NEWMENU_SELECTED}) {
        input.wait(1).press(KEY_SPC).press(KEY_ENTER);
        EXPECT_EQ(newmenu_do(NO_TITLE, NO_TITLE, items,
                             [type](newmenu& m, const d_event& event) {
                                 if (event.type == type)
                                     window_close(newmenu_get_window(m));
                                 return MENU_UNHANDLED;
                             }),
                  MENU_ABORTED)
            << type;
        // Uses up the input that is left when the window closed early. After a close on
        // activation, for instance, the wait and both keys are still queued and would reach the
        // next menu.
        input.run();
    }
}

TEST_F(Menu, MovementSkipsPlainTextAndOnlySingleStepsWrap)
{
    open({nm_item_text("sun"), nm_item_menu("alpha"), nm_item_text(), nm_item_menu("  Sea"),
          nm_item_check("sky", false), nm_item_text()});
    // The menu was opened on item 0, which is plain text, so it begins on the next item that can
    // be chosen.
    EXPECT_EQ(current_after(input), 1);
    // Items 1, 3 and 4 can be chosen. Down from 4 wraps to 1 and up from 1 to 4, but Page Down
    // stays on 4. A letter finds the next entry with that initial, whatever its case or leading
    // blanks: S goes from 4 round to "  Sea", past the plain "sun", then on to "sky". Down with
    // Shift moves nothing.
    const std::pair<int, int> steps[] = {
        {KEY_DOWN, 3},
        {KEY_TAB, 4},
        {KEY_PAD2, 1},
        {KEY_UP, 4},
        {KEY_TAB | KEY_MOD_SHIFT, 3},
        {KEY_PGDN, 4},
        {KEY_PGDN, 4},
        {KEY_HOME, 1},
        {KEY_END, 4},
        {KEY_S, 3},
        {KEY_S, 4},
        {KEY_X, 4},
        {KEY_A | KEY_MOD_SHIFT, 1},
        {KEY_DOWN | KEY_MOD_SHIFT, 1},
    };
    for (const auto& [key, expected] : steps)
        EXPECT_EQ(current_after(input.press(key)), expected) << key;
    // With Num Lock held, keypad 2 is a digit and does not move.
    EXPECT_EQ(current_after(input.hold(KEY_NMLCK).press(KEY_PAD2)), 1);
}

TEST_F(Menu, OnlyUnusedKeysReachTheDefaultHandler)
{
    std::vector<int> passed_on;
    // Set before the menu opens, so that it sees each key that the menu lets through.
    set_default_handler([&](const d_event& event) {
        if (event.type == EVENT_KEY_COMMAND)
            passed_on.push_back(event_key_get(event));
        return true;
    });
    open(numbered(2));
    input.press(KEY_DOWN).press(KEY_PRSCR).press(KEY_SPC).press(KEY_ENTER).press(KEY_I).run();
    // The letter is passed on even though both labels begin with it; the arrow, Space and Enter
    // are not.
    EXPECT_THAT(passed_on, ElementsAre(KEY_PRSCR, KEY_I));
}

TEST_F(Menu, EachRadioGroupHasExactlyOneButtonOn)
{
    open({nm_item_radio("a", false, 0), nm_item_radio("b", true, 0), nm_item_radio("c", true, 0),
          nm_item_radio("d", false, 1), nm_item_radio("e", false, 1)});
    // Opening puts the groups right: of the two that are on in group 0 the first stays, and group
    // 1, which has none on, gets its first.
    EXPECT_THAT(values_of(newmenu_get_items(*menu)), ElementsAre(0, 1, 0, 1, 0));

    // Space turns on the current item, a, and so turns off b. The click to the left of the label
    // then moves group 1 from d to e.
    input.press(KEY_SPC);
    click_item(4, -5);
    click_item(4).run();
    EXPECT_THAT(values_of(newmenu_get_items(*menu)), ElementsAre(1, 0, 0, 0, 1));
    EXPECT_EQ(changes, 2) << "a click on the button that is on changes nothing";
}

TEST_F(Menu, NumbersStepByOneAndTenWithinTheirRange)
{
    open({nm_item_number("n", 5, 3, 20)});
    // Space adds 10 and Backspace takes 10 away, cut to the range 3 to 20: 16 + 10 becomes 20, and
    // 9 - 10 becomes 3.
    for (const auto& [key, expected] :
         {std::pair{KEY_SPC, 15}, {KEY_RIGHT, 16}, {KEY_SPC, 20}, {KEY_LEFT, 19}, {KEY_BSPC, 9}, {KEY_BSPC, 3}}) {
        input.press(key).run();
        EXPECT_EQ(item(0).value, expected);
    }
    EXPECT_EQ(changes, 6);
}

TEST_F(Menu, ASliderShowsItsKnobAndFollowsClicks)
{
    // The starting value 99 is cut to the upper limit, 6.
    open({nm_item_slider("level", 99, 2, 6), nm_item_text("a label that is much wider")});
    EXPECT_THAT(frame_text(), HasSubstr("\x83\x85\x85\x85\x85\x86\x84"));

    // The values 2 to 6 need five places, and with the two ends the bar is 7 characters of 4
    // pixels, set against the right edge of the item.
    const int bar = item(0).w - 7 * 4;
    // Place n begins 4 + 4n pixels into the bar and stands for the value 2 + n: pixel 11 is still
    // place 1, value 3, and pixel 12 is place 2, value 4. The ends give the lowest and highest
    // value. A click left of the bar changes nothing, hence four changes from five clicks.
    for (const auto& [dx, expected] : {std::pair{-3, 6}, {2, 2}, {4 + 7, 3}, {4 + 8, 4}, {26, 6}}) {
        click_item(0, bar + dx).run();
        EXPECT_EQ(item(0).value, expected) << dx;
    }
    EXPECT_EQ(changes, 4);
}

TEST_F(Menu, TypingReplacesAnUntouchedFieldWithinItsLengthAndAlphabet)
{
    open({nm_item_input("player", 5, FILE_NAME_CHARS), nm_item_input("123", 9, "09"), nm_item_menu("a")});
    // The first character replaces "player". The blank becomes an underscore, the exclamation mark
    // is refused, and e and f no longer fit into 5 characters, so five keys count as changes.
    input.type("a b!Cdef").run();
    EXPECT_EQ(item(0).text, "a_bCd");
    EXPECT_EQ(changes, 5);

    // Backspace on an untouched field edits the text instead of replacing it: "123" becomes "12".
    // Of the three characters typed, the alphabet "09", a range from 0 to 9, lets in only the 7.
    input.press(KEY_DOWN).press(KEY_BSPC).type("a 7").run();
    EXPECT_EQ(item(1).text, "127");

    item(1).text = "1";
    // Coming back to the first field makes it untouched again, so the x replaces all of it.
    input.type("5").press(KEY_UP).type("x").run();
    EXPECT_EQ(item(1).text, "15") << "the cursor follows a text that was rewritten";
    EXPECT_EQ(item(0).text, "x");
}

// Umlauts as a German keyboard types them, and Delete, which types a control character: the font draws none of them.
TEST_F(Menu, EveryFieldLeavesOutWhatItsFontCannotDraw)
{
    open({nm_item_input("", 20), nm_item_input("", 20, FILE_NAME_CHARS)});
    // Each string is split because a hex escape takes in all hex digits that follow, and the e
    // after \xDF would become part of it.
    input
        .type("gr\xFC\xDF"
              "e \xF6\xE4\x7F!")
        .press(KEY_DOWN)
        .type("gr\xFC\xDF"
              "e \xF6\xE4\x7F!")
        .run();
    EXPECT_EQ(item(0).text, "gre !");
    // Here the file name alphabet applies too: the blank turns into an underscore and the
    // exclamation mark is dropped.
    EXPECT_EQ(item(1).text, "gre_");
}

TEST_F(Menu, ALongTextSurvivesAndItsEndIsShown)
{
    const std::string path = std::string(256, 'a') + "end";
    open({nm_item_input(path, 254)});
    EXPECT_THAT(frame_text(), testing::StartsWith(std::string(24, 'a') + "end")) << "27 characters fit into 110 pixels";
    input.press(KEY_BSPC).type("x").run();
    // The 259 characters are not cut to the limit of 254. Backspace leaves 258, still over the
    // limit, so the x is refused.
    EXPECT_EQ(item(0).text, path.substr(0, 258));
}

TEST_F(Menu, AnEditableEntryKeepsItsEditOnlyOnEnter)
{
    Text_string[TXT_EMPTY] = "-empty-";
    open({nm_item_input_menu("old  ", 19), nm_item_input_menu("-EMPTY-", 19)});
    for (const int leave : {KEY_ESC, KEY_DOWN, KEY_END}) {
        // Enter starts the edit and drops the trailing blanks: "old" loses its d and gains an x.
        // Leaving by any of these keys brings back the old text, blanks included.
        input.press(KEY_HOME).press(KEY_ENTER).press(KEY_BSPC).type("x").run();
        EXPECT_EQ(item(0).text, "olx");
        input.press(leave).run();
        EXPECT_EQ(item(0).text, "old  ");
    }

    click_item(1).run();
    // The text equals the word for an empty entry, whatever its case, so the edit starts with
    // nothing.
    EXPECT_EQ(item(1).text, "");
    input.type("new").press(KEY_ENTER).run();
    EXPECT_EQ(item(1).text, "new");
    // Only the Enter that ends an edit counts as a choice, not those that began one.
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(Menu, ReorderingMovesTextAndValueAndStopsAtTheEnds)
{
    Items items = {nm_item_menu("a", 10), nm_item_menu("b", 20), nm_item_menu("c", 30)};
    // The first key finds "a" at the top already. The next three take it to 1 and 2 and then stop
    // at the end. The current item moves along with it, so Enter returns 2.
    input.press(KEY_UP | KEY_MOD_SHIFT).press(KEY_DOWN | KEY_MOD_SHIFT, 3).press(KEY_ENTER);
    EXPECT_EQ(newmenu_doreorder("Order", NO_TITLE, items), 2);
    EXPECT_THAT(values_of(items), ElementsAre(20, 30, 10));
    EXPECT_EQ(items[2].text, "a");
}

TEST_F(Menu, TheBoxIsCentredRoundItsItemsAndFollowsTheScreen)
{
    open({nm_item_check("12345", true), nm_item_menu("1")}, 0, "a wide title");
    // The title, 12 characters or 48 pixels, is wider than the items. With 30 pixels of border on
    // each side the box is 108 x 82, so it starts at (640 - 108) / 2 = 266 and (480 - 82) / 2 =
    // 199.
    EXPECT_THAT((std::vector<int>{box().x, box().y, box().w, box().h}), ElementsAre(266, 199, 48 + 60, 10 + 12 + 60));
    EXPECT_THAT((std::vector{item(1).x, item(1).y, item(1).w}), ElementsAre(30 + 4 + 12, 30 + 10 + 6, 20));

    gr_set_mode(screen_mode(320, 200));
    event_process();
    // The text keeps its size while the border shrinks to 15: (320 - 78) / 2 = 121 and (200 - 52)
    // / 2 = 74.
    EXPECT_THAT((std::vector<int>{box().x, box().y, box().w, box().h}), ElementsAre(121, 74, 48 + 30, 22 + 30));
}

TEST_F(Menu, AClickChoosesAnEntryButNotFromOutsideTheItems)
{
    open({nm_item_menu("one"), nm_item_check("two", false), nm_item_menu("six")});
    click_item(1).run();
    EXPECT_EQ(item(1).value, 1);
    // Items can be clicked from 12 pixels left of the label up to its end: -13 is just outside and
    // -12 just inside. On the right, 12 is the first pixel after the three letters of "six".
    EXPECT_EQ(current_after(click_item(2, -13)), 1);
    // The wheel makes an entry current without choosing it.
    EXPECT_EQ(current_after(click_item(0, 1, MBTN_WHEEL_UP)), 0);
    click_item(2, 12).run();
    EXPECT_EQ(choices, 0);
    EXPECT_EQ(current_after(click_item(2, -12)), 2);
    EXPECT_EQ(choices, 1);
}

TEST_F(Menu, ALongMenuScrollsAheadOfTheCurrentItem)
{
    open(numbered(20), 10);
    // 14 items fit, and three are kept in view below the current one: item 10 shows up to 13, and
    // item 11 moves the view on by one. A marker stands at an end only while more items lie beyond
    // it.
    EXPECT_THAT(shown_lines(), testing::MatchesRegex("item0\n.*\\+\nitem13\n"));
    input.press(KEY_DOWN).run();
    EXPECT_THAT(shown_lines(), testing::MatchesRegex("\\+\nitem1\n.*\\+\nitem14\n"));
    input.press(KEY_END).run();
    EXPECT_THAT(shown_lines(), testing::MatchesRegex("\\+\nitem6\n.*item18\nitem19\n"));
    // The last 14 items begin with item 6, so the second row, where item(1) lies, now holds item
    // 7.
    EXPECT_EQ(current_after(click_item(1)), 7) << "clicks follow the scrolling";
    input.press(KEY_HOME).run();
    EXPECT_THAT(frame_text(), testing::StartsWith("item0\n"));
}

TEST_F(Menu, APageOfTextScrollsByKeyAndByItsMarkers)
{
    // With nothing to choose, the keys scroll instead. 17 lines with 14 in view leave three steps,
    // so item 3 is the farthest that can stand at the top.
    open(numbered(17, NM_TYPE_TEXT));
    const auto click_lower_marker = [&]() -> ScriptedInput& {
        // The marker stands in the 12 pixels left of the text, beside the last of the 14 visible
        // rows.
        return input.click(box().x + 30 - 12 + 1, box().y + item(13).y + 2);
    };
    click_lower_marker();
    click_lower_marker().run();
    EXPECT_THAT(frame_text(), testing::StartsWith("item1\n")) << "the second click came too soon";
    // After a pause of 250 ms a click on the marker scrolls again.
    input.wait(1, 250);
    click_lower_marker().run();
    EXPECT_THAT(frame_text(), testing::StartsWith("item2\n"));
    input.press(KEY_PGDN).run();
    EXPECT_THAT(frame_text(), testing::StartsWith("item3\n"));
}

TEST_F(Menu, TabsMakeColumnsOrSetTheRestAgainstTheRightEdge)
{
    const auto offsets = [&](bool tabs, const char* label) {
        // The line of 30 blanks makes the text area 120 pixels wide. It is left out of the offsets
        // by its first character.
        id = newmenu_dotiny(NO_TITLE, NO_TITLE, {nm_item_text(label), nm_item_text(std::string(30, ' '))}, tabs);
        GlRecording gl;
        event_process();
        std::vector<int> xs;
        for (const RecordedText& text : gl.texts())
            if (text.text[0] != ' ')
                xs.push_back(text.x - box().x - 30);
        window_close(id);
        return xs;
    };
    EXPECT_THAT(offsets(true, "a\tb\tc"), ElementsAre(0, 18, 90));
    // Without tab columns "bc", 8 pixels wide, ends exactly at the right edge.
    EXPECT_THAT(offsets(false, "a\tbc"), ElementsAre(0, 120 - 8));
}

TEST_F(Menu, APictureTakesTheBoxsPlaceAndAMissingOneIsNamed)
{
    add_picture("wall.pcx");
    id = newmenu_do3(NO_TITLE, NO_TITLE, numbered(1), {}, 0, "wall.pcx");
    GlRecording gl;
    event_process();
    // The picture is drawn first, over the whole screen and not just the size of the box.
    EXPECT_EQ(gl.draws().at(0).bounds(), (ScreenRect{0, 0, 640, 480}));
    window_close(id);

    EXPECT_THAT(fatal_message([] { newmenu_do3(NO_TITLE, NO_TITLE, numbered(1), {}, 0, "lost.pcx"); }),
                HasSubstr("lost.pcx"));
    // This picture exists but cannot be read. Opening the menu still works, and the error comes
    // when the next event draws the box.
    files.write("scores.pcx", std::string(200, 'x'));
    open(numbered(1));
    EXPECT_THAT(fatal_message(event_process), HasSubstr("scores.pcx"));
}

} // namespace
