// Plays a script of keys and clicks into the real event loop, without a display and on a fake clock.
// One step is taken on each pass of the loop, so a script written beforehand can work a blocking menu:
//
//     input.type("ace").press(KEY_ENTER);
//     EXPECT_EQ(newmenu_do(NO_TITLE, "Name", items), 0);
#pragma once

#include "engine/platform/key_codes.h"
#include "engine/platform/mouse.h"
#include "support/fake_clock.h"

#include <deque>
#include <functional>
#include <string_view>

// The key that types this character, with KEY_MOD_SHIFT for a capital; a made-up one for a character of no key.
int keycode_of(char character);

class ScriptedInput {
public:
    // The program clock starts at one second. Without `on_display`, SDL opens its windows nowhere.
    explicit ScriptedInput(bool on_display = false);
    ~ScriptedInput();
    ScriptedInput(const ScriptedInput&) = delete;
    ScriptedInput& operator=(const ScriptedInput&) = delete;

    // Down and up again, with the keys for any KEY_MOD_ bits around it and the character that it would type.
    ScriptedInput& press(int keycode, int times = 1);
    ScriptedInput& type(std::string_view text);
    // Only that key, which types the character of its KEY_MOD_ bits as if they were held already.
    ScriptedInput& hold(int code);
    ScriptedInput& release(int code);

    // Moves the pointer to that pixel of the screen; presses and lets go.
    ScriptedInput& click(int x, int y, int button = MBTN_LEFT);

    // Passes without input; the clock moves on by that much before each.
    ScriptedInput& wait(int passes, int ms_each = 0);

    // Anything else at that point of the script, such as a check on the window that is open by then.
    ScriptedInput& then(std::function<void()> step);

    // Runs the event loop to the end of the script, for windows that do not block.
    void run();

    // Outside any script: the next pass reads it.
    static void send_key(int code, bool down);

    bool finished() const { return steps_.empty(); }
    // Drops what is left of the script.
    void clear() { steps_.clear(); }

    FakeClock clock;

    // When the loop runs this many passes beyond the script's end, some window is waiting for input that will never
    // come: the test fails, and LeaveEvents is thrown.
    int patience = 10'000;

private:
    static void take_step();

    std::deque<std::function<void()>> steps_;
    int passes_beyond_end_ = 0;
};
