#include "engine/audio/music_stream.h"

#include "engine/audio/music_samples.h"
#include "engine/audio/speakers.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr std::size_t BUFFER_FRAMES = 2048; // what SDL_mixer asks for at a time

std::unique_ptr<MusicStream> open(const std::string& path)
{
    std::string error;
    std::unique_ptr<MusicStream> stream = MusicStream::open_file(path, DEVICE_RATE, error);
    EXPECT_TRUE(stream) << path << ": " << error;
    return stream;
}

// Buffer after buffer, up to the limit or the end of the song.
std::vector<Level> read(MusicStream& stream, double seconds, bool loop = false)
{
    const auto limit = static_cast<std::size_t>(seconds * DEVICE_RATE);
    std::vector<Level> heard;
    std::vector<std::int16_t> buffer(BUFFER_FRAMES * 2);
    while (heard.size() < limit) {
        const std::size_t frames = stream.read(buffer, loop);
        for (std::size_t i = 0; i < frames; ++i)
            heard.push_back({level_of(buffer[2 * i]), level_of(buffer[2 * i + 1])});
        if (frames < BUFFER_FRAMES)
            break;
    }
    return heard;
}

// Leaves out the edges, where an encoder or the resampler may fade in or out.
std::vector<Level> middle(const std::vector<Level>& frames)
{
    const std::size_t edge = frames.size() / 10;
    return {frames.begin() + static_cast<std::ptrdiff_t>(edge), frames.end() - static_cast<std::ptrdiff_t>(edge)};
}

struct Case {
    const char* name;
    Tone tone;
};

TEST(MusicStream, EveryCommonFormPlaysAtItsPitchForItsLength)
{
    const Case cases[] = {
        {"a.ogg", {.rate = 48000}},
        {"b.flac", {.rate = 48000, .bits = 24}},
        {"c.mp3", {.rate = 48000}},
        {"d.flac", {.rate = 96000, .bits = 24}},
        {"e.flac", {.rate = 88200, .channels = 1, .bits = 24}},
        {"f.ogg", {.rate = 32000, .channels = 1}},
        {"g.mp3", {.rate = 22050, .channels = 1}},
        {"h.flac", {.rate = 16000, .channels = 1}},
        {"i.ogg", {.rate = 11025}},
        {"j.flac", {.rate = 8000, .channels = 1, .bits = 8}},
        {"k.flac", {.rate = 44100}},
    };
    const TempFolder folder;
    for (const auto& [name, tone] : cases) {
        const std::unique_ptr<MusicStream> stream = open(encode_tone(folder, name, tone));
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->file_rate(), tone.rate) << name;
        const std::vector<Level> heard = read(*stream, 2 * tone.seconds);
        EXPECT_NEAR(static_cast<double>(heard.size()), tone.seconds * DEVICE_RATE, 0.01 * DEVICE_RATE) << name;
        EXPECT_NEAR(pitch(middle(heard), DEVICE_RATE), TONE_PITCH, 0.5) << name;
        // The lossy encoders shade the level a little.
        const Level loudest = peak(middle(heard));
        EXPECT_NEAR(loudest.left, TONE_LEVEL, 0.05) << name;
        EXPECT_NEAR(loudest.right, TONE_LEVEL, 0.05) << name;
    }
}

TEST(MusicStream, LoopingSongStartsOverWithoutAGap)
{
    const TempFolder folder;
    const std::unique_ptr<MusicStream> stream =
        open(encode_tone(folder, "short.flac", {.rate = 48000, .bits = 24, .seconds = 0.25}));
    ASSERT_TRUE(stream);
    const std::vector<Level> heard = read(*stream, 2, true);
    ASSERT_GE(heard.size(), 2U * DEVICE_RATE);
    // Any stretch of a few periods holds the tone at its level.
    constexpr std::size_t STRETCH = DEVICE_RATE / 100;
    for (std::size_t start = 0; start + STRETCH < heard.size(); start += STRETCH) {
        const std::vector<Level> part(heard.begin() + static_cast<std::ptrdiff_t>(start),
                                      heard.begin() + static_cast<std::ptrdiff_t>(start + STRETCH));
        ASSERT_GT(peak(part).left, 0.9 * TONE_LEVEL) << "at frame " << start;
    }
    EXPECT_NEAR(pitch(heard, DEVICE_RATE), TONE_PITCH, 1);
}

TEST(MusicStream, SongWithoutFramesEndsAtOnceEvenWhenLooping)
{
    const TempFolder folder;
    const std::string empty = folder.path() / "empty.flac";
    run_tool({"sox", "--null", "--rate", "44100", "--bits", "24", empty, "trim", "0", "0"});
    for (const bool loop : {false, true}) {
        const std::unique_ptr<MusicStream> stream = open(empty);
        ASSERT_TRUE(stream);
        EXPECT_THAT(read(*stream, 1, loop), testing::IsEmpty());
    }
}

TEST(MusicStream, FileThatIsNoMusicSaysWhy)
{
    const TempFolder folder;
    folder.write("notes.ogg", "These are the words of a song, not its sound.");
    std::string error;
    EXPECT_FALSE(MusicStream::open_file(folder.path() / "notes.ogg", DEVICE_RATE, error));
    EXPECT_THAT(error, testing::HasSubstr("not recognised"));
    EXPECT_FALSE(MusicStream::open_bytes(folder.read("notes.ogg"), DEVICE_RATE, error));
    EXPECT_THAT(error, testing::HasSubstr("not recognised"));
}

TEST(MusicStream, FileInMemoryPlaysLikeOneOnDisk)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "tone.ogg", {.rate = 48000, .channels = 1});
    std::string error;
    const std::unique_ptr<MusicStream> stream = MusicStream::open_bytes(folder.read("tone.ogg"), DEVICE_RATE, error);
    ASSERT_TRUE(stream) << error;
    const std::vector<Level> from_memory = read(*stream, 2, false);
    const std::vector<Level> from_disk = read(*open(path), 2, false);
    ASSERT_EQ(from_memory.size(), from_disk.size());
    EXPECT_TRUE(std::ranges::equal(from_memory, from_disk,
                                   [](Level a, Level b) { return a.left == b.left && a.right == b.right; }));
}

} // namespace
