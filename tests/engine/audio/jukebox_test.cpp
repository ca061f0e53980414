/*
 * Drives the jukebox as the game does, with requests for level songs and regular polls, and judges
 * it by four things: the announcements caught from the HUD hook, the track number it leaves in
 * GameCfg, the lines in the log, and the side on which the sound is heard. Songs come from
 * folders, archives and playlists, both inside the game's file tree and outside it. Lists and some
 * songs are read off the game's thread and taken up at a later poll, so a test has to keep polling
 * before it checks a result. The tracks are made to sound on the left or the right alone, which
 * tells them apart in the recording.
 */
#include "engine/audio/music/jukebox.h"

#include "datagen/formats/hog_writer.h"
#include "engine/audio/fresh_start.h"
#include "engine/audio/hooks.h"
#include "engine/audio/library_calls.h"
#include "engine/audio/music/mixer_music.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/speakers.h"
#include "engine/audio/watched_folder.h"
#include "engine/fixmath/random.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "engine/util/search_path.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace {

using testing::ElementsAre;

// What the jukebox announced during the running test.
std::vector<std::string> announced;

bool only_left(Level level)
{
    return level.left > 0.2 && level.right < QUIET;
}

bool only_right(Level level)
{
    return only_left({level.right, level.left});
}

bool any_sound(Level level)
{
    return !silence(level);
}

// Polls as the game does until the jukebox has announced this many songs; false when it never does.
[[nodiscard]] bool wait_for_announcements(std::size_t count)
{
    // The count may be passed between two checks, so a caller that compares the list has to allow
    // for more entries than it waited for.
    return wait_until([count] {
        songs_poll();
        return announced.size() >= count;
    });
}

// Each test logs this first, so that it counts only its own lines.
constexpr std::string_view TEST_BEGINS = "A test of the jukebox begins";

int count_in_log(std::string_view text)
{
    // Goes from the newest line back to the one that marks the test's start. It counts lines, not
    // occurrences, so a text found twice in one line counts once.
    int count = 0;
    for (int line = CON_LINES_MAX - 1; line >= 0 && con_line(line).text != TEST_BEGINS; --line)
        count += con_line(line).text.view().find(text) != std::string_view::npos ? 1 : 0;
    return count;
}

class Jukebox : public testing::Test {
protected:
    // The body runs after the members are set up, so the music type is not wiped by fresh_start,
    // and what the sound driver logs as it opens stands before the marker line and is not counted.
    // The hook takes no captures, which is why the announcements are kept in a global that each
    // test has to empty.
    Jukebox()
    {
        con_printf(CON_CRITICAL, "%s\n", TEST_BEGINS.data());
        GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
        announced.clear();
        audio_hooks.hud_message = [](std::string_view text) { announced.emplace_back(text); };
    }

    // Asks for a level's song, and waits for a playlist and a song's file that are read meanwhile. The song that
    // then plays.
    static int play_level_song(int level, int offset = 0)
    {
        songs_play_level_song(level, offset);
        EXPECT_TRUE(wait_until([] {
            // The list's state is taken before the poll. Asked afterwards, the list could become
            // ready just behind a poll that had not yet seen it, and the wait would end before its
            // song was even asked for.
            const bool ready = jukebox_ready();
            songs_poll();
            return ready && !songs_on_their_way();
        }));
        return songs_is_playing();
    }

    std::string outside_path(std::string_view name) const { return outside.path() / name; }

    // All four sound alike: tests that use them go by the track number, not by ear.
    void use_four_tracks() const
    {
        for (const char* name : {"a.flac", "b.flac", "c.flac", "d.flac"})
            tree.write(std::string("music/") + name, left);
        GameCfg.CMLevelMusicPath = "music";
    }

    // The track's place in the list, counted from 0. The entry after it in CMLevelMusicTrack holds
    // the length of the list.
    static int track_for(int level, int offset = 0)
    {
        EXPECT_NE(play_level_song(level, offset), NO_SONG);
        return GameCfg.CMLevelMusicTrack[0];
    }

