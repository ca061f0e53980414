#include "engine/audio/music/mixer_music.h"

#include "datagen/formats/hog_writer.h"
#include "engine/audio/library_calls.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/songs.h"
#include "engine/audio/speakers.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "support/child_process.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <physfs.h>

#include <atomic>
#include <optional>
#include <thread>

namespace {

constexpr int NEWEST_LINE = CON_LINES_MAX - 1;

bool loud(Level level)
{
    return level.left > 0.9 * TONE_LEVEL && level.right > 0.9 * TONE_LEVEL;
}

// From one frame to the next, on either side.
double largest_step(const std::vector<Level>& frames)
{
    double largest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        largest = std::max(
            {largest, std::abs(frames[i].left - frames[i - 1].left), std::abs(frames[i].right - frames[i - 1].right)});
    return largest;
}

// Listens as the game would, which polls its music as it goes: a song is heard once a poll has started it.
[[nodiscard]] bool hear(const Speakers& speakers, const std::function<bool(Level)>& condition, double seconds = 0.1)
{
    return wait_until([&] {
        mix_poll_music();
        return condition(peak(speakers.listen(seconds)));
    });
}

// Makes a change with the sound device held until the song is open and decoded ahead, so that what is heard after it
// is the change, not a decoder that a busy machine has slowed. False when the song never got there.
[[nodiscard]] bool with_the_device_held(const std::function<void()>& change)
{
    SDL_LockAudio();
    change();
    const bool ahead = wait_until([] {
        mix_poll_music();
        return !mix_music_on_its_way();
    });
    SDL_UnlockAudio();
    return ahead;
}

class MusicFiles : public testing::Test {
protected:
    TempFileTree tree;
};

TEST_F(MusicFiles, AreHeardAtTheirOwnPitch)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    for (const char* name : {"tone.ogg", "tone.mp3"}) {
        ASSERT_TRUE(mix_play_file(encode_tone(tree, name, {.rate = 48000, .seconds = 5}), true, nullptr));
        ASSERT_TRUE(hear(speakers, loud));
        EXPECT_NEAR(pitch(speakers.listen(0.5), digi_sample_rate), TONE_PITCH, 1) << name;
    }
}

TEST_F(MusicFiles, TwentyFourBitFlacPlaysAndStops)
{
    const std::string path = encode_tone(tree, "tone.flac", {.bits = 24, .seconds = 0.5});
    // Apart, so that a stop that never comes back fails the test rather than stalling it.
    ChildProcess player([&path] {
        bool heard = false;
        {
            const Speakers speakers(SoundSystem::sdl_mixer);
            heard = mix_play_file(path, true, nullptr) && hear(speakers, loud) && hear(speakers, loud, 1);
            mix_stop_music();
            heard = heard && hear(speakers, silence);
        }
        std::exit(heard ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    EXPECT_EQ(player.wait_for_exit(), EXIT_SUCCESS);
}

TEST_F(MusicFiles, SurviveHastyChanges)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string songs[] = {encode_tone(tree, "a.ogg", {.rate = 48000}),
                                 encode_tone(tree, "b.flac", {.bits = 24})};
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(mix_play_file(songs[i % 2], i % 3 == 0, nullptr));
        if (i % 5 == 0)
            mix_pause_resume_music();
        if (i % 7 == 0)
            mix_stop_music();
    }
    mix_resume_music();
    EXPECT_TRUE(hear(speakers, loud));
    mix_stop_music();
    EXPECT_TRUE(hear(speakers, silence));
}

TEST_F(MusicFiles, ThatCannotBeLoadedAreNamedWithTheCause)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    tree.write("music/notes.ogg", "These are the words of a song, not its sound.");
    const struct {
        const char* name;
        const char* cause;
    } cases[] = {
        {"music/notes.ogg", "not recognised"},
        {"music/gone.flac", "not found"},
    };
    const auto newest = [](int back = 0) { return std::string(con_line(NEWEST_LINE - back).text.view()); };
    for (const auto& [name, cause] : cases) {
        // The request does not wait for the file to be looked at, off the game's thread: it is refused at a poll.
        EXPECT_TRUE(mix_play_file(name, false, nullptr)) << name;
        const std::string told = std::string("Music ") + name + " could not be loaded: ";
        ASSERT_TRUE(wait_until([&newest, &told] {
            mix_poll_music();
            return newest().starts_with(told);
        })) << name;
        for (int poll = 0; poll < 10; ++poll)
            mix_poll_music();
        EXPECT_FALSE(mix_music_playing()) << name;
        const std::string line = newest();
        EXPECT_NE(newest(1), line) << "told twice";
        EXPECT_THAT(line, testing::HasSubstr(cause));
        EXPECT_EQ(line.find("not found") != std::string::npos, std::string_view(cause) == "not found") << line;
    }
}

