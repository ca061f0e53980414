#include "engine/audio/music/music_stream.h"

#include "allocation_count.h"
#include "engine/audio/library_calls.h"
#include "engine/audio/music/music_decoder.h"
#include "engine/audio/music/music_source.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/speakers.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <random>
#include <thread>

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr std::size_t BUFFER_FRAMES = 2048; // what SDL_mixer asks for at a time

// The stream of the source, once its decoding thread has opened it; null when it could not, and `error` tells why.
std::unique_ptr<MusicStream> open_source(std::optional<MusicSource> source, bool loop, std::string& error)
{
    auto opened = std::make_shared<std::optional<MusicSource>>(std::move(source));
    std::unique_ptr<MusicStream> stream = MusicStream::start(
        [opened, loop](const std::atomic<bool>& stopping, std::string& why) -> std::unique_ptr<MusicDecoder> {
            if (!*opened) {
                why = "cannot be read";
                return nullptr;
            }
            (*opened)->stop_when(stopping);
            return MusicDecoder::open(std::move(**opened), DEVICE_RATE, loop, why);
        },
        DEVICE_RATE);
    EXPECT_TRUE(wait_until([&stream] { return stream->opening() != MusicStream::Opening::under_way; }));
    if (stream->opening() == MusicStream::Opening::open)
        return stream;
    error = stream->refusal();
    return nullptr;
}

std::unique_ptr<MusicStream> open(const std::string& path, bool loop = false)
{
    std::string error;
    std::unique_ptr<MusicStream> stream = open_source(MusicSource::on_disk(path), loop, error);
    EXPECT_TRUE(stream) << path << ": " << error;
    return stream;
}

std::unique_ptr<MusicStream> open_bytes(Bytes bytes, std::string& error)
{
    return open_source(MusicSource::in_memory(std::move(bytes)), false, error);
}

// Unlike the sound device, waits for the decoder to have the next buffer ready, so that nothing is missed. Allocates
// nothing.
std::size_t read_when_ready(MusicStream& stream, std::span<std::int16_t> buffer)
{
    constexpr int TRIES = 60000;
    for (int i = 0; i < TRIES && stream.frames_ready() < buffer.size() / 2 && !stream.ended(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return stream.read(buffer);
}

// Buffer after buffer, up to the limit or the end of the song.
std::vector<Level> read(MusicStream& stream, double seconds)
{
    const auto limit = static_cast<std::size_t>(seconds * DEVICE_RATE);
    std::vector<Level> heard;
    std::vector<std::int16_t> buffer(BUFFER_FRAMES * 2);
    while (heard.size() < limit) {
        const std::size_t frames = read_when_ready(stream, buffer);
        for (std::size_t i = 0; i < frames; ++i)
            heard.push_back({level_of(buffer[2 * i]), level_of(buffer[2 * i + 1])});
        if (frames < BUFFER_FRAMES)
            break;
    }
    EXPECT_EQ(stream.underruns(), 0U);
    return heard;
}

// Leaves out the edges, where an encoder or the resampler may fade in or out.
std::vector<Level> middle(const std::vector<Level>& frames)
{
    const std::size_t edge = frames.size() / 10;
    return {frames.begin() + static_cast<std::ptrdiff_t>(edge), frames.end() - static_cast<std::ptrdiff_t>(edge)};
}

std::vector<Level> right_side(const std::vector<Level>& frames)
{
    std::vector<Level> swapped;
    for (const Level frame : frames)
        swapped.push_back({frame.right, frame.left});
    return swapped;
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
        open(encode_tone(folder, "short.flac", {.rate = 48000, .bits = 24, .seconds = 0.25}), true);
    ASSERT_TRUE(stream);
    const std::vector<Level> heard = read(*stream, 2);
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
        const std::unique_ptr<MusicStream> stream = open(empty, loop);
        ASSERT_TRUE(stream);
        EXPECT_THAT(read(*stream, 1), testing::IsEmpty());
        EXPECT_EQ(stream->problem(), "held no sound");
    }
}

TEST(MusicStream, FileThatIsNoMusicSaysWhy)
{
    const TempFolder folder;
    folder.write("notes.ogg", "These are the words of a song, not its sound.");
    std::string error;
    EXPECT_FALSE(open_source(MusicSource::on_disk(folder.path() / "notes.ogg"), false, error));
    EXPECT_THAT(error, testing::HasSubstr("not recognised"));
    EXPECT_FALSE(open_bytes(folder.read("notes.ogg"), error));
    EXPECT_THAT(error, testing::HasSubstr("not recognised"));
}

TEST(MusicStream, FileInMemoryPlaysLikeOneOnDisk)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "tone.ogg", {.rate = 48000, .channels = 1});
    std::string error;
    const std::unique_ptr<MusicStream> stream = open_bytes(folder.read("tone.ogg"), error);
    ASSERT_TRUE(stream) << error;
    const std::vector<Level> from_memory = read(*stream, 2);
    const std::vector<Level> from_disk = read(*open(path), 2);
    ASSERT_EQ(from_memory.size(), from_disk.size());
    EXPECT_TRUE(std::ranges::equal(from_memory, from_disk,
                                   [](Level a, Level b) { return a.left == b.left && a.right == b.right; }));
}

