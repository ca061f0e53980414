// The whole game, with the means to put a small mine in place of a level and to read the screens that go by.
#pragma once

#include "game/hud/messages.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/player.h"
#include "game/world/objects/object.h"
#include "support/gl_recording.h"
#include "support/mine_builder.h"
#include "support/whole_game.h"

#include <gmock/gmock.h>

#include <algorithm>

class FlowTest : public testing::Test {
protected:
    static player& me() { return local_player(); }

    // The player's folder comes first in the search path.
    void replace_level(std::string_view file, const MineBuilder& mine)
    {
        game.files.write(file, datagen::write_level(mine.level));
    }

    void start_in(const MineBuilder& mine = MineBuilder::corridor(4))
    {
        replace_level("level01.rkl", mine);
        ASSERT_TRUE(game.start_level(1));
    }

    void type(std::string_view text)
    {
        game.input.type(text);
        game.run_script();
    }

    void press(int key)
    {
        game.input.press(key);
        game.run_script();
    }

    // The text of the windows that are open, without its blanks, which are not drawn in every font.
    static std::string shown_text()
    {
        const GlRecording recording;
        window_send_event(window_get_front(), {EVENT_WINDOW_DRAW});
        std::string text = recording.all_text();
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
        return text;
    }

    // From now on each blocking screen adds its text to `screens` before it is dismissed.
    void note_screens()
    {
        game.answer_screen = [this] {
            screens.push_back(shown_text());
            game.input.press(KEY_ESC);
        };
    }

    static bool hud_shows(std::string_view text)
    {
        return std::ranges::any_of(hud_messages(), [&](const hud_message& line) { return line.message == text; });
    }

    std::vector<std::string> screens;
    WholeGame game;
};
