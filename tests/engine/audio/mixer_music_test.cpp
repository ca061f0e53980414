#include "engine/audio/mixer_music.h"

#include "engine/audio/music_samples.h"
#include "engine/audio/speakers.h"
#include "engine/util/log.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

namespace {

constexpr int NEWEST_LINE = CON_LINES_MAX - 1;

bool loud(Level level)
{
    return level.left > 0.9 * TONE_LEVEL && level.right > 0.9 * TONE_LEVEL;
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
        ASSERT_TRUE(speakers.hear(loud));
        EXPECT_NEAR(pitch(speakers.listen(0.5), digi_sample_rate), TONE_PITCH, 1) << name;
    }
}

TEST_F(MusicFiles, TwentyFourBitFlacPlaysAndStops)
{
    const std::string path = encode_tone(tree, "tone.flac", {.bits = 24, .seconds = 0.5});
    // Apart, so that a stop that never comes back fails the test rather than stalling it.
    ChildProcess player([&path] {
        const Speakers speakers(SoundSystem::sdl_mixer);
        const bool heard = mix_play_file(path, true, nullptr) && speakers.hear(loud) && speakers.hear(loud, 1);
        mix_stop_music();
        std::exit(heard && speakers.hear(silence) ? EXIT_SUCCESS : EXIT_FAILURE);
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
    EXPECT_TRUE(speakers.hear(loud));
    mix_stop_music();
    EXPECT_TRUE(speakers.hear(silence));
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
    for (const auto& [name, cause] : cases) {
        EXPECT_FALSE(mix_play_file(name, false, nullptr));
        const std::string line(con_line(NEWEST_LINE).text.view());
        EXPECT_THAT(line, testing::StartsWith(std::string("Music ") + name + " could not be loaded: ")) << name;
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

} // namespace