TEST(MusicStream, SoundDeviceReadsNoFileAndAllocatesNothingAcrossLoops)
{
    const TempFolder folder;
    for (const char* name : {"loop.ogg", "loop.flac", "loop.mp3"}) {
        const std::unique_ptr<MusicStream> stream =
            open(encode_tone(folder, name, {.rate = 48000, .seconds = 0.5}), true);
        ASSERT_TRUE(stream);
        std::vector<std::int16_t> buffer(BUFFER_FRAMES * 2);
        const std::uint64_t allocations = allocation_count();
        const std::uint64_t memory_requests = memory_request_count();
        const std::uint64_t file_reads = file_read_count();
        // Some forty passes through the song.
        for (int i = 0; i < 400; ++i)
            ASSERT_EQ(read_when_ready(*stream, buffer), BUFFER_FRAMES) << name;
        EXPECT_EQ(allocation_count() - allocations, 0U) << name;
        EXPECT_EQ(memory_request_count() - memory_requests, 0U) << name;
        EXPECT_EQ(file_read_count() - file_reads, 0U) << name;
    }
}

TEST(MusicStream, DamagedFlacLoopsFromItsStart)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "damaged.flac", {.rate = 48000, .bits = 24, .seconds = 0.5});
    // What an unreadable sector or a broken download leaves: the decoder loses its way in the middle.
    Bytes bytes = folder.read("damaged.flac");
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end() - 1000, 0x55);
    folder.write("damaged.flac", bytes);

    const std::unique_ptr<MusicStream> stream = open(path, true);
    ASSERT_TRUE(stream);
    const std::vector<Level> heard = read(*stream, 2);
    ASSERT_GE(heard.size(), 2U * DEVICE_RATE);
    EXPECT_GT(peak(middle(std::vector(heard.end() - DEVICE_RATE / 10, heard.end()))).left, 0.9 * TONE_LEVEL);
    EXPECT_FALSE(stream->ended());
}

TEST(MusicStream, SongThatPlaysNothingBeforeItsDamageEndsSayingSo)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "damaged.flac", {.rate = 48000, .bits = 24});
    Bytes bytes = folder.read("damaged.flac");
    constexpr std::size_t AFTER_HEADERS = 8192;
    std::fill(bytes.begin() + AFTER_HEADERS, bytes.end(), 0x55);
    folder.write("damaged.flac", bytes);

    const std::unique_ptr<MusicStream> stream = open(path, true);
    ASSERT_TRUE(stream);
    EXPECT_THAT(read(*stream, 1), testing::IsEmpty());
    EXPECT_EQ(stream->problem(), "held no sound");
}