    // Plays the list in level order: the first level's track is heard on the left, the second's on the right.
    void hear_left_then_right_by_level(const std::string& list)
    {
        GameCfg.CMLevelMusicPath = list;
        GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;
        track_for(1);
        EXPECT_TRUE(speakers.hear(only_left));
        track_for(2);
        EXPECT_TRUE(speakers.hear(only_right));
    }

    // Short ones, from the tools, in the file tree.
    void encode_sides(const std::string& left_name, const std::string& right_name) const
    {
        encode_tone(tree, left_name, {.seconds = 0.3, .side = Side::left});
        encode_tone(tree, right_name, {.seconds = 0.3, .side = Side::right});
    }

    const FreshStart fresh_start;
    // 8192 of 32768 is a level of 0.25, just above the 0.2 that only_left and only_right ask for.
    const Bytes left = flac_file(8192, 0);
    const Bytes right = flac_file(0, 8192);
    TempFileTree tree;
    TempFolder outside;
    Speakers speakers{SoundSystem::sdl_mixer};
};

TEST_F(Jukebox, MovesFromOneFileToTheNextAndRoundAgain)
{
    outside.write("a.flac", left);
    // The capitals show that the ending is matched whatever its case, and the picture below that
    // other files in the folder are left out.
    outside.write("b.FLAC", right);
    outside.write("cover.pcx", "no music");
    GameCfg.CMLevelMusicPath = outside.path().string();

    // The song number belongs to the level, not to the track: it is still 7 after the jukebox has
    // moved through the list.
    ASSERT_EQ(play_level_song(3, 0), 7);
    ASSERT_TRUE(wait_until([] {
        songs_poll();
        return announced.size() == 3;
    }));
    EXPECT_THAT(announced, ElementsAre("Now playing: a.flac", "Now playing: b.FLAC", "Now playing: a.flac"));
    EXPECT_EQ(songs_is_playing(), 7);
    EXPECT_EQ(search_path().size(), 1U);

    const std::vector<Level> heard = speakers.recording();
    // With no sound on the right the search gives the end of the recording, and this comparison
    // would hold by itself. The next line rules that out.
    EXPECT_LT(std::ranges::find_if(heard, only_left), std::ranges::find_if(heard, only_right));
    EXPECT_NE(std::ranges::find_if(heard, only_right), heard.end());
}

TEST_F(Jukebox, StoppingForgetsATrackThatHasJustEnded)
{
    use_four_tracks();
    play_level_song(1, 0);
    // Nothing polls while the track runs out, so its end is still waiting to be acted on when the
    // songs are stopped. The poll after that must not start the next track.
    speakers.listen(1.5);
    songs_stop_all();
    songs_poll();
    EXPECT_EQ(announced.size(), 1U);
}

TEST_F(Jukebox, PlaysOutOfAnArchive)
{
    const datagen::ArchiveFile songs[] = {{"a.flac", right}, {"b.hmp", organ_song()}, {"c.mid", midi_file()}};
    outside.write("album.hog", datagen::write_hog(songs));
    GameCfg.CMLevelMusicPath = outside_path("album.hog");
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;

    for (const int level : {1, 2, 3}) {
        EXPECT_EQ(track_for(level), level - 1);
        EXPECT_TRUE(speakers.hear(level == 1 ? only_right : any_sound)) << level;
        // Without silence in between, any_sound could be met by the song before.
        songs_stop_all();
        EXPECT_TRUE(speakers.hear(silence));
    }
}

