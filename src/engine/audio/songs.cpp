/*
 * Turns a request for a screen's or a level's song into a start on one of three sources, chosen by
 * GameCfg.MusicType. Each request runs songs_init, picks a file or a track, and mostly ends in
 * settle, which writes Song_playing or falls back to silence. Songs that follow one another do so
 * through hooks, which start the next piece when the last one ends. songs_poll has to run
 * regularly: it delivers the end of ".hmp" songs, starts a level song that waited for the playlist
 * and passes on the synthesizer's messages.
 */
#include "engine/audio/songs.h"

#include "engine/audio/hmp.h"
#include "engine/audio/hooks.h"
#include "engine/audio/music/jukebox.h"
#include "engine/audio/music/mixer_music.h"
#include "engine/audio/music/music_check.h"
#include "engine/audio/music/song_list.h"
#include "engine/audio/rbaudio.h"
#include "engine/os/midi_synth.h"
#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <optional>
#include <utility>

namespace {

constexpr std::uint32_t GAME_DISC_ID = KELDRAN_DISC_ID;
constexpr int GAME_DISC_FIRST_LEVEL_TRACK = 6;

std::vector<SongName> BIMSongs;
int Song_playing = NO_SONG;
int Redbook_playing = 0;  // the CD track last started
std::string file_playing; // the music file last started, which the synthesizer's complaint concerns

// A level's song asked for while the jukebox's playlist was still being read: it starts once the list is there,
// unless another request comes first.
struct WaitingLevelSong {
    int level_index = 0;
    int offset = 0;
};
std::optional<WaitingLevelSong> waiting_level_song;
MusicHook hmp_hook = nullptr; // of the ".hmp" song asked for last

// A ".hmp" song that could not be played is named, and one that could not or that has ended calls its hook.
void poll_hmp_song()
{
    const HmpSongNews news = digi_win32_poll_midi_song();
    if (!news.refusal.empty())
        report_unplayable_music(news.name, news.refusal);
    if (!news.ended)
        return;
    if (news.end.at_once && news.refusal.empty())
        con_printf(CON_CRITICAL, "Music %s ended as soon as it began\n", news.name.c_str());
    // The hook is cleared before it runs, since it may start another ".hmp" song, which stores a
    // hook of its own. Without a hook, the song that ended is stopped here.
    if (const MusicHook hook = std::exchange(hmp_hook, nullptr))
        hook(news.end);
    else
        digi_win32_stop_midi_song();
}

bool level_song_playing()
{
    return Song_playing >= SONG_FIRST_LEVEL;
}

// Records the outcome of a request. One that fails leaves silence.
int settle(bool started, int songnum)
{
    // Written only after the start, because songs_play_file stops all music first and so sets
    // Song_playing to NO_SONG.
    if (started)
        Song_playing = songnum;
    else
        songs_stop_all();
    return Song_playing;
}

// The CD.

void redbook_repeat_func(MusicEnd /*end*/)
{
    // Game time stands still while the drive starts the track again. The result is not looked at,
    // so start_time follows a failed start too.
    audio_hooks.stop_time();
    RBAPlayTracks(Redbook_playing, Redbook_playing, redbook_repeat_func);
    audio_hooks.start_time();
}

void redbook_first_song_func(MusicEnd /*end*/)
{
    audio_hooks.stop_time();
    // Without this, play_cd_level_song would find level 1's song marked as playing and return
    // without starting anything.
    Song_playing = NO_SONG;
    songs_play_level_song(1, 0);
    audio_hooks.start_time();
}

bool play_tracks(int first, int last, MusicHook hook)
{
    if (!RBAPlayTracks(first, last, hook))
        return false;
    Redbook_playing = first;
    return true;
}

bool play_cd_screen_song(int songnum, bool repeat)
{
    // The first track of the game's disc holds its data. The ending has the last, so the credits move up by one.
    const int track_count = RBAGetNumberOfTracks();
    // Songs 0, 1 and 2 take tracks 2, 3 and 4, the ending takes the last track and the credits,
    // song 4, take track 5, just below the first level track.
    int track = songnum + 2;
    if (songnum == SONG_ENDGAME)
        track = track_count;
    else if (songnum == SONG_CREDITS)
        track = songnum + 1;
    return in_range(songnum, SONG_FIRST_LEVEL) && in_range(track - 1, track_count) &&
           play_tracks(track, track, repeat ? redbook_repeat_func : nullptr);
}

int choose_cd_level_track(int level_index, int offset, int first, int last)
{
    // With tracks 6 to 14, level indexes 0 to 7 give 6 to 13 and index 8 gives 6 again; the last
    // track is left out, as the ending uses it. With no more than one track to choose from,
    // `first` is returned even if the disc lacks it, so the caller compares it with `last`.
    if (offset == 0)
        return last > first ? first + level_index % (last - first) : first;
    // Steps from the track last started and wraps at both ends: in 6 to 14, a step on from 14
    // gives 6 and a step back from 6 gives 14.
    const int track = Redbook_playing + offset;
    if (track < first)
        return last;
    return track > last ? first : track;
}

int play_cd_level_song(int level_index, int offset)
{
    const int songnum = SONG_FIRST_LEVEL + level_index;
    if (offset == 0 && Song_playing == songnum)
        return Song_playing;

    const int last = RBAGetNumberOfTracks();
    const bool own_disc = songs_haveg1_cd();
    const int track = choose_cd_level_track(level_index, offset, own_disc ? GAME_DISC_FIRST_LEVEL_TRACK : 1, last);
    // On a disc laid out like the game's, one track repeats for the level. Any other disc plays on
    // from the chosen track to its last, then starts over with level 1's song.
    const bool started =
        RBAEnabled() && track <= last &&
        (own_disc ? play_tracks(track, track, redbook_repeat_func) : play_tracks(track, last, redbook_first_song_func));
    // A failed start leaves the song that is playing alone; only from silence does it go on to
    // settle.
    if (!started && Song_playing != NO_SONG)
        return Song_playing;
    return settle(started, songnum);
}

// The jukebox.

void jukebox_hook_next(MusicEnd end)
{
    // Taken before the next track starts, since stopping the old one through songs_stop_all would
    // lose the number. The new track then counts as the same level's song. When no next track is
    // chosen, Song_playing stays as it is.
    const int songnum = Song_playing;
    if (jukebox_choose_next_track(end.at_once))
        settle(jukebox_play(jukebox_hook_next), songnum);
}

int play_jukebox_screen_song(int songnum, bool repeat)
{
    const auto& files = GameCfg.CMMiscMusic;
    // With no file chosen for the end of a level, the level's own song plays on.
    if (songnum == SONG_ENDLEVEL && level_song_playing() && files[SONG_ENDLEVEL].empty())
        return Song_playing;
    return settle(is_index_of(songnum, files) && songs_play_file(files[songnum], repeat, nullptr), songnum);
}

int play_jukebox_level_song(int level_index, int offset)
{
    // In continuous order, a new level does not interrupt the level song under way; a step to
    // another track still does.
    if (GameCfg.CMLevelMusicPlayOrder == MUSIC_ORDER_CONTINUOUS && offset == 0 && level_song_playing())
        return Song_playing;
    if (!jukebox_ready()) {
        // Has to come before the request is stored, because songs_stop_all drops any waiting one.
        songs_stop_all();
        waiting_level_song = WaitingLevelSong{level_index, offset};
        return NO_SONG;
    }
    return settle(jukebox_choose_track(level_index, offset) && jukebox_play(jukebox_hook_next),
                  SONG_FIRST_LEVEL + level_index);
}

// The song list.

int play_listed_song(int entry, bool repeat)
{
    const bool listed = is_index_of(entry, BIMSongs);
    // As with the jukebox, the level's song plays on when the list has no usable file for the end
    // of a level.
    if (entry == SONG_ENDLEVEL && level_song_playing() && !(listed && PHYSFSX_exists(BIMSongs[entry])))
        return Song_playing;
    return settle(listed && songs_play_file(BIMSongs[entry], repeat, nullptr), entry);
}

int play_listed_level_song(int level_index, int offset)
{
    if (offset != 0)
        return Song_playing;
    // Levels share the entries after the screens' songs in turn: a list of 8 has 3 of them, so
    // level index 4 gives entry 5 + 4 % 3 = 6. A list without any gives NO_SONG, which avoids a
    // division by zero and ends in silence.
    const int level_songs = static_cast<int>(BIMSongs.size()) - SONG_FIRST_LEVEL;
    return play_listed_song(level_songs > 0 ? SONG_FIRST_LEVEL + level_index % level_songs : NO_SONG, true);
}

} // namespace

