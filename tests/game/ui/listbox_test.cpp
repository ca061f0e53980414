// On the 640 x 480 test screen a font unit is a pixel, a character 4 x 5, a line 6 and the border 30.
#include "game/ui/listbox.h"

#include "engine/platform/key.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

#include <optional>

using testing::ElementsAre;

namespace {

std::vector<std::string> numbered(int count)
{
    std::vector<std::string> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i)
        entries.push_back("e" + std::to_string(i));
    return entries;
}

class Listbox : public testing::Test, protected MenuScreen {
protected:
    // The callback keeps the list's address, so `list` is set only once an event has reached it.
    // Returning true for a selection keeps the list open.
    void open(std::vector<std::string> entries, int start = 0, bool allow_abort = true)
    {
        id = newmenu_listbox1("T", std::move(entries), allow_abort, start, [this](listbox& lb, const d_event& event) {
            list = &lb;
            if (event.type == EVENT_NEWMENU_SELECTED)
                chosen.push_back(listbox_get_items(lb)[listbox_get_citem(lb)]);
            if (event.type == EVENT_WINDOW_CLOSE)
                closed_on = listbox_get_citem(lb);
            return event.type == EVENT_NEWMENU_SELECTED && stay_open;
        });
    }

    // The callback refers to the fixture, so the window has to go before the fixture does.
    void TearDown() override { window_close(id); }

    int current_after(ScriptedInput& script)
    {
        script.run();
        return listbox_get_citem(*list);
    }

    // The rows of the next frame.
    static std::vector<std::string> shown()
    {
        GlRecording gl;
        event_process();
        std::vector<std::string> rows;
        for (const RecordedText& text : gl.texts())
            rows.push_back(text.text);
        // The title is drawn first and is no row.
        rows.erase(rows.begin());
        return rows;
    }

    // A title of 10 pixels and a page of 8 rows, 48 pixels, are centred together: 211 + 10 = 221.
    // The page keeps this height for shorter lists.
    static constexpr int FIRST_ROW_Y = (480 - 10 - 48) / 2 + 10;

    WindowId id;
    listbox* list = nullptr;
    bool stay_open = false;
    std::vector<std::string> chosen;
    std::optional<int> closed_on;
};

TEST_F(Listbox, MovementStopsAtTheEndsAndKeepsAFullPageInView)
{
    open(numbered(20), 20);
    EXPECT_EQ(current_after(input.press(KEY_UP)), 0) << "a start beyond the list is the first entry";
    // A page is 8 rows: from entry 0 to 8, with e1 to e8 in view. Keypad 9 below goes back from 19
    // to 11 in the same way.
    EXPECT_EQ(current_after(input.press(KEY_PGDN)), 8);
    EXPECT_EQ(shown().front(), "e1");
    EXPECT_EQ(current_after(input.press(KEY_END).press(KEY_DOWN)), 19);
    EXPECT_THAT(shown(), ElementsAre("e12", "e13", "e14", "e15", "e16", "e17", "e18", "e19"));
    EXPECT_EQ(current_after(input.press(KEY_PAD9)), 11);
    EXPECT_EQ(shown().front(), "e11");
}

TEST_F(Listbox, TypingCyclesThroughTheEntriesWithThatInitial)
{
    open({"map", "", "Mars", "sun", "moon"});
    // The search starts after the current entry, ignores case and wraps: from "map" to "Mars",
    // "moon" and back to "map".
    for (const int expected : {2, 4, 0})
        EXPECT_EQ(current_after(input.type("m")), expected);
}

TEST_F(Listbox, TheCallbackTellsAChoiceFromAnAbort)
{
    stay_open = true;
    open(numbered(3), 1, false);
    // With aborting forbidden, neither Escape nor the right button closes the list.
    input.press(KEY_ESC).click(1, 1, MBTN_RIGHT).press(KEY_ENTER).run();
    EXPECT_FALSE(closed_on);

    stay_open = false;
    // Three entries fill rows 0 to 2, so the click on row 3 chooses nothing and the one on row 2
    // takes "e2".
    input.click(320, FIRST_ROW_Y + 3 * 6 + 2).click(320, FIRST_ROW_Y + 2 * 6 + 2).run();
    EXPECT_THAT(chosen, ElementsAre("e1", "e2"));
    EXPECT_EQ(closed_on, 2);

    open(numbered(3));
    input.press(KEY_ESC).run();
    // An abort shows as entry -1 when the window closes.
    EXPECT_EQ(closed_on, -1);
}

TEST_F(Listbox, DeletingEveryEntryLeavesNoneToChoose)
{
    open(numbered(2), 1);
    listbox_delete_item(*list, 1);
    EXPECT_EQ(current_after(input), 0);
    listbox_delete_item(*list, 0);
    EXPECT_EQ(current_after(input), -1);
    // With no entries left, keys and clicks must not bring the current entry back from -1.
    EXPECT_EQ(current_after(input.press(KEY_DOWN).type("e").click(320, FIRST_ROW_Y + 2)), -1);
    input.press(KEY_ENTER).run();
    EXPECT_THAT(chosen, testing::IsEmpty());
    EXPECT_EQ(closed_on, -1);
}

TEST_F(Listbox, ALongCurrentEntrySlidesToAndFro)
{
    // 580 pixels hold 145 characters, of which 144 are used.
    const std::string entry = "abc" + std::string(143, 'x');
    open({entry, entry});
    EXPECT_EQ(shown()[0], entry.substr(0, 144));

    std::string initials;
    for (int step = 0; step < 7; ++step) {
        input.wait(1, 340).run();
        initials += shown()[0][0];
    }
    // 146 characters in a space for 144 leave three starting places, 0 to 2. The text moves one
    // place a step and rests one extra step at either end.
    EXPECT_EQ(initials, "bccbaab");
    input.press(KEY_DOWN).run();
    // The entry that was left goes back to its start.
    EXPECT_THAT(shown(), testing::Each(entry.substr(0, 144)));
}

} // namespace
