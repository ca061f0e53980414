/*
 * Runs the game inside the test process and passes control between the two. A hook at the start of
 * each event pass moves the fake clock on and tells the passes that run_frames starts from those
 * that a blocking screen makes in a loop of its own. When such a screen waits and the script has
 * run out, the hook has answer_screen supply the keys. The hook finds its game through one static
 * pointer, so only one WholeGame can run at a time.
 */
#include "support/whole_game.h"

#include "engine/graphics/video.h"
#include "engine/util/args.h"
#include "game/assets/mission.h"
#include "game/flow/level_start.h"
#include "game/flow/program.h"
#include "support/test_screen.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Counted since the last pass of the main loop. At 20 ms a pass this is 2000 seconds of the fake
// clock.
constexpr int MAX_NESTED_PASSES = 100'000;
constexpr int MS_PER_SECOND = 1000;

WholeGame* running_game = nullptr;

void read_options(const std::vector<std::string>& options)
{
    std::vector<const char*> command_line = {"krx", "-nosound", "-nomusic", "-nojoystick", "-notitles"};
    for (const std::string& option : options)
        command_line.push_back(option.c_str());
    InitArgs(command_line);
}

} // namespace

WholeGame::WholeGame(const std::vector<std::string>& options, const std::function<void(const TempFolder&)>& prepare,
                     Drawing drawing)
    : input(drawing == Drawing::on_display)
{
    if (prepare)
        prepare(files);
    read_options(options);
    if (drawing == Drawing::nowhere)
        install_null_gl();
    input.patience = std::numeric_limits<int>::max();
    // Pointer and hook have to be in place before the start-up, since a blocking screen gets its
    // answer only through them.
    running_game = this;
    event_add_pass_hook(begin_pass);

    start_up();
    // Only a folder without pilots has a blocking screen here: the one that asks for a name.
    const auto usual_answer = std::exchange(answer_screen, [this] { input.type(PILOT).press(KEY_ENTER); });
    open_main_menu();
    answer_screen = usual_answer;
}

WholeGame::~WholeGame()
{
    // Replaces whatever the test had set, so that a question asked while closing is answered with
    // Escape.
    answer_screen = [this] { input.press(KEY_ESC); };
    call([] { window_close(Game_wind); });
    shut_down();
    close_windows_left_open(); // which a test may have made to refuse even that
    gr_close();
    uninstall_null_gl();
    running_game = nullptr;
}

bool WholeGame::start_level(int level)
{
    if (!Current_mission && !load_mission_by_name(""))
        throw std::runtime_error("cannot load the built-in mission");
    // Stays false when LeaveEvents cuts StartNewGame short, because call swallows that exception.
    bool started = false;
    call([&] { started = StartNewGame(level); });
    run_frames(1);
    return started;
}

void WholeGame::run_frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // Set anew for each pass and taken back by begin_pass, so further passes that start inside
        // this one count as nested.
        in_main_loop_ = true;
        run_main_loop_pass();
    }
}

int WholeGame::frames_in(double seconds) const
{
    // Rounds down twice, to milliseconds and then to frames: 0.05 seconds at 20 ms a frame is 2
    // frames.
    return static_cast<int>(seconds * MS_PER_SECOND) / frame_ms;
}

void WholeGame::run_seconds(double seconds)
{
    run_frames(frames_in(seconds));
}

void WholeGame::run_script()
{
    while (!input.finished())
        run_frames(1);
    run_frames(1);
}

bool WholeGame::run_until(const std::function<bool()>& condition, double seconds)
{
    // The condition is checked before the first frame and again after the last: one second at 20
    // ms is 50 frames and up to 51 checks.
    for (int frames_left = frames_in(seconds); !condition(); --frames_left) {
        if (frames_left == 0)
            return false;
        run_frames(1);
    }
    return true;
}

void WholeGame::call(const std::function<void()>& action)
{
    try {
        action();
    } catch (const LeaveEvents&) {
        // The game window has closed.
    }
}

bool WholeGame::is_playing()
{
    return Game_wind && window_get_front() == Game_wind;
}

void WholeGame::begin_pass()
{
    if (running_game == nullptr)
        return;
    WholeGame& game = *running_game;
    game.input.clock.now_ms += game.frame_ms;
    if (std::exchange(game.in_main_loop_, false))
        game.nested_passes_ = 0;
    else
        game.answer_waiting_screen();
}

void WholeGame::answer_waiting_screen()
{
    if (++nested_passes_ > MAX_NESTED_PASSES)
        throw std::runtime_error("a screen is waiting for an answer that does not come");

    // A screen is waiting when it has stayed in front for a whole pass without a script to work it.
    const WindowId idle_screen = input.finished() ? window_get_front() : NO_WINDOW;
    // The first pass that finds a window in front only notes it, and the second answers it.
    // Forgetting it then gives the answer time to work; a window that is still there once the
    // script is done is answered again after two more passes.
    if (std::exchange(waiting_screen_, idle_screen) == idle_screen && idle_screen) {
        waiting_screen_ = NO_WINDOW;
        answer_screen();
    }
}