void songs_init()
{
    // Read again at each request, so that the list and the settings below are current when a song
    // is chosen.
    BIMSongs = read_song_list();

    // Odd, and kept: these options overwrite the stored setting.
    if (GameArg.nomusic || (GameArg.nosdlmixer && GameCfg.MusicType == MUSIC_TYPE_JUKEBOX))
        GameCfg.MusicType = MUSIC_TYPE_NONE;
    else if (GameCfg.MusicType == MUSIC_TYPE_REDBOOK)
        RBAInit();
    else if (GameCfg.MusicType == MUSIC_TYPE_JUKEBOX)
        jukebox_load();

    songs_set_volume(GameCfg.MusicVolume);
}

void songs_uninit()
{
    songs_stop_all();
    jukebox_unload();
    BIMSongs.clear();
}

void songs_close()
{
    songs_uninit();
    mix_close_music();
}

int songs_play_song(int songnum, bool repeat)
{
    songs_init();
    switch (GameCfg.MusicType) {
    case MUSIC_TYPE_BUILTIN:
        return play_listed_song(songnum, repeat);
    case MUSIC_TYPE_REDBOOK:
        return settle(play_cd_screen_song(songnum, repeat), songnum);
    case MUSIC_TYPE_JUKEBOX:
        return play_jukebox_screen_song(songnum, repeat);
    default:
        songs_stop_all();
        return NO_SONG;
    }
}

