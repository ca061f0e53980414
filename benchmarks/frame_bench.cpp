// Whole frames with the cockpit, on a fixed path through the largest level and in the test pilot's fight: against the
// least that a frame can cost on the same display, and with an OpenGL that does nothing.
#include "benchmarks/support/fight.h"
#include "benchmarks/support/figures.h"
#include "benchmarks/support/levels.h"
#include "engine/graphics/gl/dgl.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/video.h"
#include "engine/util/game_config.h"
#include "engine/util/strutil.h"
#include "game/assets/gamefont.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/demo/demo_files.h"
#include "game/demo/playback.h"
#include "game/hud/cockpit.h"
#include "game/hud/game_frame.h"
#include "game/ports/demo.h"
#include "game/render/paging.h"
#include "game/render/preload.h"
#include "game/render/texmerge.h"
#include "game/state/demo_state.h"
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
#include <cmath>
#include <fstream>
#include <iterator>
#include <numeric>

namespace {

constexpr int FRAMES_PER_SEGMENT = 4;
constexpr int ROUNDS = 5;
constexpr int FIGHT_ROUNDS = 3;
constexpr double SLOWEST_SHARE = 0.01;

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
    // Makes room for this many frames at once, so that no frame that is timed or counted grows the list.
    explicit FrameTimes(std::size_t frames = 0) : best_ms_(frames, std::numeric_limits<double>::max()) {}

    void time_frame(std::size_t frame, const auto& draw)
    {
        if (frame >= best_ms_.size())
            best_ms_.resize(frame + 1, std::numeric_limits<double>::max());
        const auto start = std::chrono::steady_clock::now();
        draw();
        const std::chrono::duration<double, std::milli> taken = std::chrono::steady_clock::now() - start;
        best_ms_[frame] = std::min(best_ms_[frame], taken.count());
    }

    void time_round(std::size_t frames, const auto& draw)
    {
        for (std::size_t frame = 0; frame < frames; ++frame)
            time_frame(frame, draw);
    }

    void time_round(std::span<const Pose> path, const auto& draw)
    {
        for (std::size_t frame = 0; frame < path.size(); ++frame)
            time_frame(frame, [&] { draw(path[frame]); });
    }

    double mean() const { return std::reduce(best_ms_.begin(), best_ms_.end()) / static_cast<double>(best_ms_.size()); }
    double worst() const { return std::ranges::max(best_ms_); }

    // The mean of that share of the frames that take longest.
    double slowest(double share) const
    {
        std::vector<double> sorted = best_ms_;
        std::ranges::sort(sorted, std::greater());
        const auto count = std::max<std::ptrdiff_t>(1, std::lround(share * static_cast<double>(sorted.size())));
        return std::reduce(sorted.begin(), sorted.begin() + count) / static_cast<double>(count);
    }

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

Bytes fight_demo()
{
    std::ifstream file(KELDRAN_FIGHT_DEMO, std::ios::binary);
    Bytes demo{std::istreambuf_iterator<char>(file), {}};
    if (demo.empty())
        throw std::runtime_error("build the target fight_demo first");
    return demo;
}

bool is_playing_back()
{
    return Newdemo_state == ND_STATE_PLAYBACK && Newdemo_vcr_state == ND_STATE_PLAYBACK;
}

// A frame that shows a picture for the first time is not a steady one. This marks them; the pictures still go to the
// OpenGL that is installed.
bool texture_uploaded = false;
decltype(dglTexImage2D) upload_texture = nullptr;
decltype(dgluBuild2DMipmaps) build_mipmaps = nullptr;

void watch_texture_uploads()
{
    upload_texture = dglTexImage2D;
    build_mipmaps = dgluBuild2DMipmaps;
    dglTexImage2D = [](auto... arguments) {
        texture_uploaded = true;
        upload_texture(arguments...);
    };
    dgluBuild2DMipmaps = [](auto... arguments) {
        texture_uploaded = true;
        return build_mipmaps(arguments...);
    };
}

// Counts the allocations of the steady frames, and those that are not.
struct FrameAllocations {
    std::uint64_t in_steady_frames = 0;
    int unsteady_frames = 0;

