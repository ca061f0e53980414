#include "engine/audio/digi.h"

#include "allocation_count.h"
#include "engine/audio/device_rate.h"
#include "engine/audio/fresh_start.h"
#include "engine/audio/hooks.h"
#include "engine/audio/library_calls.h"
#include "engine/audio/music/mixer_music.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/soft_limit.h"
#include "engine/audio/songs.h"
#include "engine/audio/speakers.h"
#include "engine/util/args.h"
#include "support/child_process.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <tuple>

namespace {

constexpr fix LEFT = 0;
constexpr fix CENTRE = 0.5_fix;
constexpr fix RIGHT = 1_fix;
constexpr double TOLERANCE = 0.01;

// A steady level of 0.5, unless another is given.
void load_sound(int number, int length = 1000, std::uint8_t sample = 192)
{
    GameSounds[number] = {.length = length, .data = std::make_shared<const Bytes>(length, sample)};
}

int loop(int number, fix volume, fix pan)
{
    return digi_start_sound(number, volume, pan, true, -1, -1, NO_SOUND_OBJECT);
}

int play_once(int number, fix volume = FIX_ONE, int soundobj = NO_SOUND_OBJECT)
{
    return digi_start_sound(number, volume, CENTRE, false, -1, -1, soundobj);
}

void expect_level(const Speakers& speakers, Level expected)
{
    const Level heard = peak(speakers.listen());
    EXPECT_NEAR(heard.left, expected.left, TOLERANCE);
    EXPECT_NEAR(heard.right, expected.right, TOLERANCE);
}

class EitherDriver : public testing::TestWithParam<SoundSystem> {
protected:
    const FreshStart fresh_start;
    // At full volume both drivers halve a sound.
    static constexpr double FULL = 0.25;
    static bool plain() { return GetParam() == SoundSystem::plain_sdl; }
};

INSTANTIATE_TEST_SUITE_P(Digi, EitherDriver, testing::Values(SoundSystem::plain_sdl, SoundSystem::sdl_mixer));

TEST_P(EitherDriver, PannedSoundComesOutOnItsSideAtItsLevel)
{
    const Speakers speakers(GetParam());
    load_sound(3);

    const int channel = loop(3, 1_fix, RIGHT);
    expect_level(speakers, {0, FULL});
    digi_set_channel_pan(channel, LEFT);
    expect_level(speakers, {FULL, 0});
    digi_set_channel_pan(channel, 0.25_fix);
    expect_level(speakers, plain() ? Level{FULL, FULL / 2} : Level{FULL * 3 / 4, FULL / 4});

    // Here SDL_mixer's driver leaves out the master volume of a half.
    digi_set_channel_pan(channel, LEFT);
    digi_set_channel_volume(channel, 0.25_fix);
    expect_level(speakers, {plain() ? FULL / 4 : FULL / 2, 0});

    digi_stop_sound(channel);
    expect_level(speakers, {0, 0});

    // And here it applies the setting twice.
    digi_set_digi_volume(digi_volume_from_setting(4));
    loop(3, 1_fix, RIGHT);
    expect_level(speakers, {0, plain() ? FULL / 2 : FULL / 4});
    digi_stop_all_channels();
    expect_level(speakers, {0, 0});
}

// Sound after sound at a quarter of full scale: their sum is heard as it is up to three quarters, and beyond that it
// comes nearer full scale with each, but never reaches it, where it was cut off flat there.
TEST_P(EitherDriver, ASumNearFullScaleGivesWaySoftly)
{
    const Speakers speakers(GetParam());
    load_sound(0, 50'000'000);
    // The largest sample on the loud side of silence.
    const double full_scale = plain() ? 127 / 128.0 : 32767 / 32768.0;
    double last = 0;
    for (int sounds = 1; sounds <= 8; ++sounds) {
        ASSERT_NE(loop(0, 1_fix, LEFT), NO_CHANNEL);
        const double heard = peak(speakers.listen()).left;
        if (sounds * FULL < SOFT_LIMIT_KNEE) {
            EXPECT_NEAR(heard, sounds * FULL, TOLERANCE) << sounds;
        } else {
            EXPECT_GT(heard, last) << sounds;
            EXPECT_LT(heard, full_scale) << sounds;
        }
        last = heard;
    }
}

TEST_P(EitherDriver, SoundPlaysOnceForItsLength)
{
    const Speakers speakers(GetParam());
    load_sound(0, 1500);
    play_once(0);
    speakers.listen(0.3);
    const auto audible = std::ranges::count_if(speakers.recording(), [](Level frame) { return frame.left > 0.05; });
    EXPECT_EQ(audible, plain() ? 1500 : 6000);
}

TEST_P(EitherDriver, ReplacedSamplesAreHeardEvenIfTheOldOnesWerePlaying)
{
    const Speakers speakers(GetParam());
    load_sound(0);
    const int channel = loop(0, 1_fix, LEFT);
    load_sound(0, 1000, 160);
    speakers.listen();
    digi_stop_sound(channel);
    loop(0, 1_fix, LEFT);
    expect_level(speakers, {FULL / 2, 0});
}

TEST_P(EitherDriver, MissingSoundsAndBadChannelsChangeNothing)
{
    const Speakers speakers(GetParam());
    load_sound(0);
    load_sound(2, 0);
    loop(0, 1_fix, LEFT);
    for (const int number : {-1, 1, 2, MAX_SOUNDS})
        EXPECT_EQ(play_once(number), NO_CHANNEL) << number;
    for (const int channel : {-1, 64}) {
        digi_set_channel_pan(channel, RIGHT);
        digi_set_channel_volume(channel, 0);
        digi_stop_sound(channel);
    }
    expect_level(speakers, {FULL, 0});
}

TEST_P(EitherDriver, WithoutADeviceTheGameRunsOnInSilence)
{
    const TempFileTree files;
    files.write("tune.hmp", organ_song());
    files.write("tune.flac", flac_file(1, 1));
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (files.path() / "missing/device").c_str(), 1);
    digi_select_system(GetParam());
    digi_init();

