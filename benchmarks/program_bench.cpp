// The program as a whole: how soon it is ready, how long a level takes to load, and what it asks of the machine.
#include "benchmarks/support/figures.h"
#include "benchmarks/support/levels.h"
#include "engine/util/strutil.h"
#include "game/persist/save_game.h"
#include "game/ports/flow.h"
#include "support/running_game.h"
#include "support/whole_game.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ROUNDS = 5;
constexpr int MEMORY_ROUNDS = 5;
constexpr std::chrono::seconds WATCHING_TIME{4};
const std::vector<std::string> STRAIGHT_TO_THE_MENU = {"-notitles", "-pilot", WholeGame::PILOT};

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string process_file(int id, const char* name)
{
    std::ifstream file(string_printf("/proc/%d/%s", id, name));
    return {std::istreambuf_iterator<char>(file), {}};
}

double peak_megabytes(int id)
{
    constexpr std::string_view LABEL = "VmHWM:";
    const std::string status = process_file(id, "status");
    return parse_int(status.substr(status.find(LABEL) + LABEL.size())) / 1024.0;
}

// Of all its threads, in the program and in the kernel.
double processor_seconds(int id)
{
    constexpr int USER_TIME_FIELD = 13;
    std::istringstream stat(process_file(id, "stat"));
    const std::vector<std::string> fields{std::istream_iterator<std::string>(stat), {}};
    const int ticks = parse_int(fields.at(USER_TIME_FIELD)) + parse_int(fields.at(USER_TIME_FIELD + 1));
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// A pilot who has saved a game at the start of the largest level.
void install_pilot(const RunningGame& game)
{
    WholeGame earlier;
    earlier.start_level(LARGEST_LEVEL);
    state_save_all_sub(std::string(WholeGame::PILOT) + ".sg0", "largest");
    for (const char* extension : {".plr", ".plx", ".sg0"}) {
        const std::string name = WholeGame::PILOT + std::string(extension);
        game.folder.write(name, earlier.files.read(name));
    }
}

void start_to_main_menu(benchmark::State& state)
{
    RunningGame game;
    install_pilot(game);
    std::vector<double> times;
    for ([[maybe_unused]] auto _ : state) {
        game.start(STRAIGHT_TO_THE_MENU);
        times.push_back(game.start_up_time().count());
        game.request_quit();
        game.wait_for_exit();
    }
    report_at_most("until the menu is on the screen (median)", median(times), "s", 0.3);
}
BENCHMARK(start_to_main_menu)->Iterations(ROUNDS)->Unit(benchmark::kSecond);

// The fake clock lets the loading box's fixed second pass in no time. Textures are converted, but go nowhere.
void load_largest_level(benchmark::State& state)
{
    WholeGame game;
    game.start_level(1);
    for ([[maybe_unused]] auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!StartNewLevelSub(LARGEST_LEVEL, true))
            state.SkipWithError("the level did not load");
        report_at_most("coming from another level", seconds_since(start), "s", 0.1);
    }
}
BENCHMARK(load_largest_level)->Iterations(1)->Unit(benchmark::kSecond);

void idle_menu(benchmark::State& state)
{
    RunningGame game;
    install_pilot(game);
    for ([[maybe_unused]] auto _ : state) {
        game.start(STRAIGHT_TO_THE_MENU);
        const double before = processor_seconds(game.process_id());
        const Clock::time_point start = Clock::now();
        std::this_thread::sleep_for(WATCHING_TIME);
        const double share = (processor_seconds(game.process_id()) - before) / seconds_since(start);
        report_figure("with music and software OpenGL", 100 * share, "% of a core");
    }
}
BENCHMARK(idle_menu)->Iterations(1)->Unit(benchmark::kSecond);

double floor_program_megabytes(const RunningGame& game)
{
    const TempFolder& folder = game.folder;
    folder.write("floor.txt", ""); // else the last round's lines would count at once
    const ChildProcess floor({"env", "DISPLAY=" + game.display.name(), "SDL_VIDEODRIVER=x11", KELDRAN_FLOOR_PROGRAM},
                             folder.path() / "floor.txt");
    if (!wait_until([&] { return std::ranges::count(folder.read_text("floor.txt"), '\n') > 100; }))
        throw std::runtime_error("the floor program does not draw");
    return peak_megabytes(floor.id());
}

// Through the menus into the largest level, with sound and music, and once around the first room. The floor
// program's own peak varies by a few megabytes from one start to the next, so each is a median of several rounds.
void peak_memory(benchmark::State& state)
{
    RunningGame game;
    install_pilot(game);
    std::vector<double> floors;
    std::vector<double> peaks;
    for ([[maybe_unused]] auto _ : state) {
        floors.push_back(floor_program_megabytes(game));
        game.start(STRAIGHT_TO_THE_MENU);
        game.press("Down");
        game.press_for_new_screen("Return");
        game.press_for_new_screen("Return");
        game.wait_for_log(string_printf("Level %d begins", LARGEST_LEVEL));
        game.hold("Left");
        game.hold("Control_L");
        std::this_thread::sleep_for(WATCHING_TIME);
        peaks.push_back(peak_megabytes(game.process_id()));
        game.release("Control_L");
        game.release("Left");
        // Abandons the game, then quits from the main menu.
        game.press_for_new_screen("Escape");
        game.press_for_new_screen("Return");
        game.press("End");
        game.press("Return");
        game.wait_for_exit();
    }
    const double floor = median(floors);
    const double peak = median(peaks);
    report_figure("the floor program (median)", floor, "MB");
    report_figure("the game (median)", peak, "MB");
    report_at_most("above the floor", peak - floor, "MB", 48);
}
BENCHMARK(peak_memory)->Iterations(MEMORY_ROUNDS)->Unit(benchmark::kSecond);

} // namespace