TEST_F(Jukebox, PlaylistNamesFilesAnywhereAndLongNamesAreShortened)
{
    // Without the "~/" the name has 50 characters. The announcement keeps the last 40 behind three
    // dots, so ten of the twenty x are left.
    const std::string long_name = "~/" + std::string(20, 'x') + "0123456789012345678901234.flac";
    outside.write("one.flac", left);
    outside.write(long_name.substr(2), right);
    setenv("HOME", outside.path().c_str(), 1);
    // The list has an ending in capitals, a comment, an empty line, Windows line ends and a last
    // line with no end at all. Only the two songs may count as entries, hence track 1 of 2 below.
    tree.write("list.M3U", "#EXTM3U\r\n\r\n" + outside_path("one.flac") + "\r\n" + long_name);
    hear_left_then_right_by_level("list.M3U");
    EXPECT_THAT(GameCfg.CMLevelMusicTrack, ElementsAre(1, 2));
    EXPECT_EQ(announced.back(), "Now playing: ...xxxxxxxxxx0123456789012345678901234.flac");

    songs_pause_resume();
    EXPECT_TRUE(silence(peak(speakers.listen())));
    songs_pause_resume();
    songs_set_volume(4);
    // Half the setting gives half of 0.25: the level of a recorded track follows the setting
    // directly, not by its square as MIDI does.
    EXPECT_NEAR(peak(speakers.listen(0.5)).right, 0.125, 0.01);
}

TEST_F(Jukebox, RelativePlaylistEntriesAreLookedForBesideThePlaylistFirst)
{
    // The first entry is found only beside the list and the third only in the game's tree. The
    // second is in both, and the right side shows that the one beside the list wins.
    outside.write("album/list.m3u", "sub/right.flac\nboth.flac\nmusic/left.flac\n");
    outside.write("album/sub/right.flac", right);
    outside.write("album/both.flac", right);
    tree.write("both.flac", left);
    tree.write("music/left.flac", left);
    GameCfg.CMLevelMusicPath = outside_path("album/list.m3u");
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;

    for (const int level : {1, 2, 3}) {
        track_for(level);
        EXPECT_TRUE(speakers.hear(level == 3 ? only_left : only_right)) << level;
    }
    EXPECT_EQ(announced.front(), "Now playing: sub/right.flac");
}

TEST_F(Jukebox, EntriesBesideThePlaylistThatAreNoFilesSaySo)
{
    outside.write("album/song.flac", left);
    std::filesystem::create_directory(outside.path() / "album/folder.ogg");
    // Opening a pipe that nobody writes to would block, so the kind of file has to be known before
    // it is opened for reading.
    ASSERT_EQ(mkfifo((outside.path() / "album/pipe.mp3").c_str(), 0600), 0);
    outside.write("album/list.m3u", "folder.ogg\npipe.mp3\nsong.flac\n");
    GameCfg.CMLevelMusicPath = outside_path("album/list.m3u");

    ASSERT_EQ(play_level_song(1, 0), SONG_FIRST_LEVEL);
    EXPECT_TRUE(speakers.hear(only_left));
    EXPECT_EQ(count_in_log("folder.ogg could not be loaded: not a regular file"), 1);
    EXPECT_EQ(count_in_log("pipe.mp3 could not be loaded: not a regular file"), 1);
}

TEST_F(Jukebox, ContinuousOrderAdvancesOncePerNewLevel)
{
    use_four_tracks();
    EXPECT_EQ(track_for(1), 0);
    EXPECT_EQ(track_for(2), 0); // the first level's song still plays
    // The request for level 2 left the playing song alone and did not count as a new level. Level
    // 1 after the stop is therefore the same level again and keeps track 0, while level 7 moves on
    // to track 1.
    songs_stop_all();
    EXPECT_EQ(track_for(1), 0);
    songs_stop_all();
    EXPECT_EQ(track_for(7), 1);
    // An offset steps through the list whatever the level, and round its ends: from 1 to 0, on to
    // 3, and back to 0.
    EXPECT_EQ(track_for(7, -1), 0);
    EXPECT_EQ(track_for(7, -1), 3);
    EXPECT_EQ(track_for(7, 1), 0);
}