    load_sound(0);
    EXPECT_EQ(play_once(0), NO_CHANNEL);
    EXPECT_EQ(GameArg.nosound, !plain());
    EXPECT_FALSE(songs_play_file("tune.flac", false, nullptr));
    EXPECT_TRUE(songs_play_file("tune.hmp", true, nullptr));
    songs_close();
    digi_close();
}

// A steady tone at the rate of the game's sounds, as loud as a sound's samples go.
void load_tone(int number, double pitch, double seconds)
{
    constexpr double AMPLITUDE = 100;
    auto samples = std::make_shared<Bytes>(static_cast<std::size_t>(seconds * SOUND_SAMPLE_RATE));
    for (std::size_t i = 0; i < samples->size(); ++i) {
        const double phase = 2 * std::numbers::pi * pitch * static_cast<double>(i) / SOUND_SAMPLE_RATE;
        (*samples)[i] = static_cast<std::uint8_t>(std::lround(128 + AMPLITUDE * std::sin(phase)));
    }
    GameSounds[number] = {.length = static_cast<int>(samples->size()), .data = std::move(samples)};
}

// Frames from the first that is heard to the last.
std::size_t heard_length(const std::vector<Level>& frames)
{
    const auto loud = [](Level frame) { return std::abs(frame.left) > 0.05; };
    const auto first = std::ranges::find_if(frames, loud);
    const auto last = std::ranges::find_if(frames.rbegin(), frames.rend(), loud).base();
    return first < last ? static_cast<std::size_t>(last - first) : 0;
}

