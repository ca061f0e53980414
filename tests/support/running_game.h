// The real program, driven from outside as a player drives it: a fresh install in a private folder, on a display of
// its own, with real key events. A test learns what happens from the screen, the log and the files that it writes.
//
// A change of window discards the keys that are queued, so send such a key with press_for_new_screen, which returns
// only once keys reach the new window. Whatever waits throws, with the end of the log, when the program ends or the
// time is up.
#pragma once

#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/virtual_display.h"

#include <optional>
#include <string>
#include <vector>

class RunningGame {
public:
    explicit RunningGame(int width = 640, int height = 480);

    // Returns once the first screen is shown, and with "-notitles" once it takes keys. It may be called again after the
    // program has ended. The wrapper is a command that runs the program, such as one that enters a network namespace.
    void start(const std::vector<std::string>& options = {}, const std::vector<std::string>& wrapper = {});
    // Returns at once, for a program that may never get as far as a screen of its own.
    void launch(const std::vector<std::string>& options = {}, const std::vector<std::string>& wrapper = {});
    // Keys go to the window under the pointer.
    void point_into_window();
    std::optional<int> wait_for_exit() { return program_->wait_for_exit(); }
    int process_id() const { return program_->id(); }
    std::chrono::duration<double> start_up_time() const { return start_up_time_; } // until the first screen
    std::optional<int> exit_code() { return program_->exit_code(); }
    // Asks the program to quit, as closing its window does.
    void request_quit();

    // Keys are named as xdotool names them: "Return", "alt+F2", "a".
    void press(const std::string& key, int times = 1);
    void type(const std::string& text);
    void hold(const std::string& key);
    void release(const std::string& key);
    // Returns once another window has come to the front, has been drawn and takes keys.
    void press_for_new_screen(const std::string& key);
    // Starts the program, makes the pilot "ace" and begins a new game on the difficulty offered, past the briefing.
    void start_new_pilots_game();
    // A window that comes to the front may discard the input queued before it, and the log names it just before that.
    // So a key that menus and flight ignore is pressed until the log shows it taken; a title or a briefing would take
    // it as any other key.
    void wait_until_keys_are_taken();

    void wait_for(std::string_view what, const std::function<bool()>& condition);
    // Until the picture has changed so often. In play the ship's bobbing changes it, and in a text field the cursor.
    void wait_for_frames(int count);
    void wait_for_log(std::string_view text, int times = 1);

    ScreenImage screenshot() const { return display.screenshot(); }
    // Of this start, with the debugging lines.
    std::string log() const { return folder.read_text(OUTPUT_FILE); }
    int count_in_log(std::string_view text) const;

    TempFolder folder; // the program's own, with the player's files
    VirtualDisplay display;
    // Variables for the program, set after the usual ones and so taking their place: "SDL_AUDIODRIVER=disk".
    std::vector<std::string> environment;

private:
    static constexpr const char* OUTPUT_FILE = "output.txt";

    std::optional<ChildProcess> program_;
    std::chrono::duration<double> start_up_time_{};
};