TEST_F(Jukebox, LevelAndRandomOrder)
{
    use_four_tracks();
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;
    // Levels beyond the list start over: (6 - 1) % 4 = 1.
    EXPECT_EQ(track_for(6), 1);

    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_RANDOM;
    d_srand(1); // it draws 16838, 5758 and 10113
    // Each draw is taken modulo the four tracks, which gives 2, 2 and 1. The offset of 1 in the
    // second request makes for a new draw, not a step from 2 to 3.
    EXPECT_EQ(track_for(1), 2);
    EXPECT_EQ(track_for(1, 1), 2);
    EXPECT_EQ(track_for(1), 1);
}

TEST_F(Jukebox, ScreensHaveFilesOfTheirOwn)
{
    use_four_tracks();
    outside.write("title.mid", midi_file());
    GameCfg.CMMiscMusic[SONG_TITLE] = outside_path("title.mid");
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
    EXPECT_TRUE(speakers.hear([](Level level) {
        // The file is read off this thread and starts at a later poll, so the listening itself has
        // to keep polling.
        songs_poll();
        return any_sound(level);
    }));
    // No file is set for this screen. With nothing else playing that means no song, but a level's
    // song that is already running goes on and its number is returned.
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), NO_SONG);
    play_level_song(1, 0);
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), SONG_FIRST_LEVEL);
}

TEST_F(Jukebox, TracksThatCannotStartAreSkippedOnceRoundAndNotTriedAgain)
{
    encode_sides("left.ogg", "right.mp3");
    tree.write("notes.ogg", "These are the words of a song, not its sound.");
    // One entry is missing and one has a music file's ending but only text inside. The first is
    // reported with the playlist, the second when it fails to load, and neither a second time
    // although four announcements take the list twice round.
    tree.write("list.m3u", "left.ogg\ngone.flac\nnotes.ogg\nright.mp3\n");
    GameCfg.CMLevelMusicPath = "list.m3u";

    ASSERT_EQ(play_level_song(1, 0), SONG_FIRST_LEVEL);
    ASSERT_TRUE(wait_until([] {
        songs_poll();
        return announced.size() == 4;
    })) << announced.size();
    EXPECT_THAT(announced, ElementsAre("Now playing: left.ogg", "Now playing: right.mp3", "Now playing: left.ogg",
                                       "Now playing: right.mp3"));
    EXPECT_EQ(count_in_log("Playlist list.m3u: 1 of its 4 entries are not there, the first of them gone.flac"), 1);
    EXPECT_EQ(count_in_log("notes.ogg could not be loaded: "), 1);
    const std::vector<Level> heard = speakers.recording();
    EXPECT_LT(std::ranges::find_if(heard, only_left), std::ranges::find_if(heard, only_right));
    EXPECT_NE(std::ranges::find_if(heard, only_right), heard.end());
}

// Entries written on another machine, then two songs of this one. Twice round the list, the missing ones are named
// once with their count, and the game's thread never looks for them, which would list a folder for each.
TEST_F(Jukebox, MissingEntriesAreNamedOnceWithTheirCountAndLookedForOffTheGameThread)
{
    tree.write("music/left.flac", left);
    tree.write("music/right.flac", right);
    constexpr int MISSING = 40;
    std::string list;
    for (int entry = 0; entry < MISSING; ++entry)
        list += "music/Album " + std::to_string(entry) + "\\Track 00.mp3\n";
    // The list lies outside the tree but its last two songs inside it, so they are found only by
    // the second place that is looked in.
    outside.write("list.m3u", list + "music/left.flac\nmusic/right.flac\n");
    GameCfg.CMLevelMusicPath = outside_path("list.m3u");
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_CONTINUOUS;
    const WatchedFolder watched(tree.path() / "music");
    ASSERT_EQ(play_level_song(1), SONG_FIRST_LEVEL);
    // Two songs can be played, so four announcements are two full rounds past the missing entries.
    ASSERT_TRUE(wait_for_announcements(4)) << testing::PrintToString(announced);
    EXPECT_EQ(count_in_log("could not be loaded"), 0);
    EXPECT_EQ(count_in_log("Playlist " + outside_path("list.m3u") +
                           ": 40 of its 42 entries are not there, the first of them music/Album 0\\Track 00.mp3"),
              1);
    EXPECT_FALSE(watched.touched_by_watcher());
}