    void count(const auto& frame)
    {
        texture_uploaded = false;
        const std::uint64_t before = allocation_count();
        frame();
        in_steady_frames += texture_uploaded ? 0 : allocation_count() - before;
        unsteady_frames += texture_uploaded ? 1 : 0;
    }
};

// The recorded fight from its start. A playback loads the level afresh, and then its textures as a level that begins
// does.
void replay_fight()
{
    WholeGame::call([] { newdemo_start_playback("fight.dem"); });
    ogl_cache_level_textures();
}

// Returns the frames that it ran.
std::size_t play_to_the_end(WholeGame& game)
{
    std::size_t frames = 0;
    for (; is_playing_back(); ++frames)
        game.run_frames(1);
    return frames;
}

// Each recorded frame plays once, and the last goes back to the menus, so that it is no frame of the fight.
std::size_t count_fight_frames(WholeGame& game)
{
    replay_fight();
    const std::size_t frames = play_to_the_end(game);
    if (frames < 2)
        throw std::runtime_error("the fight does not play back");
    return frames - 1;
}

void report_fight(std::size_t frames, const FrameTimes& fight, const FrameTimes& floor,
                  const FrameAllocations& allocations)
{
    report_figure("frames of the fight", static_cast<double>(frames), "");
    report_figure("of them showing a picture for the first time", allocations.unsteady_frames, "");
    report_figure("floor", floor.mean(), "ms");
    report_figure("fight", fight.mean(), "ms");
    report_figure("slowest 1% of the fight", fight.slowest(SLOWEST_SHARE), "ms");
    report_at_most("fight against the floor", fight.mean() / floor.mean(), "times", 3);
    report_at_most("slowest 1% of the fight against the floor", fight.slowest(SLOWEST_SHARE) / floor.mean(), "times",
                   6);
    report_at_most("allocations in the steady frames of the fight", static_cast<double>(allocations.in_steady_frames),
                   "", 0);
}

// The recorded fight played back through the whole game from the main menu, each recorded frame once, without waiting
// for the clock.
void fight_on_a_display(benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    const auto height = static_cast<int>(state.range(1));
    const VirtualDisplay display(width, height);
    const auto prepare = [&](const TempFolder& folder) {
        folder.write("keldran.cfg", string_printf("ResolutionX=%d\nResolutionY=%d\nWindowMode=1\n", width, height));
        folder.write(demo_path("fight.dem"), fight_demo());
    };
    WholeGame game({}, prepare, WholeGame::Drawing::on_display);
    game.frame_ms = Fight::FRAME_MS;
    watch_texture_uploads();

    const std::size_t frames = count_fight_frames(game);
    FrameTimes fight(frames);
    FrameTimes floor(frames);
    FrameAllocations allocations;
    for ([[maybe_unused]] auto _ : state) {
        replay_fight();
        allocations = {};
        for (std::size_t frame = 0; frame < frames; ++frame) {
            allocations.count([&] {
                fight.time_frame(frame, [&] {
                    game.run_frames(1);
                    dglFinish();
                });
            });
        }
        play_to_the_end(game);
        floor.time_round(frames, [] { draw_floor({}); });
    }
    report_fight(frames, fight, floor, allocations);
}
BENCHMARK(fight_on_a_display)->Args({640, 480})->Args({1920, 1080})->Iterations(FIGHT_ROUNDS)->Unit(benchmark::kSecond);

// The same fight as it is played, so the robots think and shoot as well. The pilot's own thoughts are left out.
void fight_without_opengl(benchmark::State& state)
{
    FrameTimes frames(Fight::FRAMES);
    FrameAllocations allocations;
    for ([[maybe_unused]] auto _ : state) {
        WholeGame game;
        watch_texture_uploads();
        Fight fight(game);
        allocations = {};
        for (std::size_t frame = 0; frame < Fight::FRAMES; ++frame) {
            fight.prepare_frame();
            allocations.count([&] { frames.time_frame(frame, [&] { game.run_frames(1); }); });
        }
    }
    report_at_most("the game's own share of a frame of the fight", frames.mean(), "ms", 0.5);
    report_figure("and of its slowest 1%", frames.slowest(SLOWEST_SHARE), "ms");
    report_figure("frames showing a picture for the first time", allocations.unsteady_frames, "");
    report_at_most("allocations in the steady frames of the fight", static_cast<double>(allocations.in_steady_frames),
                   "", 0);
}
BENCHMARK(fight_without_opengl)->Iterations(FIGHT_ROUNDS)->Unit(benchmark::kSecond);

} // namespace