// Half copied: the song ends where the bytes do, and says where that is.
TEST(MusicStream, FlacCutShortEndsWhereItsBytesRunOutAndSaysWhere)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "cut.flac", {.bits = 24, .seconds = 4});
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const std::unique_ptr<MusicStream> stream = open(path);
    ASSERT_TRUE(stream);
    const std::vector<Level> heard = read(*stream, 5);
    const double seconds = static_cast<double>(heard.size()) / DEVICE_RATE;
    EXPECT_NEAR(seconds, 2, 0.5);
    EXPECT_NEAR(stream->cut_short_at(), seconds, 0.1);
    EXPECT_LT(stream->damaged_at(), 0);
}

// Cut while it plays, behind what the decoder has read: the song ends where the disk gives no more, and says where.
TEST(MusicStream, FlacCutWhileItPlaysEndsWhereItsBytesRunOutAndSaysWhere)
{
    const TempFolder folder;
    const std::string path = encode_tone(folder, "cut.flac", {.bits = 24, .seconds = 30});
    const std::unique_ptr<MusicStream> stream = open(path);
    ASSERT_TRUE(stream);
    std::filesystem::resize_file(path, 100 << 10);
    const std::vector<Level> heard = read(*stream, 31);
    const double seconds = static_cast<double>(heard.size()) / DEVICE_RATE;
    EXPECT_LT(seconds, 29);
    EXPECT_NEAR(stream->cut_short_at(), seconds, 0.1);
    EXPECT_EQ(stream->problem(), "");
}

// Each channel has a pitch of its own, in the order of a WAVE file: front left, front right, centre, low frequency,
// rear left, rear right. The encoders put them in the order of their own kind of file.
TEST(MusicStream, FileOfSixChannelsIsHeardByItsFrontLeftAndRight)
{
    const std::vector<double> pitches = {200, 300, 500, 700, 1100, 1300};
    const TempFolder folder;
    for (const char* name : {"six.ogg", "six.flac"}) {
        const std::unique_ptr<MusicStream> stream =
            open(encode_tone(folder, name, {.rate = 48000, .channels = 6, .pitches = pitches}));
        ASSERT_TRUE(stream);
        const std::vector<Level> heard = middle(read(*stream, 1));
        EXPECT_NEAR(pitch(heard, DEVICE_RATE), pitches[0], 1) << name;
        EXPECT_NEAR(pitch(right_side(heard), DEVICE_RATE), pitches[1], 1) << name;
    }
}

} // namespace