TEST_F(Jukebox, ALevelsTrackThatFailsGivesWayToTheNextAndAListOfNoneFallsSilent)
{
    encode_sides("left.ogg", "right.mp3");
    tree.write("list.m3u", "left.ogg\ngone.flac\nright.mp3\n");
    GameCfg.CMLevelMusicPath = "list.m3u";
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;
    // Level 2 belongs to track 1, which is missing, so the next one that can be played is taken.
    EXPECT_EQ(track_for(2), 2);
    EXPECT_TRUE(speakers.hear(only_right));

    // The second entry does exist, but a playlist inside a playlist is not followed and counts as
    // a file that cannot be played.
    tree.write("none.m3u", "gone.flac\nlist.m3u\n");
    GameCfg.CMLevelMusicPath = "none.m3u";
    EXPECT_EQ(play_level_song(1, 0), NO_SONG);
    EXPECT_EQ(con_line(CON_LINES_MAX - 1).text, "Jukebox: none of the 2 music file(s) in none.m3u could be played");
    EXPECT_TRUE(speakers.hear(silence));
}

TEST_F(Jukebox, TrackThatEndsAsSoonAsItBeginsIsNotStartedOverAndOver)
{
    encode_tone(tree, "blip.mp3", {.seconds = 0.01});
    // Trimming to a length of 0 leaves a proper FLAC file without a single sample.
    run_tool({"sox", "--null", "--rate", "44100", "--bits", "24", tree.path() / "empty.flac", "trim", "0", "0"});
    for (const std::string name : {"blip.mp3", "empty.flac"}) {
        const std::string list = name + ".m3u";
        // With a single entry the next track is the same one again, so a jukebox that simply moved
        // on would start it at every poll.
        tree.write(list, name + "\n");
        GameCfg.CMLevelMusicPath = list;
        const std::size_t announced_before = announced.size();
        // Such a track may end before the request is answered, and then is never announced.
        play_level_song(1, 0);
        // Twenty polls over a second give it the chance to start again.
        for (int poll = 0; poll < 20; ++poll) {
            speakers.listen(0.05);
            songs_poll();
        }
        EXPECT_LE(announced.size() - announced_before, 1U) << name;
        EXPECT_EQ(songs_is_playing(), NO_SONG) << name;
        EXPECT_EQ(con_line(CON_LINES_MAX - 1).text,
                  "Jukebox: none of the 1 music file(s) in " + list + " could be played");
    }
    EXPECT_EQ(count_in_log("blip.mp3 ended as soon as it began"), 1);
    EXPECT_EQ(count_in_log("empty.flac held no sound"), 1);
}

// The sound library tells of the end of such a song seconds late, too late for it to count as one that ended at once.
TEST_F(Jukebox, MidiFileWithNoNotesAsALevelsOnlySongIsRefusedOnceAndNotAnnounced)
{
    // The track holds a tempo but no note.
    tree.write("quiet.mid", midi_track_file(TEMPO));
    tree.write("list.m3u", "quiet.mid\n");
    GameCfg.CMLevelMusicPath = "list.m3u";
    EXPECT_EQ(play_level_song(1), NO_SONG);
    // Ten seconds of polling, long enough for a late report of the song's end to show up as an
    // announcement or a second line in the log.
    for (int poll = 0; poll < 40; ++poll) {
        speakers.listen(0.25);
        songs_poll();
    }
    EXPECT_THAT(announced, testing::IsEmpty());
    EXPECT_EQ(count_in_log("quiet.mid could not be loaded: holds no notes"), 1);
}

