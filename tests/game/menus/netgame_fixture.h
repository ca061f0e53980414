// The whole game on a fake network, for the tests of the multiplayer screens. The test speaks for the other machines.
#pragma once

#include "game/state/netgame.h"
#include "support/gl_recording.h"
#include "support/net_game.h"

#include <gmock/gmock.h>

class NetgameFixture : public testing::Test, protected NetGame {
protected:
    // Counts the lines that can be current, from 0.
    ScriptedInput& go_to(int line) { return input.press(KEY_HOME).press(KEY_DOWN, line); }
    ScriptedInput& choose(int line) { return go_to(line).press(KEY_ENTER); }
    ScriptedInput& toggle(int line) { return go_to(line).press(KEY_SPC); }

    // And without a text field's cursor.
    static std::string without_blanks(std::string text)
    {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '_'; });
        return text;
    }

    static std::string front_text()
    {
        const GlRecording drawn;
        window_send_event(window_get_front(), {EVENT_WINDOW_DRAW});
        return without_blanks(drawn.all_text());
    }

    ScriptedInput& expect_shown(const std::string& text)
    {
        return input.wait(1).then([text] { EXPECT_THAT(front_text(), testing::HasSubstr(without_blanks(text))); });
    }

    ScriptedInput& dismiss(const std::string& text) { return expect_shown(text).press(KEY_ENTER); }

    ScriptedInput& input = game.input;
};