// Each driver, with a device that takes only this rate.
class DeviceOfOneRate : public testing::TestWithParam<std::tuple<SoundSystem, int>> {
protected:
    const FreshStart fresh_start;
    DeviceOfOneRate() { set_device_rate(rate()); }
    ~DeviceOfOneRate() override { set_device_rate(ANY_RATE); }
    static SoundSystem system() { return std::get<SoundSystem>(GetParam()); }
    static int rate() { return std::get<int>(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Digi, DeviceOfOneRate,
                         testing::Combine(testing::Values(SoundSystem::plain_sdl, SoundSystem::sdl_mixer),
                                          testing::Values(22050, 44100, 48000)));

TEST_P(DeviceOfOneRate, SoundsKeepTheirPitchAndLength)
{
    constexpr double TEST_SOUND_PITCH = 660;
    constexpr double SECONDS = 0.5;
    const Speakers speakers(system());
    load_tone(0, TEST_SOUND_PITCH, SECONDS);
    play_once(0);
    speakers.listen(2 * SECONDS);

    const std::vector<Level> heard = speakers.recording();
    const int rate = DeviceOfOneRate::rate();
    EXPECT_NEAR(pitch(heard, rate), TEST_SOUND_PITCH, 2);
    EXPECT_NEAR(static_cast<double>(heard_length(heard)) / rate, SECONDS, 0.01);
}

TEST(PlainDriver, OnlyPassingSoundsLoseTheirSlots)
{
    const FreshStart fresh_start;
    static int syncs = 0;
    audio_hooks.sync_sounds = [] { ++syncs; };
    const Speakers speakers(SoundSystem::plain_sdl);
    EXPECT_EQ(syncs, 1);
    load_sound(0, 50'000'000);

    EXPECT_EQ(play_once(0, 2_fix), 0);
    EXPECT_EQ(play_once(0, 1_fix, 7), 1);
    EXPECT_EQ(play_once(0), 2);
    for (int channel = 3; channel < 16; ++channel)
        EXPECT_EQ(loop(0, 1_fix, CENTRE), channel);
    EXPECT_EQ(loop(0, 1_fix, CENTRE), 2);
    EXPECT_EQ(play_once(0), NO_CHANNEL);
    // Far beyond full scale, the sum comes near it rather than wrap round.
    const Level heard = peak(speakers.listen());
    EXPECT_GT(heard.left, 0.95);
    EXPECT_GT(heard.right, 0.95);

    digi_end_sound(1);
    EXPECT_TRUE(digi_is_channel_playing(1));
    EXPECT_EQ(play_once(0), 1);
}

TEST(MixerDriver, ChannelIsFreeAgainWhenItsSoundEnds)
{
    const FreshStart fresh_start;
    const Speakers speakers(SoundSystem::sdl_mixer);
    load_sound(0);
    for (int channel = 0; channel < 64; ++channel)
        ASSERT_EQ(loop(0, 1_fix, CENTRE), channel);
    EXPECT_EQ(play_once(0), NO_CHANNEL);

    digi_end_sound(20);
    EXPECT_EQ(play_once(0), 20);
    EXPECT_TRUE(wait_until([] { return play_once(0) == 20; }));
}

// What the sound device's thread has done so far, as it finishes each buffer of SDL_mixer's driver.
struct AudioThreadCounts {
    std::atomic<std::uint64_t> allocations = 0;
    std::atomic<std::uint64_t> file_reads = 0;
    std::atomic<int> buffers = 0;
};
AudioThreadCounts audio_thread;

void count_on_audio_thread(int /*channel*/, void* /*stream*/, int /*length*/, void* /*user_data*/)
{
    audio_thread.allocations = allocation_count();
    audio_thread.file_reads = file_read_count();
    ++audio_thread.buffers;
}

bool mixed_more_buffers(int count)
{
    const int until = audio_thread.buffers + count;
    return wait_until([until] { return audio_thread.buffers >= until; });
}

// While a song plays, its volume changes and loud sounds start, the sound device's thread reads no file, and the
// game's code there allocates nothing. SDL_mixer itself copies each channel into memory of its own, for its effects.
TEST(MixerDriver, MixesWithoutAllocatingOrReading)
{
    const FreshStart fresh_start;
    const TempFileTree tree;
    const Speakers speakers(SoundSystem::sdl_mixer);
    load_sound(0, 20'000);
    ASSERT_TRUE(mix_play_file(encode_tone(tree, "tone.flac", {.seconds = 5}), true, nullptr));
    ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, count_on_audio_thread, nullptr, nullptr), 0);
    ASSERT_TRUE(mixed_more_buffers(2));
    const std::uint64_t allocations = audio_thread.allocations;
    const std::uint64_t file_reads = audio_thread.file_reads;
    for (int volume = MAX_VOLUME_SETTING; volume >= 0; --volume) {
        mix_set_music_volume(volume);
        play_once(0);
        loop(0, 1_fix, LEFT);
        ASSERT_TRUE(mixed_more_buffers(2));
    }
    if (!ALLOCATION_COUNT_TAKES_IN_MALLOC) {
        EXPECT_EQ(audio_thread.allocations - allocations, 0U);
    }
    EXPECT_EQ(audio_thread.file_reads - file_reads, 0U);
}

} // namespace
