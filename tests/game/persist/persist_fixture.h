// The whole game, with message boxes that are read and answered, and a way to kill the program in the middle of a
// write.
#pragma once

#include "support/gl_recording.h"
#include "support/whole_game.h"

#include <gmock/gmock.h>

#include <csignal>

class PersistTest : public testing::Test {
protected:
    // The text on the screen while the action waited for answers; each box gets ESC.
    std::string boxes_shown_by(const std::function<void()>& action)
    {
        GlRecording gl;
        std::string shown;
        const auto usual_answer = std::exchange(game.answer_screen, [&] {
            shown += gl.all_text();
            game.input.press(KEY_ESC);
        });
        WholeGame::call(action);
        game.answer_screen = usual_answer;
        return shown;
    }

    // The text of the next frame.
    std::string text_on_screen()
    {
        const GlRecording gl;
        game.run_frames(1);
        return gl.all_text();
    }

    WholeGame game;
};

// For a death test: the process is killed as soon as a file would grow beyond that size.
inline void write_until_killed(std::size_t size, const std::function<void()>& write)
{
    const FullDisk limit(size);
    std::signal(SIGXFSZ, [](int) { std::raise(SIGKILL); });
    write();
}