int songs_play_level_song(int levelnum, int offset)
{
    songs_init();
    // Levels 1 and 2 give indexes 0 and 1, while -1 and -2 give 1 and 2, so the index is never
    // negative.
    const int level_index = levelnum > 0 ? levelnum - 1 : -levelnum;
    switch (GameCfg.MusicType) {
    case MUSIC_TYPE_BUILTIN:
        return play_listed_level_song(level_index, offset);
    case MUSIC_TYPE_REDBOOK:
        return play_cd_level_song(level_index, offset);
    case MUSIC_TYPE_JUKEBOX:
        return play_jukebox_level_song(level_index, offset);
    default:
        songs_stop_all();
        return NO_SONG;
    }
}

bool songs_play_file(std::string_view filename, bool repeat, MusicHook hook)
{
    // Comes before any check, so a file that is refused leaves silence and not the previous song.
    songs_stop_all();
    if (filename.empty())
        return false; // no music chosen
    file_playing = filename;
    // A message left over from the previous song would otherwise be reported under the new file's
    // name.
    os::synth_forget_message();
    // A MIDI or ".hmp" file is looked at where it is read, off the game's thread.
    const bool looked_at_later = has_extension(filename, ".mid") || is_hmp_file(filename);
    if (const std::optional<std::string> problem = looked_at_later ? std::nullopt : music_file_problem(filename)) {
        report_unplayable_music(filename, *problem);
        return false;
    }
    if (!is_hmp_file(filename))
        return mix_play_file(filename, repeat, hook);
    // Whether it is there is known without reading it, and a song list passes over one that is not.
    if (!PHYSFSX_exists(filename)) {
        report_unplayable_music(filename, NOT_FOUND);
        return false;
    }
    // Set only now, because songs_stop_all above clears it.
    hmp_hook = hook;
    return digi_win32_play_midi_song(filename, repeat);
}

bool songs_on_their_way()
{
    return mix_music_on_its_way() || digi_win32_midi_song_on_its_way();
}

bool songs_file_playing()
{
    return mix_music_playing() || digi_win32_midi_song_playing();
}

int songs_is_playing()
{
    return Song_playing;
}

void songs_stop_all()
{
    // Dropped first, so that a song stopped on purpose does not call its hook at a later poll.
    // RBAStop does the same for the CD's hook.
    hmp_hook = nullptr;
    digi_win32_stop_midi_song();
    RBAStop();
    mix_stop_music();
    Song_playing = NO_SONG;
    waiting_level_song.reset();
}

void songs_pause()
{
    digi_win32_pause_midi_song();
    if (GameCfg.MusicType == MUSIC_TYPE_REDBOOK)
        RBAPause();
    mix_pause_music();
}

void songs_resume()
{
    digi_win32_resume_midi_song();
    if (GameCfg.MusicType == MUSIC_TYPE_REDBOOK)
        RBAResume();
    mix_resume_music();
}

void songs_pause_resume()
{
    if (GameCfg.MusicType == MUSIC_TYPE_REDBOOK)
        RBAPauseResume();
    mix_pause_resume_music();
}

void songs_set_volume(int volume)
{
    digi_win32_set_midi_volume(volume);
    mix_set_music_volume(volume);
}

bool songs_haveg1_cd()
{
    // The player's option decides first and spares the drive a question. Without it, only the CD
    // setting compares the disc's ID.
    return GameCfg.OrigTrackOrder != 0 || (GameCfg.MusicType == MUSIC_TYPE_REDBOOK && RBAGetDiscID() == GAME_DISC_ID);
}

void songs_poll()
{
    if (const std::string_view notice = os::midi_take_notice(); !notice.empty())
        con_printf(CON_NORMAL, "%s", std::string(notice).c_str());
    // Taken before the polls below, whose hooks may start another file and so change file_playing.
    if (const std::string complaint = os::synth_take_message(); !complaint.empty())
        con_printf(CON_NORMAL, "Music %s: the synthesizer says: %s\n", file_playing.c_str(), complaint.c_str());
    mix_poll_music();
    poll_hmp_song();
    if (waiting_level_song && jukebox_ready()) {
        // Emptied before the song starts, so that one request is served once. The setting is not
        // looked up again here; the request goes straight to the jukebox.
        const WaitingLevelSong waiting = *std::exchange(waiting_level_song, std::nullopt);
        play_jukebox_level_song(waiting.level_index, waiting.offset);
    }
    jukebox_poll();
}
