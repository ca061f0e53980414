/*
 * Runs the program as a child process, sends it keys through xdotool and follows it by counting
 * texts in its log and comparing screenshots. launch only starts the process; start also waits for
 * a picture and, without titles, for working keys. Every wait for progress goes through wait_for,
 * which gives up as soon as the program has ended. Quitting, waiting and asking for the exit code
 * need a program that was launched before.
 */
#include "support/running_game.h"

#include "engine/util/strutil.h"
#include "support/generated_data.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace {

constexpr std::string_view ACTIVATION = "EVENT_WINDOW_ACTIVATED";
constexpr std::size_t LOG_TAIL = 2000; // characters
// A key that menus and flight ignore, and the end of the line that logs its press.
constexpr const char* IDLE_KEY = "Shift_R";
constexpr std::string_view IDLE_KEY_TRACE = "SHIFT RSHFT\n";
constexpr std::chrono::milliseconds IDLE_KEY_WAIT{300};

// A picture without any pixels counts as black too.
bool is_black(const ScreenImage& image)
{
    return std::ranges::all_of(image.pixels, [](std::uint32_t pixel) { return pixel == 0; });
}

} // namespace

RunningGame::RunningGame(int width, int height) : display(width, height)
{
    // A copy, since the program writes beside its own file and would see through a link.
    std::filesystem::copy_file(KELDRAN_PROGRAM, folder.path() / "krx");
    std::filesystem::create_directory_symlink(generated_data_folder(), folder.path() / "data");
    folder.write("keldran.cfg", string_printf("WindowMode=1\nResolutionX=%d\nResolutionY=%d\n", width, height));
    // For the program only. Xlib and the graphics driver leak, and a driver that has been unloaded cannot be named in
    // a suppression. The tests that use WholeGame look for the game's own leaks.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
}

void RunningGame::start(const std::vector<std::string>& options, const std::vector<std::string>& wrapper)
{
    const auto started = std::chrono::steady_clock::now();
    launch(options, wrapper);
    // The log names the window before anything is drawn in it, so the picture must also have
    // stopped being black.
    wait_for("the first screen", [this] { return count_in_log(ACTIVATION) > 0 && !is_black(screenshot()); });
    start_up_time_ = std::chrono::steady_clock::now() - started;
    point_into_window();
    if (std::ranges::find(options, "-notitles") != options.end())
        wait_until_keys_are_taken();
}

void RunningGame::launch(const std::vector<std::string>& options, const std::vector<std::string>& wrapper)
{
    // The order matters: the wrapper runs env, env sets the variables and then runs the program
    // with its options. Of two values for one variable, env keeps the later, which is the test's.
    std::vector<std::string> command = wrapper;
    command.insert(command.end(), {"env", "DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                   "SDL_VIDEO_WINDOW_POS=0,0"});
    command.insert(command.end(), environment.begin(), environment.end());
    command.insert(command.end(), {folder.path() / "krx", "-debug", "-nocursor"});
    command.insert(command.end(), options.begin(), options.end());

    // The old process is let go before its log is emptied. Without the empty log, start could take
    // an activation from the run before for the new one.
    program_.reset();
    folder.write(OUTPUT_FILE, "");
    program_.emplace(command, folder.path() / OUTPUT_FILE);
}

// Two positions make sure that the pointer really moves, even if it rests on one of them already.
void RunningGame::point_into_window()
{
    // Without a window manager, keys go to the window that the pointer has moved into.
    display.xdotool({"mousemove", "1", "1", "mousemove", "2", "2"});
}

void RunningGame::request_quit()
{
    program_->send_signal(SIGTERM); // the program takes it as the same event
}

void RunningGame::press(const std::string& key, int times)
{
    display.xdotool({"key", "--repeat", std::to_string(times), key});
}

void RunningGame::type(const std::string& text)
{
    display.xdotool({"type", text});
}

void RunningGame::hold(const std::string& key)
{
    display.xdotool({"keydown", key});
}

void RunningGame::release(const std::string& key)
{
    display.xdotool({"keyup", key});
}

// Returns right after the last key is sent, without waiting for flight to begin.
void RunningGame::start_new_pilots_game()
{
    start({"-notitles"});
    type("ace");
    press_for_new_screen("Return");
    press_for_new_screen("Return"); // new game
    press_for_new_screen("Return"); // difficulty
    press("Escape");                // the briefing
}

void RunningGame::press_for_new_screen(const std::string& key)
{
    // Both are taken before the key is sent. Taken afterwards, they might already include the new
    // window, and the waits below would never end well. With 3 activations before the key, the
    // fourth is awaited, then a changed picture, then working keys.
    const int activations = count_in_log(ACTIVATION);
    const ScreenImage before = screenshot();
    press(key);
    wait_for("a new window after " + key, [&] { return count_in_log(ACTIVATION) > activations; });
    wait_for("a new picture after " + key, [&] { return screenshot() != before; });
    wait_until_keys_are_taken();
}

void RunningGame::wait_until_keys_are_taken()
{
    const int taken = count_in_log(IDLE_KEY_TRACE);
    // A single press could be discarded with the old window's queue, so each round presses again
    // and gives the log 300 ms to show it. A round without a trace just leads to the next.
    wait_for("keys to reach the window", [&] {
        press(IDLE_KEY);
        return wait_until([&] { return count_in_log(IDLE_KEY_TRACE) > taken; }, IDLE_KEY_WAIT);
    });
}

void RunningGame::wait_for(std::string_view what, const std::function<bool()>& condition)
{
    bool met = false;
    const bool in_time = wait_until([&] {
        // Asked before the condition. The other way round, a program that met the condition and
        // ended between the two questions would be reported as a failure.
        const bool ended = program_->exit_code().has_value();
        met = condition();
        return met || ended;
    });
    if (met)
        return;
    const std::string text = log();
    // If the wait ended in time but the condition was not met, the program must have ended. Of a
    // log of 5000 characters the message shows the part from 3000 on, and a shorter log than
    // LOG_TAIL is shown whole.
    throw std::runtime_error(std::string(in_time ? "The program ended before " : "Waited in vain for ") +
                             std::string(what) + ". The log ends:\n" +
                             text.substr(text.size() - std::min(text.size(), LOG_TAIL)));
}

// Each poll compares a new screenshot with the last one, and count goes down only when they
// differ. Several changes between two polls count as one. The count must be at least 1, as from 0
// it would step past the end.
void RunningGame::wait_for_frames(int count)
{
    ScreenImage last = screenshot();
    wait_for("new frames", [&] {
        const ScreenImage before = std::exchange(last, screenshot());
        return before != last && --count == 0;
    });
}

// Counts from the launch on, so a text that was logged before the call is enough.
void RunningGame::wait_for_log(std::string_view text, int times)
{
    wait_for(text, [&] { return count_in_log(text) >= times; });
}

// Matches do not overlap: "aa" is found twice in "aaaa". The text must not be empty, or the search
// would stay where it is forever.
int RunningGame::count_in_log(std::string_view text) const
{
    const std::string lines = log();
    int count = 0;
    for (std::size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + text.size()))
        ++count;
    return count;
}
