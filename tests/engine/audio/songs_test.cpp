/*
 * Tests how the game picks its songs, and what it does with music that is missing or cannot be
 * played. The first tests need no sound: they write song files and lists into a temporary folder
 * and check the song numbers that come back. The later ones open SDL_mixer, and must keep calling
 * songs_poll, since some files are refused, and a song's early end is reported, only there. They
 * read the outcome from the newest console line. Two run the player in a child process, whose exit
 * code carries the verdict.
 */
#include "engine/audio/songs.h"

#include "engine/audio/fresh_start.h"
#include "engine/audio/music/mixer_music.h"
#include "engine/audio/music/song_list.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/speakers.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <sys/stat.h>

#include <gmock/gmock.h>

namespace {

// A MIDI file is read, and refused, at a later poll.
bool playing_once_read()
{
    // The poll has to be part of the wait, as it is what moves the loading on.
    EXPECT_TRUE(wait_until([] {
        songs_poll();
        return !songs_on_their_way();
    }));
    return songs_file_playing();
}

using testing::ElementsAre;

std::string newest_line()
{
    return std::string(con_line(CON_LINES_MAX - 1).text.view());
}

class Songs : public testing::Test {
protected:
    // Runs before the members are destroyed, so the music is closed while its files are still
    // there.
    ~Songs() override { songs_close(); }

    void add_songs(std::initializer_list<std::string_view> names) const
    {
        for (const std::string_view name : names)
            files.write(name, organ_song());
    }

    const FreshStart fresh_start;
    TempFileTree files;
};

TEST_F(Songs, ListFileGivesTheFirstWordOfEachLineThatNamesMusic)
{
    // A tab ends the first word, a lone carriage return ends a line, and spaces before a word are
    // skipped. Left out are the empty line, the text file and the name that is too long; the last
    // line counts without a line end.
    files.write("keldran.sng", "one.hmp\tdrums.bnk\r\n\r\nnotes.txt\r  Two.OGG x\nmuch-too-long-name.mid\nlast.flac");
    EXPECT_THAT(read_song_list(), ElementsAre("one.hmp", "Two.OGG", "last.flac"));
    // The other list is still there, but this one goes before it.
    files.write("qvx-p.sng", "other.mp3\n");
    EXPECT_THAT(read_song_list(), ElementsAre("other.mp3"));
}

TEST_F(Songs, ShortListOfKnownSizeIsCompleted)
{
    std::string list;
    for (int i = 0; i < 12; ++i)
        list += "a.hmp\n";
    // The twelve names take 72 bytes, and empty lines fill the rest. The size alone marks the list
    // as one to complete, with the 15 names from game08 to game22: 12 + 15 = 27. One byte more,
    // below, and it is taken as it stands.
    list.resize(422, '\n');
    files.write("keldran.sng", list);
    ASSERT_EQ(read_song_list().size(), 27U);
    EXPECT_EQ(read_song_list()[12], "game08.hmp");
    EXPECT_EQ(read_song_list()[26], "game22.hmp");

    files.write("keldran.sng", list + '\n');
    EXPECT_EQ(read_song_list().size(), 12U);
}

TEST_F(Songs, LevelsTakeTurnsOverTheSongsThatExist)
{
    // The five songs of the screens are listed whether or not their files exist. GAME02.HMP is
    // found despite its capitals, while game05.hmp, past a gap in the numbers, is not listed.
    add_songs({"game01.hmp", "GAME02.HMP", "game2.hmp", "game05.hmp"});
    EXPECT_THAT(read_song_list(), ElementsAre("keldran.hmp", "briefing.hmp", "endlevel.hmp", "endgame.hmp",
                                              "credits.hmp", "game01.hmp", "game02.hmp", "game2.hmp"));
    // Three level songs, numbers 5 to 7, take turns: level 5 is the fifth turn, (5 - 1) % 3 = 1,
    // which gives 5 + 1 = 6.
    EXPECT_EQ(songs_play_level_song(5, 0), 6);
    EXPECT_EQ(songs_play_level_song(-2, 0), 7);
    // An offset changes nothing with these songs: 7 plays on, though level 1 has song 5.
    EXPECT_EQ(songs_play_level_song(1, 1), 7);
    EXPECT_EQ(songs_is_playing(), 7);
}

TEST_F(Songs, LevelSongGoesOnWhenThereIsNoneForTheEscape)
{
    add_songs({"game01.hmp"});
    songs_play_level_song(1, 0);
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), 5);
    add_songs({"endlevel.hmp"});
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), SONG_ENDLEVEL);
}

