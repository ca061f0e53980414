// A screen for the tests of the menus, with ways to pick a line and to see what the front window shows.
#pragma once

#include "engine/platform/window.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"

#include <gmock/gmock.h>

class MenusFixture : public testing::Test, protected MenuScreen {
protected:
    // Counts the lines that can be current, from 0.
    ScriptedInput& go_to(int line) { return input.press(KEY_HOME).press(KEY_DOWN, line); }
    ScriptedInput& choose(int line) { return go_to(line).press(KEY_ENTER); }
    ScriptedInput& toggle(int line) { return go_to(line).press(KEY_SPC); }

    static std::string front_text()
    {
        const GlRecording drawn;
        window_send_event(window_get_front(), {EVENT_WINDOW_DRAW});
        return drawn.all_text();
    }

    ScriptedInput& expect_shown(const std::string& text)
    {
        return input.then([text] { EXPECT_THAT(front_text(), testing::HasSubstr(text)); });
    }
};
