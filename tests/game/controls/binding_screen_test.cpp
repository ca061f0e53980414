// On the 640 x 480 test screen a layout unit is a pixel, and the screen's window starts at (160, 140).
#include "game/controls/binding_screen.h"

#include "engine/platform/window.h"
#include "engine/util/args.h"
#include "game/assets/text.h"
#include "game/controls/binding_layout.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

#include <set>

using testing::HasSubstr;

namespace {

// PlayerCfg is global and closing the screen writes to it, so the defaults are put back before
// each test. While the screen is open, edits show in the kc_ tables alone.
class BindingScreen : public testing::Test, protected MenuScreen {
protected:
    BindingScreen()
    {
        PlayerCfg.KeySettings = DefaultKeySettings;
        PlayerCfg.KeySettingsKRX = DefaultKeySettingsKRX;
    }

    // Queues the event behind the steps already in the script. The lambda keeps a copy, so a
    // temporary event is still there when run() gets to it.
    ScriptedInput& send(const d_event& event)
    {
        return input.then([event] { event_send(event); });
    }

    ScriptedInput& click_on(const kc_item& row) { return input.click(160 + row.box_x() + 2, 140 + row.y + 2); }
};

TEST_F(BindingScreen, AKeyLeavesItsOldRowButNotAnotherTableAndReachesThePilotOnClosing)
{
    kconfig(TABLE_KEYBOARD, "KEYBOARD");
    input.press(KEY_ENTER).press(KEY_A);
    input.press(KEY_RIGHT).press(KEY_PADENTER).press(KEY_1);
    input.press(KEY_DOWN).press(KEY_DEL).press(KEY_LEFT).press(KEY_D | KEY_MOD_CTRL);
    // The first ESC only ends the wait for a key: the screen stays open and the pilot's settings
    // are still the old ones. The second closes the screen and stores the rows.
    input.press(KEY_DOWN).press(KEY_ENTER).press(KEY_ESC).run();
    EXPECT_TRUE(window_get_front());
    EXPECT_EQ(PlayerCfg.KeySettings, DefaultKeySettings);

    input.press(KEY_ESC).run();
    EXPECT_FALSE(window_get_front());
    auto expected = DefaultKeySettings;
    expected[TABLE_KEYBOARD][0] = KEY_A;
    expected[TABLE_KEYBOARD][1] = KEY_1;
    expected[TABLE_KEYBOARD][2] = expected[TABLE_KEYBOARD][3] = UNBOUND;
    expected[TABLE_KEYBOARD][30] = UNBOUND; // accelerate
    EXPECT_EQ(PlayerCfg.KeySettings, expected);
    EXPECT_EQ(PlayerCfg.KeySettingsKRX, DefaultKeySettingsKRX);
}

TEST_F(BindingScreen, ReservedKeysKeepItWaiting)
{
    Text_string[TXT_PRESS_KEY] = "which key?";
    kconfig(TABLE_KEYBOARD, "KEYBOARD");
    input.press(KEY_ENTER).press(KEY_F1).press(KEY_F12).press(KEY_MINUS).press(KEY_PRSCR).press(KEY_SCLK).run();
    // Recording starts after the keys, so the prompt that is found comes from a frame drawn once
    // they had been refused.
    GlRecording drawn;
    input.wait(1).run();
    EXPECT_THAT(drawn.all_text(), HasSubstr("which key?"));
    EXPECT_EQ(kc_keyboard[0].value, KEY_UP);

    // Scroll Lock can be bound once nostickykeys is on. The screen is still waiting from the first
    // ENTER, so a single press is enough.
    GameArg.nostickykeys = true;
    input.press(KEY_SCLK).run();
    GameArg.nostickykeys = false;
    EXPECT_EQ(kc_keyboard[0].value, KEY_SCLK);
}

TEST_F(BindingScreen, AJoystickAxisMustMoveFromWhereItRested)
{
    const auto moved = [](int axis, int value) {
        return d_event{EVENT_JOYSTICK_MOVED, d_event_joystick_axis{axis, value}};
    };
    kconfig(TABLE_JOYSTICK, "JOYSTICK");
    // The axis rests at 100 when the row starts waiting, so 127 is a move of 27 and binds nothing.
    // Axis 0 going to -32 is enough.
    send(moved(5, 100));
    click_on(kc_joystick[ROW_BANK]);
    send(moved(5, 127));
    send({EVENT_JOYSTICK_BUTTON_DOWN, d_event_joystick_button{3}});
    // KEY_RIGHT goes on to the invert flag beside the axis, where ENTER switches it on instead of
    // waiting for input.
    send(moved(0, -32)).press(KEY_RIGHT).press(KEY_ENTER).run();
    EXPECT_EQ(kc_joystick[ROW_BANK].value, 0);
    EXPECT_EQ(kc_joystick[ROW_BANK + 1].value, 1);
    EXPECT_EQ(kc_joystick[ROW_TURN].value, UNBOUND);
    EXPECT_EQ(kc_joystick[0].value, 0) << "button 0 is not axis 0";

    click_on(kc_joystick[29]);
    // Button 256 is refused and the row goes on waiting, so button 7 still gets in.
    send({EVENT_JOYSTICK_BUTTON_DOWN, d_event_joystick_button{256}});
    send({EVENT_JOYSTICK_BUTTON_DOWN, d_event_joystick_button{7}}).run();
    EXPECT_EQ(kc_joystick[29].value, 7);

    // Ctrl-R resets the open table alone. W, put straight into the keyboard rows, survives it and
    // is stored with the other tables on closing.
    kc_keyboard[0].value = KEY_W;
    input.press(KEY_R | KEY_MOD_CTRL).press(KEY_ESC).run();
    EXPECT_EQ(PlayerCfg.KeySettings[TABLE_JOYSTICK], DefaultKeySettings[TABLE_JOYSTICK]);
    EXPECT_EQ(PlayerCfg.KeySettings[TABLE_KEYBOARD][0], KEY_W);
}

TEST_F(BindingScreen, TheMouseBindsItsButtonsAndAxesAndItsRightButtonLeaves)
{
    kconfig(TABLE_MOUSE, "MOUSE");
    click_on(kc_mouse[4]).click(1, 1, MBTN_MIDDLE);
    click_on(kc_mouse[ROW_THROTTLE]);
    send({EVENT_MOUSE_MOVED, d_event_mouse_moved{5, -5, 0}});
    // The movement is far larger along x, yet y is bound: the longest way does not decide.
    send({EVENT_MOUSE_MOVED, d_event_mouse_moved{50, -6, 0}});
    input.click(1, 1, MBTN_RIGHT).run();

    EXPECT_FALSE(window_get_front());
    const auto& mouse = PlayerCfg.KeySettings[TABLE_MOUSE];
    EXPECT_EQ(mouse[4], MBTN_MIDDLE);
    EXPECT_EQ(mouse[ROW_THROTTLE], MOUSE_AXIS_Y);
    EXPECT_EQ(mouse[ROW_PITCH], UNBOUND);
}

TEST_F(BindingScreen, EveryArrowKeyReachesEveryRowAndItsOppositeLeadsBack)
{
    for (const binding_table table : ALL_BINDING_TABLES) {
        const std::span<const kc_item> rows = kc_rows(table);
        for (const auto& [arrow, opposite] : {std::pair{Arrow::down, Arrow::up}, {Arrow::right, Arrow::left}}) {
            std::set<int> visited;
            // The walk ends at the first row seen twice, so the count matches only if one loop
            // passes through every row. Up and left are not walked: they are covered by leading
            // back from each step.
            for (int row = 0; visited.insert(row).second; row = kc_neighbour(rows, row, arrow)) {
                EXPECT_STRNE(rows[row].text, "");
                EXPECT_EQ(kc_neighbour(rows, kc_neighbour(rows, row, arrow), opposite), row);
            }
            EXPECT_EQ(visited.size(), rows.size()) << table;
        }
    }
}

TEST_F(BindingScreen, F12ListsTheTables)
{
    kconfig(TABLE_WEAPON_KEYS, "WEAPON KEYS");
    input.press(KEY_F12).run();
    const std::string listing = files.read_text("kconfig.cod");
    EXPECT_THAT(listing, testing::StartsWith("ubyte DefaultKeySettings[3][MAX_CONTROLS] = {\n{0xc8,0x48,0xd0,"));
    EXPECT_THAT(listing, HasSubstr("\t{  0, 15, 49, 71, 26, 43,  2, 49,  1,\"Pitch forward\", BT_KEY, 255 },\n"));
    EXPECT_THAT(listing, testing::EndsWith("26,  0, 28,  0,\"MEGA MISSILE\", BT_MOUSE_BUTTON, 255 },\n};"));
}

} // namespace