TEST_F(Songs, WhatIsMissingLeavesSilence)
{
    add_songs({"one.hmp"});
    // The briefing is listed but has no file, and the credits lie past the end of the list. Either
    // request silences the title, unlike one for the escape. A list of two has no level songs
    // either.
    files.write("keldran.sng", "one.hmp\ngone.hmp\n");
    for (const int missing : {SONG_BRIEFING, SONG_CREDITS}) {
        EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
        EXPECT_EQ(songs_play_song(missing, true), NO_SONG);
    }
    songs_play_song(SONG_TITLE, true);
    EXPECT_EQ(songs_play_level_song(1, 0), NO_SONG);
}

TEST_F(Songs, OptionsOverrideTheMusicSetting)
{
    add_songs({"keldran.hmp"});
    // The game's own songs play without SDL_mixer, but the jukebox needs it, so songs_init turns
    // that setting to none.
    GameArg.nosdlmixer = true;
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
    GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
    songs_init();
    EXPECT_EQ(GameCfg.MusicType, MUSIC_TYPE_NONE);

    GameCfg.MusicType = MUSIC_TYPE_BUILTIN;
    GameArg.nomusic = true;
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), NO_SONG);
}

// A song that starts and fails at once would be started again by SDL_mixer on every buffer, and the synthesizer
// complain of it each time.
TEST_F(Songs, AMidiFileThatIsNotOneIsRefusedOnceRatherThanTriedAgainAndAgain)
{
    const std::string ogg = encode_tone(files, "tone.ogg", {.seconds = 0.1});
    // Sound music under the wrong name, so that only its kind can be the reason for refusing it.
    std::filesystem::rename(ogg, files.path() / "title.mid");
    ChildProcess player(
        [this] {
            const Speakers speakers(SoundSystem::sdl_mixer);
            GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
            GameCfg.CMMiscMusic[SONG_TITLE] = (files.path() / "title.mid").string();
            // Accepted at first, since the file is read only at a later poll; the refusal shows in
            // `playing`.
            const int song = songs_play_song(SONG_TITLE, true);
            const bool playing = playing_once_read();
            // Half a second of sound, time enough for many buffers, in which a song tried again
            // would add its complaints to the output.
            for (int i = 0; i < 10; ++i) {
                speakers.listen(0.05);
                songs_poll();
            }
            std::exit(song == SONG_TITLE && !playing &&
                              newest_line().ends_with(": not a MIDI file, whatever its name says")
                          ? EXIT_SUCCESS
                          : EXIT_FAILURE);
        },
        files.path() / "said.txt");
    EXPECT_EQ(player.wait_for_exit(), EXIT_SUCCESS);
    EXPECT_THAT(files.read_text("said.txt"), testing::Not(testing::HasSubstr("MIDI file: invalid")));
}

// What is left of an MP3 of a second after its first 2 KiB still says that it lasts a second, and plays for 85 ms.
TEST_F(Songs, MenuMusicTooShortToRepeatEndsOnceRatherThanDrones)
{
    encode_tone(files, "whole.mp3", {.seconds = 1});
    constexpr std::size_t KEPT = 2048;
    files.write("title.mp3", ByteView(files.read("whole.mp3")).first(KEPT));
    const Speakers speakers(SoundSystem::sdl_mixer);
    GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
    GameCfg.CMMiscMusic[SONG_TITLE] = (files.path() / "title.mp3").string();
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
    const std::string ended = "Music " + (files.path() / "title.mp3").string() + " ended as soon as it began";
    EXPECT_TRUE(wait_until([&ended] {
        songs_poll();
        return newest_line() == ended;
    }));
    // Polls while it listens, so that a song started again by a poll would be heard.
    EXPECT_TRUE(speakers.hear(
        [](Level level) {
            songs_poll();
            return silence(level);
        },
        1));
    EXPECT_TRUE(speakers.hear(silence, 1));
    // No further line has come: the end was reported once.
    EXPECT_EQ(newest_line(), ended);
}

