// The option screen for volumes, the source of music and the player's own music files.
#include "engine/audio/digi.h"
#include "engine/audio/music/music_files.h"
#include "engine/audio/songs.h"
#include "engine/util/game_config.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/menus/file_browser.h"
#include "game/menus/option.h"
#include "game/menus/option_screens.h"
#include "game/state/game_mode.h"
#include "game/state/game_window.h"
#include "game/world/objects/sound_objects.h"

namespace {

constexpr int TYPED_PATH_LENGTH = 254;
// Keeps the play order buttons apart from the music type buttons on the same screen, so that a
// choice in one set does not clear the other.
constexpr int PLAY_ORDER_GROUP = 1;
constexpr std::array<std::string_view, 1> PLAYLIST_EXTENSIONS = {".m3u"};

void restart_music()
{
    // The current song is shut down before the next starts, so that changed settings apply. With a
    // game window the level's song plays, otherwise the title song.
    songs_uninit();
    if (Game_wind)
        songs_play_level_song(Current_level_num, 0);
    else
        songs_play_song(SONG_TITLE, true);
}

void restart_level_music()
{
    // Track and play order matter only to level music, so outside a game the title song is not
    // interrupted.
    if (Game_wind)
        restart_music();
}

void apply_effects_volume()
{
    // The volume is set before the test sound, which lets the player hear the new level.
    digi_set_digi_volume(digi_volume_from_setting(GameCfg.DigiVolume));
    digi_play_sample_once(SOUND_VOLUME_TEST, FIX_ONE);
}

void apply_music_volume()
{
    songs_set_volume(GameCfg.MusicVolume);
}

Option option_music_type(std::string_view label, music_type type)
{
    // Restarts music in and out of a game, as the type decides the source of the title song too.
    return option_radio(label, GameCfg.MusicType, type).then(restart_music);
}

Option option_play_order(std::string_view label, music_play_order order)
{
    return option_radio(label, GameCfg.CMLevelMusicPlayOrder, order, PLAY_ORDER_GROUP).then(restart_level_music);
}

void browse_for(MusicPath& setting, std::string title, Extensions extensions, bool select_dir)
{
    // Holds the setting by reference, so it must outlive the browser. The callers here pass
    // members of GameCfg.
    const auto store = [&setting](std::string_view path) { setting = path; };
    select_file_recursive({std::move(title), extensions, select_dir, store}, setting);
}

void browse_for_level_music()
{
    // The last argument lets a directory be chosen as well as a playlist, unlike the browsers for
    // single songs.
    browse_for(GameCfg.CMLevelMusicPath,
               "Select directory or\nM3U playlist to\n play level music from.\n CTRL-D to change drive",
               PLAYLIST_EXTENSIONS, true);
}

void add_song_file(Options& options, const std::string& occasion, song_number song)
{
    MusicPath& setting = GameCfg.CMMiscMusic[song];
    // The occasion is copied, because the string passed in is gone by the time the entry is
    // chosen. The reference stays good, since it leads to an element of GameCfg.
    options.push_back(option_entry(occasion + " (browse...)", [occasion, &setting] {
        browse_for(setting, "Select " + occasion + " music.\nCTRL-D to change drive", jukebox_exts, false);
    }));
    // The typed field edits the same setting that the browser stores into.
    options.push_back(option_input(setting, TYPED_PATH_LENGTH));
}

// Changes to volume, type, track order and play order act at once through their `then` functions.
// The paths have none, and do_sound_menu deals with them after the screen closes.
Options sound_options()
{
    Options options = {
        option_slider(game_text(TXT_EFFECTS_VOLUME), GameCfg.DigiVolume, MAX_VOLUME_SETTING).then(apply_effects_volume),
        option_slider("music volume", GameCfg.MusicVolume, MAX_VOLUME_SETTING).then(apply_music_volume),
        option_check(game_text(TXT_SWAP_STEREO), GameCfg.ReverseStereo),
        option_text(),
        option_text("music type:"),
        option_music_type("no music", MUSIC_TYPE_NONE),
        option_music_type("built-in/addon music", MUSIC_TYPE_BUILTIN),
        option_music_type("cd music", MUSIC_TYPE_REDBOOK),
        option_music_type("jukebox", MUSIC_TYPE_JUKEBOX),
        option_text(),
        option_text("cd music / jukebox options:"),
        option_check("force mac cd track order", GameCfg.OrigTrackOrder).then(restart_level_music),
        option_text(),
        option_text("jukebox options:"),
        option_entry("path for level music (browse...)", browse_for_level_music),
        option_input(GameCfg.CMLevelMusicPath, TYPED_PATH_LENGTH),
        option_text(),
        option_text("level music play order:"),
        option_play_order("continuously", MUSIC_ORDER_CONTINUOUS),
        option_play_order("one track per level", MUSIC_ORDER_LEVEL),
        option_play_order("random", MUSIC_ORDER_RANDOM),
        option_text(),
        option_text("non-level music:"),
    };
    add_song_file(options, "main menu", SONG_TITLE);
    add_song_file(options, "briefing", SONG_BRIEFING);
    add_song_file(options, "credits", SONG_CREDITS);
    add_song_file(options, "escape sequence", SONG_ENDLEVEL);
    add_song_file(options, "game ending", SONG_ENDGAME);
    return options;
}

} // namespace

void do_sound_menu()
{
    // Follows the setting behind the music that plays now: the level path in a game, the title
    // song otherwise. It is a reference while `before` is a copy, so the two differ after an edit.
    const MusicPath& playing = Game_wind ? GameCfg.CMLevelMusicPath : GameCfg.CMMiscMusic[SONG_TITLE];
    const MusicPath before = playing;
    run_options("Sound Effects & Music", sound_options());
    // Editing another path, such as the credits song or the level path from the main menu, does
    // not interrupt the music.
    if (playing != before)
        restart_music();
}