namespace {

// Writes so many random bytes over the middle of the file, as a bad sector or a broken download does.
void damage_middle(const TempFolder& folder, const std::string& name, std::size_t count)
{
    Bytes bytes = folder.read(name);
    std::mt19937 random(1);
    const std::size_t start = bytes.size() / 2 - count / 2;
    for (std::size_t i = start; i < start + count; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    folder.write(name, bytes);
}

} // namespace

// Half a second at 880 Hz, then five at 440 Hz: the decoder can find its way again past the damage, and the whole
// file is heard but for the frames it held.
TEST(MusicStream, DamagedFlacFramePlaysOnPastTheDamageAndSaysWhere)
{
    const TempFolder folder;
    const std::string high = encode_tone(folder, "high.flac", {.seconds = 0.5, .pitches = {880, 880}});
    const std::string low = encode_tone(folder, "low.flac", {.seconds = 5});
    const std::string both = folder.path() / "both.flac";
    run_tool({"sox", high, low, both});
    damage_middle(folder, "both.flac", 2048);

    for (const bool loop : {false, true}) {
        const std::unique_ptr<MusicStream> stream = open(both, loop);
        ASSERT_TRUE(stream);
        // Looping, the song starts over after some 5.3 s.
        const std::vector<Level> heard = read(*stream, loop ? 5 : 6);
        EXPECT_GE(heard.size(), 5U * DEVICE_RATE) << loop;
        const std::vector<Level> last_half_second(heard.end() - DEVICE_RATE / 2, heard.end());
        EXPECT_NEAR(pitch(middle(last_half_second), DEVICE_RATE), TONE_PITCH, 1) << loop;
        EXPECT_NEAR(stream->damaged_at(), 2.75, 0.5) << loop;
    }
}

// The decoder is shown neither the cover of an MP3 nor the picture of a FLAC file, and plays as if they were not
// there: 10 MB of them would cost a slow disk a great many reads.
TEST(MusicStream, TagsAndPicturesAtTheHeadAreNotRead)
{
    const TempFolder folder;
    // Noise, which does not shrink: some 10 MB.
    const std::string cover = folder.path() / "cover.png";
    run_tool({"convert", "-size", "1830x1830", "xc:", "+noise", "Random", "-depth", "8", cover});
    const auto picture_size = static_cast<std::int64_t>(std::filesystem::file_size(cover));
    const std::string flac = encode_tone(folder, "plain.flac", {});
    const std::string mp3 = encode_tone(folder, "plain.mp3", {});
    const std::string with_picture = folder.path() / "picture.flac";
    std::filesystem::copy_file(flac, with_picture);
    run_tool({"metaflac", "--import-picture-from=" + cover, with_picture});
    const std::string with_cover = folder.path() / "cover.mp3";
    run_tool({"ffmpeg", "-loglevel", "error", "-y", "-i", mp3, "-i", cover, "-map", "0", "-map", "1", "-c", "copy",
              "-id3v2_version", "3", with_cover});

    for (const auto& [plain, covered] : {std::pair{flac, with_picture}, std::pair{mp3, with_cover}}) {
        ASSERT_GT(static_cast<std::int64_t>(std::filesystem::file_size(covered)), picture_size) << covered;
        std::optional<MusicSource> source = MusicSource::on_disk(covered);
        ASSERT_TRUE(source);
        source->leave_out_tags_and_pictures();
        EXPECT_GE(source->left_out(), picture_size) << covered;
        const std::vector<Level> heard = read(*open(covered), 2);
        EXPECT_EQ(heard.size(), read(*open(plain), 2).size()) << covered;
        EXPECT_NEAR(pitch(middle(heard), DEVICE_RATE), TONE_PITCH, 0.5) << covered;
    }
}

// The song starts from silence, and a stop in full swing fades it out: no step between two frames is larger than the
// song's own largest.
TEST(MusicStream, FadesInAtItsStartAndOutWhenStopped)
{
    const TempFolder folder;
    // Less a quarter of a period, the tone starts at its loudest, as a song cut from the middle of a concert does.
    const std::string whole = encode_tone(folder, "whole.flac", {.seconds = 2});
    const std::string cut_in = folder.path() / "loud.flac";
    run_tool({"sox", whole, cut_in, "trim", std::to_string(0.25 / TONE_PITCH)});
    const std::unique_ptr<MusicStream> stream = open(cut_in, true);
    ASSERT_TRUE(stream);
    const std::vector<Level> start = read(*stream, 0.5);
    stream->fade_out();
    std::vector<std::int16_t> buffer(BUFFER_FRAMES * 2);
    const std::size_t fading = read_when_ready(*stream, buffer);
    EXPECT_LT(fading, BUFFER_FRAMES);
    EXPECT_EQ(stream->read(buffer), 0U);

    const auto largest_step = [](const std::vector<Level>& frames) {
        double largest = 0;
        for (std::size_t i = 1; i < frames.size(); ++i)
            largest = std::max(largest, std::abs(frames[i].left - frames[i - 1].left));
        return largest;
    };
    std::vector<Level> cut = {start.end() - BUFFER_FRAMES, start.end()};
    for (std::size_t i = 0; i < fading; ++i)
        cut.push_back({level_of(buffer[2 * i]), level_of(buffer[2 * i + 1])});
    cut.push_back({0, 0});
    // A faded sample is rounded to 16 bits as the song's own are, and may be one step off.
    const double own = largest_step(middle(start)) + 1 / 32768.0;
    EXPECT_LE(largest_step(cut), own);
    EXPECT_LE(std::abs(start.front().left), own);
    EXPECT_LE(largest_step(std::vector(start.begin(), start.begin() + BUFFER_FRAMES)), own);
}