// In a process of its own, so that an opening that never returns fails the test rather than stalling it.
TEST_F(Songs, FilesThatCannotBePlayedAreRefusedWithTheReason)
{
    const std::string tone = encode_tone(files, "music/tone.mp3", {.seconds = 0.1});
    const Bytes mp3 = files.read("music/tone.mp3");
    files.write("music/short.mp3", ByteView(mp3).first(20));
    files.write("music/cut.mp3", ByteView(mp3).first(300)); // its tag and part of its first frame
    files.write("music/empty.mp3", "");
    files.write("music/more.m3u", "tone.mp3\n");
    std::filesystem::copy_file(tone, files.path() / "music/tone");
    std::filesystem::create_directory(files.path() / "music/folder.ogg");
    // Opening a pipe to read it waits until somebody opens it to write, which nobody does here.
    ASSERT_EQ(mkfifo((files.path() / "music/pipe.ogg").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", files.path() / "device.flac");
    const std::string device = files.path() / "device.flac";
    // Each of the two links names the other, so following them never reaches a file.
    std::filesystem::create_symlink("round.ogg", files.path() / "music/loop.ogg");
    std::filesystem::create_symlink("loop.ogg", files.path() / "music/round.ogg");
    encode_tone(files, "music/whole.flac", {.seconds = 0.1});
    const Bytes flac = files.read("music/whole.flac");
    constexpr std::size_t INSIDE_ITS_HEADER = 8000; // the encoder leaves 8 KiB of room for tags
    files.write("music/header.flac", ByteView(flac).first(INSIDE_ITS_HEADER));
    files.write("music/quiet.mid", midi_track_file(TEMPO));
    // MIDI gives the status 0xF4 no meaning. The note after it is in order, so the file is not
    // refused for want of notes.
    files.write("music/broken.mid", midi_track_file(Bytes{0x00, 0xF4, 0x00, 0x90, 60, 100}));

    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"music/folder.ogg", "not a regular file"},
        {"music/pipe.ogg", "not a regular file"},
        {device, "not a regular file"},
        {"music/empty.mp3", "the file is empty"},
        {"music/short.mp3", "too short to hold music"},
        {"music/cut.mp3", "too short, or not the kind of music its name says"},
        {"music/tone", "not a format the game plays (music files end in .hmp, .mid, .ogg, .flac or .mp3)"},
        {"music/more.m3u", "a playlist, not a music file"},
        {"music/loop.ogg", "a link that leads round in a loop"},
        {"music/header.flac", "damaged, or cut short"},
        {"music/quiet.mid", "holds no notes"},
        {"music/broken.mid", "damaged: a track holds what is no MIDI event"},
    };
    ChildProcess player(
        [&cases] {
            const Speakers speakers(SoundSystem::sdl_mixer);
            for (const auto& [name, reason] : cases) {
                // A file may be refused at once or, like the MIDI files, at a later poll; either
                // will do, and only an accepted file is waited for.
                EXPECT_FALSE(songs_play_file(name, false, nullptr) && playing_once_read()) << name;
                EXPECT_EQ(newest_line(), "Music " + name + " could not be loaded: " + reason);
            }
            // Failed expectations are recorded in the child's own memory, so the exit code has to
            // tell the parent of them.
            std::exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
        },
        files.path() / "said.txt");
    EXPECT_EQ(player.wait_for_exit(), EXIT_SUCCESS) << files.read_text("said.txt");
}

} // namespace