TEST_F(Jukebox, FolderOrArchiveIsListedOffTheGameThread)
{
    const datagen::ArchiveFile songs[] = {{"a.flac", left}, {"b.flac", right}};
    outside.write("folder/a.flac", left);
    outside.write("folder/b.flac", right);
    outside.write("album.hog", datagen::write_hog(songs));
    for (const char* name : {"folder", "album.hog"}) {
        GameCfg.CMLevelMusicPath = outside_path(name);
        const WatchedFolder watched(outside.path());
        jukebox_load();
        EXPECT_TRUE(wait_until(jukebox_ready)) << name;
        // The list's length is filled in once the jukebox is ready, before any song has been asked
        // for.
        EXPECT_EQ(GameCfg.CMLevelMusicTrack[1], 2) << name;
        EXPECT_FALSE(watched.touched_by_watcher()) << name;
        jukebox_unload();
    }
}

TEST_F(Jukebox, MidiSongIsReadOffTheGameThreadAndAnnouncedOnceItPlays)
{
    outside.write("song.mid", midi_file());
    outside.write("list.m3u", "song.mid\n");
    GameCfg.CMLevelMusicPath = outside_path("list.m3u");
    const WatchedFolder watched(outside.path());
    EXPECT_EQ(play_level_song(1), SONG_FIRST_LEVEL);
    EXPECT_TRUE(speakers.hear(any_sound));
    EXPECT_THAT(announced, ElementsAre("Now playing: song.mid"));
    EXPECT_FALSE(watched.touched_by_watcher());
}

// The game's own kind of song, in a playlist: it is read off the game's thread, and the next song follows it.
TEST_F(Jukebox, HmpSongIsReadOffTheGameThreadAndTheNextFollowsIt)
{
    tree.write("music/organ.hmp", organ_song());
    encode_tone(tree, "music/right.ogg", {.seconds = 0.3, .side = Side::right});
    // The first entry is a path from the root of the tree, for beside the list it would be
    // music/music/organ.hmp. The second is found beside the list.
    tree.write("music/list.m3u", "music/organ.hmp\nright.ogg\n");
    GameCfg.CMLevelMusicPath = "music/list.m3u";
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_CONTINUOUS;
    const WatchedFolder watched(tree.path() / "music");
    ASSERT_EQ(play_level_song(1), SONG_FIRST_LEVEL);
    ASSERT_TRUE(wait_for_announcements(3)) << testing::PrintToString(announced);
    // A fourth song may have been announced by now, so only the first three are compared.
    EXPECT_THAT(std::vector(announced.begin(), announced.begin() + 3),
                ElementsAre("Now playing: music/organ.hmp", "Now playing: right.ogg", "Now playing: music/organ.hmp"));
    EXPECT_TRUE(std::ranges::any_of(speakers.recording(), only_right));
    EXPECT_FALSE(watched.touched_by_watcher());
}

TEST_F(Jukebox, ANewerSongGoesBeforeAMidiSongThatIsStillBeingRead)
{
    outside.write("a.mid", midi_file());
    outside.write("b.flac", right);
    GameCfg.CMLevelMusicPath = outside.path().string();
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;
    ASSERT_EQ(play_level_song(2), SONG_FIRST_LEVEL + 1);
    // No poll comes between these two requests, so the MIDI song is overtaken before it can start.
    // When its file has been read, it must be dropped.
    songs_play_level_song(1, 0);
    songs_play_level_song(2, 0);
    // The song is heard once a poll has found it decoded ahead.
    ASSERT_TRUE(wait_until([] {
        songs_poll();
        return !songs_on_their_way();
    }));
    // Polling goes on for a while, in case the MIDI song arrives late and takes over.
    for (int poll = 0; poll < 8; ++poll) {
        EXPECT_TRUE(speakers.hear(only_right));
        songs_poll();
    }
    EXPECT_THAT(announced, ElementsAre("Now playing: b.flac", "Now playing: b.flac"));
}

