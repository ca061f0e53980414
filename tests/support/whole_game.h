// The whole program in the test's own process: the real start-up and data, a private folder for the player's files, a
// fake clock and an OpenGL that does nothing. It starts at the main menu, with a new pilot.
//
//     WholeGame game;
//     game.start_level(1);
//     game.input.hold(KEY_A);
//     game.run_seconds(2);
//
// Build the target game_data first. To see what is drawn, add a GlRecording, or draw with the real OpenGL on a
// VirtualDisplay.
#pragma once

#include "engine/platform/key_codes.h"
#include "engine/platform/window.h"
#include "support/generated_data.h"
#include "support/scripted_input.h"

#include <functional>
#include <string>
#include <vector>

class WholeGame {
public:
    static constexpr const char* PILOT = "tester";

    enum class Drawing { nowhere, on_display };

    // The options come on top of those that switch off sound, music, joysticks and the title screens.
    // `prepare` runs before the start-up, to put files into the folder.
    explicit WholeGame(const std::vector<std::string>& options = {},
                       const std::function<void(const TempFolder&)>& prepare = {}, Drawing drawing = Drawing::nowhere);
    ~WholeGame();

    // A new game in the current mission, or else the built-in one, up to the end of its first frame.
    bool start_level(int level);

    // Passes of the main loop; while the game window is in front, each is a frame.
    void run_frames(int count);
    void run_seconds(double seconds);
    int frames_in(double seconds) const;
    // To the end of the script, and for one pass more.
    void run_script();
    // False when the time is up first.
    [[nodiscard]] bool run_until(const std::function<bool()>& condition, double seconds = 60);

    // Calls into the game as the main loop does, so that the action may close the game window.
    static void call(const std::function<void()>& action);

    static bool is_playing(); // the game window is in front

    GeneratedData files;
    ScriptedInput input;
    int frame_ms = 20;

    // Runs when a blocking screen (a briefing, a message box, the bonus) has been drawn and the script is at its end.
    // It adds the keys that answer it.
    std::function<void()> answer_screen = [this] { input.press(KEY_ESC); };

private:
    static void begin_pass();
    void answer_waiting_screen();

    bool in_main_loop_ = false; // the pass that begins is not a nested one
    int nested_passes_ = 0;
    WindowId waiting_screen_;
};
