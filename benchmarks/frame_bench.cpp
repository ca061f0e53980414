// Whole frames with the cockpit, on a fixed path through the largest level: against the least that a frame can cost on
// the same display, and with an OpenGL that does nothing.
#include "benchmarks/support/figures.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/video.h"
#include "engine/util/game_config.h"
#include "engine/util/strutil.h"
#include "game/assets/gamefont.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/hud/cockpit.h"
#include "game/hud/game_frame.h"
#include "game/render/paging.h"
#include "game/render/preload.h"
#include "game/render/texmerge.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/state/player.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "support/generated_data.h"
#include "support/test_world.h"
#include "support/virtual_display.h"
#include "support/whole_game.h"

#include <SDL.h>

#include <chrono>
#include <numeric>

namespace {

constexpr int LARGEST_LEVEL = 27;
constexpr int FRAMES_PER_SEGMENT = 4;
constexpr int ROUNDS = 5;

struct Pose {
    vms_vector pos;
    vms_matrix orient;
};

// The centres of the segments on the way from the ship to the one that is farthest from it.
std::vector<vms_vector> longest_way()
{
    std::vector<int> found{ConsoleObject->segnum};
    std::vector<int> reached_from(Num_segments, -1);
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const int child : Segments[found[i]].children) {
            if (child >= 0 && child != found.front() && reached_from[child] == -1) {
                reached_from[child] = found[i];
                found.push_back(child);
            }
        }
    }
    std::vector<vms_vector> way;
    for (int segnum = found.back(); segnum != -1; segnum = reached_from[segnum])
        way.insert(way.begin(), compute_segment_center(Segments[segnum]));
    return way;
}

std::vector<Pose> flight_path()
{
    const std::vector<vms_vector> way = longest_way();
    std::vector<Pose> path;
    vms_matrix orient = ConsoleObject->orient;
    for (std::size_t i = 0; i + 2 < way.size(); ++i) {
        for (int step = 0; step < FRAMES_PER_SEGMENT; ++step) {
            const auto between = [&](std::size_t from) {
                return vm_vec_scale_add(way[from], vm_vec_sub(way[from + 1], way[from]),
                                        FIX_ONE * step / FRAMES_PER_SEGMENT);
            };
            const vms_vector up = orient.uvec;
            vm_vector_2_matrix(orient, vm_vec_sub(between(i + 1), between(i)), &up);
            if (find_point_seg(between(i), -1) != -1)
                path.push_back({between(i), orient});
        }
    }
    return path;
}

void remove_other_ships()
{
    for (const object& obj : object_slots()) {
        if ((obj.type == OBJ_PLAYER || obj.type == OBJ_COOP) && &obj != ConsoleObject)
            obj_delete(object_number(obj));
    }
}

// The game as far as drawing needs it. The world stands still, but its textures are animated.
class LevelOnScreen {
public:
    LevelOnScreen(int width, int height)
    {
        GameCfg.AspectX = height;
        GameCfg.AspectY = width;
        GameCfg.WindowMode = 1;
        Game_screen_mode = screen_mode(width, height);
        load_text();
        gr_init(Game_screen_mode);
        gamefont_init();
        texmerge_init(TEXMERGE_CACHE_ENTRIES);

        Game_mode = GM_SINGLE_PLAYER;
        FrameTime = FIX_ONE / 60;
        local_player().energy = INITIAL_ENERGY;
        local_player().shields = INITIAL_SHIELDS;
        local_player().homing_object_dist = -1;
        init_objects();
        if (const LevelLoad load = load_level(string_printf("level%02d.rkl", LARGEST_LEVEL)); !load.ok())
            throw std::runtime_error(load.problem);
        remove_other_ships();
        piggy_load_level_data();
        ogl_cache_level_textures();
        Screen_mode = SCREEN_GAME;
        init_cockpit();
    }

    ~LevelOnScreen() { gr_close(); }
    LevelOnScreen(const LevelOnScreen&) = delete;
    LevelOnScreen& operator=(const LevelOnScreen&) = delete;

private:
    LoadedGameData data_;
};

void place_ship(const Pose& pose)
{
    move_object_to(*ConsoleObject, pose.pos);
    ConsoleObject->orient = pose.orient;
}

void draw_frame(const Pose& pose)
{
    GameTime64 += FrameTime;
    do_special_effects();
    place_ship(pose);
    game_render_frame();
    gr_flip();
    dglFinish();
}

// Clearing, one textured quad over the whole screen, and showing it.
void draw_floor(const Pose&)
{
    gr_set_current_canvas(nullptr);
    ogl_ubitmapm_cs(0, 0, BITMAP_CANVAS_SIZE, BITMAP_CANVAS_SIZE, resident_bitmap(Textures[1]));
    gr_flip();
    dglFinish();
}

// Keeps each frame's best time of all the rounds, which leaves out what else the machine was doing.
class FrameTimes {
public:
    void time_round(std::span<const Pose> path, const auto& draw)
    {
        best_ms_.resize(path.size(), std::numeric_limits<double>::max());
        for (std::size_t frame = 0; frame < path.size(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            draw(path[frame]);
            const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
            best_ms_[frame] = std::min(best_ms_[frame], taken.count());
        }
    }

    double mean() const { return std::reduce(best_ms_.begin(), best_ms_.end()) / static_cast<double>(best_ms_.size()); }
    double worst() const { return std::ranges::max(best_ms_); }

private:
    std::vector<double> best_ms_;
};

void frame_on_a_display(benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const VirtualDisplay display(width, height);
    SDL_Init(SDL_INIT_VIDEO);
    {
        const LevelOnScreen level(width, height);
        const std::vector<Pose> path = flight_path();
        FrameTimes frames;
        FrameTimes floor;
        for ([[maybe_unused]] auto _ : state) {
            frames.time_round(path, draw_frame);
            floor.time_round(path, draw_floor);
        }
        report_figure("floor", floor.mean(), "ms");
        report_figure("whole frame", frames.mean(), "ms");
        report_figure("slowest frame", frames.worst(), "ms");
        report_at_most("whole frame against the floor", frames.mean() / floor.mean(), "times", 3);
    }
    SDL_Quit();
}
BENCHMARK(frame_on_a_display)->Args({640, 480})->Args({1920, 1080})->Iterations(ROUNDS)->Unit(benchmark::kSecond);

// Passes of the main loop, so the robots think and shoot as well.
void frame_without_opengl(benchmark::State& state)
{
    WholeGame game;
    game.start_level(LARGEST_LEVEL);
    const std::vector<Pose> path = flight_path();
    const auto play_frame = [&](const Pose& pose) {
        local_player().shields = MAX_SHIELDS;
        place_ship(pose);
        game.run_frames(1);
    };
    FrameTimes frames;
    for ([[maybe_unused]] auto _ : state)
        frames.time_round(path, play_frame);

    const std::uint64_t before = allocation_count();
    std::ranges::for_each(path, play_frame);
    const std::uint64_t allocations = allocation_count() - before;
    report_at_most("the game's own share of a frame", frames.mean(), "ms", 0.5);
    report_at_most("and of the slowest frame", frames.worst(), "ms", 0.5);
    report_at_most("allocations on the whole flight", static_cast<double>(allocations), "", 0);
}
BENCHMARK(frame_without_opengl)->Iterations(ROUNDS)->Unit(benchmark::kMillisecond);

} // namespace
