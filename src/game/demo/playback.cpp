#include "game/demo/playback.h"

#include "engine/audio/songs.h"
#include "engine/fixmath/random.h"
#include "engine/util/args.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/demo/demo_files.h"
#include "game/demo/direction.h"
#include "game/demo/interpolation.h"
#include "game/demo/reader.h"
#include "game/demo/replay_players.h"
#include "game/demo/replay_world.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/menus.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/ui/newmenu.h"
#include "game/world/objects/death.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/morph.h"

namespace {

constexpr int FAST_STEP = 10; // recorded frames to a drawn one
constexpr fix BLEND_INTERVAL = FIX_ONE / 100;

// How the recorded frames are fitted to the drawn ones. Only a demo whose frames take no time is not interpolated.
enum class Pacing { undecided, catch_up, interpolate };

struct Playback {
    OpenDemo demo;
    Callsign pilot; // a demo overwrites the players

    Pacing pacing = Pacing::undecided;
    fix64 played_total = 0;

    std::optional<Glide> glide; // none until the objects of a new frame first move
    fix64 glide_start = 0;      // in played time
    fix64 glide_duration = 0;
    fix until_next_blend = BLEND_INTERVAL;
};

std::optional<Playback> playback;

// Each of the steps below returns how its last read went, and leaves stopping to settle().

FrameRead read_frame(Playback& p)
{
    p.glide.reset();
    return newdemo_read_frame_information(p.demo);
}

FrameRead read_frames(Playback& p, int count)
{
    FrameRead result = p.demo.at_eof ? FrameRead::end : FrameRead::frame;
    for (; count > 0 && result == FrameRead::frame; --count)
        result = read_frame(p);
    return result;
}

// The frame that loads a level leaves the level's own objects, which are not to be shown.
FrameRead step_forward(Playback& p)
{
    const int level = Current_level_num;
    const FrameRead result = read_frames(p, 1);
    return result == FrameRead::frame && Current_level_num != level ? read_frame(p) : result;
}

FrameRead step_back(Playback& p, int frames)
{
    const int level = Current_level_num;
    p.glide.reset();
    const FrameRead result = newdemo_back_frames(p.demo, frames);
    if (result != FrameRead::frame || Current_level_num == level)
        return result;
    newdemo_pop_ctrlcen_triggers(); // the ship left that level by its exit
    return frames == 1 ? newdemo_back_frames(p.demo, 1) : result;
}

// Reads on until the next frame lies ahead of the clock. The new objects begin where the old ones were shown.
FrameRead begin_next_glide(Playback& p)
{
    const int level = Current_level_num;
    const ObjectPoses shown = p.demo.framecount >= 0 ? current_poses() : ObjectPoses{};
    FrameRead result = FrameRead::frame;
    do
        result = step_forward(p);
    while (result == FrameRead::frame && Current_level_num == level &&
           p.demo.recorded_total - p.played_total < FrameTime);

    if (result == FrameRead::frame && Current_level_num == level)
        restore_poses(shown);
    p.glide_start = p.played_total - FrameTime;
    p.glide_duration = p.demo.recorded_total - p.played_total;
    return result;
}

void interpolate_frame(Playback& p)
{
    if (p.demo.framecount <= 0)
        return;
    p.until_next_blend -= FrameTime;
    if (p.until_next_blend > 0)
        return;
    p.until_next_blend = BLEND_INTERVAL;

    if (!p.glide)
        p.glide.emplace(p.demo.in);
    const fix64 elapsed = std::max<fix64>(p.played_total - p.glide_start, 0);
    p.glide->show(elapsed < p.glide_duration ? static_cast<fix>(elapsed * FIX_ONE / p.glide_duration) : FIX_ONE);
}

FrameRead play_interpolated(Playback& p)
{
    if (p.demo.framecount < 0 || p.demo.at_eof || p.demo.recorded_total - p.played_total < FrameTime) {
        if (const FrameRead result = begin_next_glide(p); result != FrameRead::frame)
            return result;
    }
    interpolate_frame(p);
    return FrameRead::frame;
}

void choose_pacing(Playback& p)
{
    if (p.demo.recorded_total > 0 && p.demo.recorded_time > 0) {
        p.pacing = Pacing::interpolate;
        p.played_total = p.demo.recorded_total + FrameTime;
    } else if (p.played_total > p.demo.recorded_total) {
        p.pacing = Pacing::catch_up;
    }
}

FrameRead play(Playback& p)
{
    p.played_total = p.demo.framecount > 0 ? p.played_total + FrameTime : p.demo.recorded_total;
    if (p.pacing == Pacing::undecided)
        choose_pacing(p);
    if (p.pacing == Pacing::interpolate)
        return play_interpolated(p);

    FrameRead result = read_frame(p);
    while (result == FrameRead::frame && p.pacing == Pacing::catch_up && p.played_total > p.demo.recorded_total)
        result = read_frame(p);
    return result;
}

void report(FrameRead failure)
{
    std::string message;
    if (failure == FrameRead::damaged)
        message = string_printf("%s %s", game_text(TXT_DEMO_READ_FAILED), game_text(TXT_DEMO_OLD_OR_DAMAGED));
    else if (failure == FrameRead::level_missing)
        message = string_printf("%s\n%s\n%s", game_text(TXT_CANNOT_PLAY_DEMO), game_text(TXT_DEMO_LEVEL_MISSING),
                                game_text(TXT_DEMO_OLD_OR_DAMAGED));
    else
        return;
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, message);
    free_mission();
}