TEST_F(MusicFiles, ThatHoldNoSoundEndWithAMessage)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string empty = tree.path() / "empty.flac";
    run_tool({"sox", "--null", "--rate", "44100", "--bits", "16", empty, "trim", "0", "0"});
    ASSERT_TRUE(mix_play_file(empty, true, nullptr));
    EXPECT_TRUE(wait_until([] {
        mix_poll_music();
        return std::string_view(con_line(NEWEST_LINE).text.view()).starts_with("Music ");
    }));
    EXPECT_EQ(con_line(NEWEST_LINE).text.view(), "Music " + empty + " held no sound");
}

// The game's thread asks for the song, and stops it, and polls it in between; the decoding thread alone reads it, a
// file on disk as well as one in an archive of the file tree.
TEST_F(MusicFiles, AreReadOnlyByTheirOwnThread)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string ogg = encode_tone(tree, "music/a.ogg", {.rate = 48000});
    const std::string flac = encode_tone(tree, "music/b.flac", {.bits = 24});
    encode_tone(tree, "packed/c.mp3", {});
    const datagen::ArchiveFile packed[] = {{"c.mp3", tree.read("packed/c.mp3")}};
    tree.write("album.hog", datagen::write_hog(packed));
    std::filesystem::remove(tree.path() / "packed/c.mp3");
    ASSERT_NE(PHYSFS_mount((tree.path() / "album.hog").c_str(), nullptr, 1), 0);

    for (const std::string& name : {ogg, flac, std::string("music/a.ogg"), std::string("c.mp3")}) {
        const std::uint64_t reads = file_read_count();
        ASSERT_TRUE(songs_play_file(name, true, nullptr)) << name;
        std::uint64_t reads_here = file_read_count() - reads;
        EXPECT_TRUE(wait_until([&] {
            const std::uint64_t before = file_read_count();
            songs_poll();
            reads_here += file_read_count() - before;
            return loud(peak(speakers.listen(0.1)));
        })) << name;
        const std::uint64_t before_stop = file_read_count();
        mix_stop_music();
        reads_here += file_read_count() - before_stop;
        EXPECT_EQ(reads_here, 0U) << name;
    }
}

// In a process of its own, so that a stop that waits for the disk fails the test rather than stalling it.
TEST_F(MusicFiles, WaitForNoDiskWhenTheyStartAndStop)
{
    const std::string slow_song = encode_tone(tree, "asleep/slow.flac", {.bits = 24});
    const std::string other_song = encode_tone(tree, "asleep/other.ogg", {});
    const std::string quick_song = encode_tone(tree, "awake/quick.mp3", {.seconds = 5});
    ChildProcess player([&] {
        bool started = false;
        bool heard = false;
        {
            const Speakers speakers(SoundSystem::sdl_mixer);
            {
                const HeldReads asleep(tree.path() / "asleep");
                // Each song comes late, if at all, and the game goes on meanwhile.
                started = mix_play_file(slow_song, true, nullptr) && mix_play_file(other_song, false, nullptr);
                mix_stop_music();
            }
            heard = mix_play_file(quick_song, true, nullptr) && hear(speakers, loud);
        }
        std::exit(started && heard ? EXIT_SUCCESS : EXIT_FAILURE);
    });
    EXPECT_EQ(player.wait_for_exit(), EXIT_SUCCESS);
}

// A song stopped or changed in full swing fades out, and the next begins from silence: no step between two frames
// heard is larger than the song's own largest.
TEST_F(MusicFiles, FadeOutWhenCutAndBeginFromSilence)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string first = encode_tone(tree, "first.flac", {.seconds = 5});
    const std::string second = encode_tone(tree, "second.ogg", {.rate = 48000, .seconds = 5});
    // While the device is held, the song that is cut has its ring topped up too: what is heard is the fade.
    const auto cut = with_the_device_held;
    std::vector<Level> steady;
    for (const std::string& song : {first, second, first}) {
        bool started = false;
        ASSERT_TRUE(cut([&] { started = mix_play_file(song, true, nullptr); }));
        ASSERT_TRUE(started);
        ASSERT_TRUE(hear(speakers, loud));
        steady = speakers.listen(0.2);
    }
    ASSERT_TRUE(cut(mix_stop_music));
    ASSERT_TRUE(hear(speakers, silence));

    // The lossy encoder shades the song's own steps a little.
    EXPECT_LE(largest_step(speakers.recording()), 1.05 * largest_step(steady));
}

// The music's volume is stepped down to nothing and up again, as in the options, while a lossless song plays: it moves
// to each new volume over a few milliseconds, and no step between two frames heard is larger than the song's own.
TEST_F(MusicFiles, AStepOfTheVolumeDoesNotClick)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    // The decoder is ahead at each change, and no frame heard is one that it was late for.
    const auto change = with_the_device_held;
    ASSERT_TRUE(
        change([&] { ASSERT_TRUE(mix_play_file(encode_tone(tree, "tone.flac", {.seconds = 5}), true, nullptr)); }));
    ASSERT_TRUE(hear(speakers, loud));
    const double own_largest = largest_step(speakers.listen(0.2));
    const std::size_t before = speakers.recording().size();

    std::vector<int> volumes;
    for (int volume = MAX_VOLUME_SETTING - 1; volume > 0; --volume)
        volumes.push_back(volume);
    for (int volume = 0; volume <= MAX_VOLUME_SETTING; ++volume)
        volumes.push_back(volume);
    for (const int volume : volumes) {
        ASSERT_TRUE(change([volume] { mix_set_music_volume(volume); }));
        speakers.listen(0.03);
    }
    const std::vector<Level> heard = speakers.recording();
    ASSERT_TRUE(loud(peak(std::vector(heard.end() - 1000, heard.end()))));
    // The ramp adds some 1% to the largest step of a song at full scale.
    EXPECT_LE(largest_step(std::vector(heard.begin() + static_cast<std::ptrdiff_t>(before), heard.end())),
              1.02 * own_largest);
}