TEST_F(Jukebox, PlaylistThatCannotBeReadIsNamedWithTheReasonOnce)
{
    std::filesystem::create_directory(outside.path() / "folder.m3u");
    // The two links point at each other, so following either never arrives at a file.
    std::filesystem::create_symlink("round.m3u", outside.path() / "loop.m3u");
    std::filesystem::create_symlink("loop.m3u", outside.path() / "round.m3u");
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"gone.m3u", "not found"},
        {"folder.m3u", "not a regular file"},
        {"loop.m3u", "a link that leads round in a loop"},
    };
    for (const auto& [name, reason] : cases) {
        GameCfg.CMLevelMusicPath = outside_path(name);
        // The second level asks for the same list again, and the reason must still stand in the
        // log only once.
        for (const int level : {1, 2})
            EXPECT_EQ(play_level_song(level), NO_SONG) << name;
        EXPECT_EQ(count_in_log("Playlist " + outside_path(name) + " could not be read: " + reason), 1) << name;
        songs_uninit();
    }
}

TEST_F(Jukebox, LongPlaylistIsReadOnceAndNotOnTheGamesThread)
{
    encode_sides("left.ogg", "right.mp3");
    std::string list;
    constexpr int ENTRIES = 100'000;
    // Neighbouring entries sound on opposite sides, so the side tells level 1's track from level
    // 2's.
    for (int entry = 0; entry < ENTRIES; ++entry)
        list += entry % 2 == 0 ? "left.ogg\n" : "right.mp3\n";
    tree.write("list.m3u", list);
    GameCfg.CMLevelMusicPath = "list.m3u";
    GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_LEVEL;

    const std::uint64_t reads_before = file_read_count();
    jukebox_load();
    // Loading only sets the reading going: no read has been counted here by the time jukebox_load
    // returns.
    EXPECT_EQ(file_read_count(), reads_before);
    EXPECT_EQ(play_level_song(1), SONG_FIRST_LEVEL);
    EXPECT_TRUE(speakers.hear(only_left));

    // A list read again would now have only a song that is missing.
    tree.write("list.m3u", "gone.ogg\n");
    EXPECT_EQ(play_level_song(2), SONG_FIRST_LEVEL + 1);
    EXPECT_TRUE(speakers.hear(only_right));
    // Track 1 of the full 100,000 shows that the list from the first reading is still in use.
    EXPECT_THAT(GameCfg.CMLevelMusicTrack, ElementsAre(1, ENTRIES));
}

TEST_F(Jukebox, PlaylistsFromOtherSystemsLoseTheirByteOrderMarkAndKeepTheirFolders)
{
    encode_sides("left.ogg", "sub/right.mp3");
    // The mark's three bytes would otherwise become part of the first name, and that file would
    // not be found. The last escape ends at the l because that is no hexadecimal digit; a name
    // that began with a digit or with a to f would be read into it.
    tree.write("list.m3u", "\xEF\xBB\xBFleft.ogg\r\nsub\\right.mp3\r\n");
    hear_left_then_right_by_level("list.m3u");
    // The backslash is turned only for finding the file; the announcement shows the entry as
    // written.
    EXPECT_THAT(announced, ElementsAre("Now playing: left.ogg", "Now playing: sub\\right.mp3"));
}

TEST_F(Jukebox, UnusableSourcesLeaveSilence)
{
    for (const char* name : {"a.ogg", "b.flac", "c.hmp"})
        tree.write(std::string("junk/") + name, "This is not music at all, whatever its name says.");
    // A missing folder, a missing playlist, a name longer than the 255 bytes Linux allows, and a
    // folder of files that only look like music.
    for (const std::string& path : {outside_path("gone"), outside_path("gone.m3u"), std::string(259, 'x'), {"junk"}}) {
        GameCfg.CMLevelMusicPath = path;
        // The orders choose their first track differently, and with each of them the search for
        // one that plays has to come to an end.
        for (const music_play_order order : {MUSIC_ORDER_CONTINUOUS, MUSIC_ORDER_LEVEL, MUSIC_ORDER_RANDOM}) {
            GameCfg.CMLevelMusicPlayOrder = order;
            for (const int level : {1, 2, 3})
                EXPECT_EQ(play_level_song(level, 0), NO_SONG) << path;
        }
    }
    EXPECT_THAT(announced, testing::IsEmpty());
}

} // namespace