// Ends the playback after a failure, or when it has played to its end. Any other way to the end pauses there.
void settle(FrameRead result, bool then_pause = false)
{
    if (result == FrameRead::frame || (result == FrameRead::end && !demo_runs_in_real_time())) {
        if (then_pause || result == FrameRead::end)
            Newdemo_vcr_state = ND_STATE_PAUSED;
        return;
    }
    report(result);
    newdemo_stop_playback();
}

void rewind(Playback& p)
{
    if (p.demo.framecount >= FAST_STEP)
        settle(step_back(p, FAST_STEP));
    else if (p.demo.framecount > 0)
        newdemo_goto_beginning();
}

// Empty when there is none.
std::string pick_random_demo()
{
    const string_array demos = list_demos();
    if (demos.empty()) {
        GameArg.autodemo = false;
        return {};
    }
    return demos[d_rand() % demos.size()];
}

bool open_demo(std::string_view name, DemoChoice choice)
{
    std::optional<Bytes> file = read_whole_file(demo_path(name));
    if (!file)
        return false;
    dead_player_end();     // in case the last game was left in the middle of a death
    morph_objects[0] = {}; // a demo draws with this record, and has no points to put into it
    ConsoleObject = Viewer = Objects.data();
    local_player().lives = 0;

    Playback& p = playback.emplace();
    p.pilot = local_player().callsign;
    p.demo.file = std::move(*file);
    if (!newdemo_read_demo_start(p.demo, choice))
        playback.reset();
    return playback.has_value();
}

// What closing the game window would have done, had the demo lasted until there was one.
void return_to_menus()
{
    digi_stop_digi_sounds();
    songs_play_song(SONG_TITLE, true);
    show_menus();
}

} // namespace

void newdemo_start_playback(std::string_view name)
{
    change_playernum_to(0);
    const DemoChoice choice = name.empty() ? DemoChoice::at_random : DemoChoice::by_player;
    const std::string file_name = name.empty() ? pick_random_demo() : std::string(name);
    if (file_name.empty() || !open_demo(file_name, choice))
        return;

    Game_mode = GM_SINGLE_PLAYER;
    Newdemo_state = Newdemo_vcr_state = ND_STATE_PLAYBACK;
    FrameTime = 0;
    HUD_clear_messages();
    if (!Game_wind)
        hide_menus();

    newdemo_playback_one_frame(); // the level, and the state of its walls
    newdemo_playback_one_frame(); // the first picture
    if (playback && !Game_wind)
        Game_wind = game_setup();
}

void newdemo_stop_playback()
{
    if (!playback)
        return;
    Newdemo_state = ND_STATE_NORMAL;
    change_playernum_to(0);
    local_player().callsign = playback->pilot;
    playback.reset();

    Rear_view = false;
    Game_mode = Newdemo_game_mode = GM_GAME_OVER;
    obj_relink_all();
    if (Game_wind)
        window_close(Game_wind);
    else
        return_to_menus();
}

void newdemo_playback_one_frame()
{
    if (!playback)
        return;
    Playback& p = *playback;
    prolong_player_effects();
    if (Newdemo_vcr_state != ND_STATE_PAUSED)
        show_frame_effects(p.demo.effects); // the game has let the flash fade in the meantime

    switch (Newdemo_vcr_state) {
    case ND_STATE_PLAYBACK:
        return settle(play(p));
    case ND_STATE_FASTFORWARD:
        return settle(read_frames(p, FAST_STEP));
    case ND_STATE_ONEFRAMEFORWARD:
        return settle(step_forward(p), true);
    case ND_STATE_REWINDING:
        return rewind(p);
    case ND_STATE_ONEFRAMEBACKWARD:
        return settle(step_back(p, 1), true);
    default:
        return;
    }
}

void newdemo_goto_beginning()
{
    if (!playback)
        return;
    Newdemo_vcr_state = ND_STATE_PLAYBACK;
    playback->played_total = 0;
    if (newdemo_read_demo_start(playback->demo, DemoChoice::by_player))
        settle(read_frames(*playback, 2), true);
    else
        newdemo_stop_playback();
}

void newdemo_goto_end()
{
    if (!playback)
        return;
    playback->glide.reset();
    Newdemo_vcr_state = ND_STATE_PLAYBACK;
    const FrameRead result = read_last_frame(playback->demo);
    Newdemo_vcr_state = ND_STATE_PAUSED;
    settle(result);
}

int newdemo_get_percent_done()
{
    if (playback)
        return static_cast<int>(playback->demo.in.position() * 100 / playback->demo.file.size());
    return Newdemo_state == ND_STATE_RECORDING ? Newdemo_num_written : 0;
}