// The disk goes to sleep while the song plays, longer than its decoder can cover from the blocks it holds.
TEST_F(MusicFiles, ThatFellSilentWhileTheirDiskSleptSaySoAtTheirEnd)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string song = encode_tone(tree, "asleep/long.flac", {.seconds = 30});
    ASSERT_TRUE(mix_play_file(song, true, nullptr));
    ASSERT_TRUE(hear(speakers, loud));
    {
        const HeldReads asleep(tree.path() / "asleep");
        ASSERT_TRUE(hear(speakers, silence));
    }
    mix_stop_music();
    EXPECT_THAT(std::string(con_line(NEWEST_LINE).text.view()),
                testing::MatchesRegex("Music .*long.flac fell silent [1-9][0-9]* time\\(s\\) while its next sound "
                                      "was not yet ready"));
}

// A song cut while its decoder waits for the disk fades over as long as any other, in silence, and the next is heard.
TEST_F(MusicFiles, ThatFadeWhileTheirDiskSleepsDoNotHoldUpTheNext)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string slow_song = encode_tone(tree, "asleep/long.flac", {.seconds = 30});
    const std::string next_song = encode_tone(tree, "next.ogg", {});
    ASSERT_TRUE(mix_play_file(slow_song, true, nullptr));
    ASSERT_TRUE(hear(speakers, loud));
    const HeldReads asleep(tree.path() / "asleep");
    ASSERT_TRUE(hear(speakers, silence));
    ASSERT_TRUE(mix_play_file(next_song, true, nullptr));
    EXPECT_TRUE(hear(speakers, loud));
    mix_stop_music();
}

// As above, but the song then plays on to its end by itself, and whatever the hook does next, it is said once.
TEST_F(MusicFiles, ThatFellSilentAndThenEndedSaySoOnce)
{
    const auto said = [] {
        int lines = 0;
        for (int line = 0; line < CON_LINES_MAX; ++line)
            lines += con_line(line).text.view().find("ended.flac fell silent") != std::string_view::npos;
        return lines;
    };
    const int said_before = said();
    const Speakers speakers(SoundSystem::sdl_mixer);
    const std::string song = encode_tone(tree, "asleep/ended.flac", {.seconds = 30});
    ASSERT_TRUE(mix_play_file(song, false, nullptr));
    ASSERT_TRUE(hear(speakers, loud));
    {
        const HeldReads asleep(tree.path() / "asleep");
        ASSERT_TRUE(hear(speakers, silence));
    }
    ASSERT_TRUE(wait_until([] {
        mix_poll_music();
        return !mix_music_playing();
    }));
    EXPECT_EQ(said() - said_before, 1);
}

// A short song is heard only once a poll has found it open and decoded ahead, and its end, however soon it comes
// after that, calls the hook once.
TEST_F(MusicFiles, AreHeardOnceStartedAndEndOnce)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    static int ends = 0;
    ends = 0;
    ASSERT_TRUE(mix_play_file(encode_tone(tree, "short.flac", {.seconds = 0.2}), false, [](MusicEnd /*end*/) {
        ++ends;
        mix_stop_music();
    }));
    EXPECT_TRUE(silence(peak(speakers.listen(0.5)))) << "heard while it was still being opened";
    ASSERT_TRUE(wait_until([] {
        mix_poll_music();
        return ends > 0;
    }));
    for (int poll = 0; poll < 10; ++poll)
        mix_poll_music();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(loud(peak(speakers.recording())));
}

// What closes after the music is the file tree, which a MIDI file's read may still be using.
TEST_F(MusicFiles, CloseWaitsForAMidiFileStillBeingRead)
{
    const Speakers speakers(SoundSystem::sdl_mixer);
    tree.write("asleep/song.mid", midi_file());
    std::optional<HeldReads> asleep(std::in_place, tree.path() / "asleep");
    ASSERT_TRUE(mix_play_file((tree.path() / "asleep/song.mid").string(), true, nullptr));
    ASSERT_TRUE(wait_until([] { return waiting_read_count() > 0; }));
    std::atomic<bool> closing = false;
    std::thread disk([&closing, &asleep] {
        EXPECT_TRUE(wait_until([&closing] { return closing.load(); }));
        asleep.reset(); // the disk wakes once the close has begun
    });
    closing = true;
    mix_close_music();
    EXPECT_EQ(waiting_read_count(), 0);
    disk.join();
}

} // namespace
