#include "engine/audio/music_stream.h"

#include "engine/audio/music_check.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int STEREO = 2;
// Frames decoded from the file at a time, and frames put into the ring at a time.
constexpr std::size_t DECODE_FRAMES = 1024;
constexpr std::size_t MAKE_FRAMES = 1024;
// The ring holds so much of the song, and at least a few of SDL_mixer's buffers.
constexpr double RING_SECONDS = 1.5;
constexpr std::size_t LEAST_RING_FRAMES = 8192;
// With the ring full, the decoder looks again after this long, a small share of what the ring holds.
constexpr std::chrono::milliseconds DECODER_REST{20};
// Good enough that no one hears it, and cheap enough for several songs' worth of work in one core's time.
constexpr int RESAMPLER_QUALITY = SRC_SINC_MEDIUM_QUALITY;
// A file on disk is read so much at a time, which lasts a second or more of any of these files: a slow disk is asked
// seldom, and from the decoding thread once the song plays.
constexpr std::size_t DISK_BLOCK = std::size_t{256} << 10;
// A looping song that comes to its end within this much of its first pass, with no damage met, would drone: it ends
// instead, as one that ends at once. One that the decoder lost its way in starts over as before.
constexpr double SHORTEST_LOOP_SECONDS = 0.1;

} // namespace

struct MusicStream::State {
    // The file, in memory or on disk, and where the decoder stands in it. Of a file on disk one block is held.
    Bytes bytes;
    std::ifstream disk;
    sf_count_t disk_size = 0;
    Bytes block;
    sf_count_t block_start = 0;
    sf_count_t position = 0;

    SNDFILE* file = nullptr;
    SF_INFO info{};
    int left = 0; // the channels heard on each side
    int right = 0;
    bool loop = false;
    SRC_STATE* resampler = nullptr; // none when the file is at the device's rate
    double ratio = 1;

    // All of this is the decoding thread's once the song plays.
    std::vector<float> decoded;   // DECODE_FRAMES of all the file's channels
    std::vector<float> input;     // DECODE_FRAMES in stereo, at the file's rate
    std::size_t input_start = 0;  // frames of `input` already used, when there is no resampler
    std::size_t input_frames = 0; // frames of `input` still to be used
    std::vector<float> output;    // MAKE_FRAMES in stereo, at the device's rate
    sf_count_t frames_this_pass = 0;
    bool first_pass = true;
    bool input_ended = false;

    // A ring of stereo frames at the device's rate, written by the decoding thread alone and read by the sound
    // device's alone. Each side counts the frames it has moved since the start; a count only ever grows.
    std::vector<std::int16_t> ring;
    std::size_t ring_frames = 0;
    std::atomic<std::size_t> made = 0;
    std::atomic<std::size_t> taken = 0;
    std::atomic<bool> ended = false; // set after the last frame is made, and after `problem`
    std::atomic<std::uint64_t> underruns = 0;
    std::string problem;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread decoder;

    ~State()
    {
        stop();
        if (resampler)
            src_delete(resampler);
        if (file)
            sf_close(file);
    }

    void stop()
    {
        {
            const std::scoped_lock lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (decoder.joinable())
            decoder.join();
    }
};

namespace {

using State = MusicStream::State;

// The decoder's access to a file held in memory.
State& state_of(void* data)
{
    return *static_cast<State*>(data);
}

sf_count_t source_length(void* data)
{
    const State& state = state_of(data);
    return state.disk.is_open() ? state.disk_size : static_cast<sf_count_t>(state.bytes.size());
}

sf_count_t source_seek(sf_count_t offset, int whence, void* data)
{
    State& state = state_of(data);
    const sf_count_t size = source_length(data);
    const sf_count_t base = whence == SEEK_CUR ? state.position : whence == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base)
        return -1;
    state.position = base + offset;
    return state.position;
}

// Brings the block that holds the position into memory; false when the disk gives nothing there.
bool load_block(State& state)
{
    const sf_count_t start = state.block_start;
    if (state.position >= start && state.position < start + static_cast<sf_count_t>(state.block.size()))
        return true;
    state.block.resize(DISK_BLOCK);
    state.disk.clear();
    state.disk.seekg(state.position);
    state.disk.read(reinterpret_cast<char*>(state.block.data()), static_cast<std::streamsize>(DISK_BLOCK));
    state.block.resize(static_cast<std::size_t>(std::max<std::streamsize>(state.disk.gcount(), 0)));
    state.block_start = state.position;
    return !state.block.empty();
}

ByteView rest_of_source(State& state)
{
    if (!state.disk.is_open())
        return ByteView(state.bytes).subspan(static_cast<std::size_t>(state.position));
    if (!load_block(state))
        return {};
    return ByteView(state.block).subspan(static_cast<std::size_t>(state.position - state.block_start));
}

sf_count_t source_read(void* to, sf_count_t count, void* data)
{
    State& state = state_of(data);
    auto* const out = static_cast<std::uint8_t*>(to);
    sf_count_t done = 0;
    while (done < count && state.position < source_length(data)) {
        const ByteView rest = rest_of_source(state);
        if (rest.empty())
            break;
        const auto length = static_cast<std::size_t>(std::min<sf_count_t>(count - done, std::ssize(rest)));
        std::memcpy(out + done, rest.data(), length);
        done += static_cast<sf_count_t>(length);
        state.position += static_cast<sf_count_t>(length);
    }
    return done;
}

sf_count_t source_write(const void* /*from*/, sf_count_t /*count*/, void* /*data*/)
{
    return 0;
}

sf_count_t source_tell(void* data)
{
    return state_of(data).position;
}

SF_VIRTUAL_IO source_io{source_length, source_seek, source_read, source_write, source_tell};

SNDFILE* open_decoder(State& state, SF_INFO& info)
{
    state.position = 0;
    return sf_open_virtual(&source_io, SFM_READ, &info, &state);
}

// Left and right by the file's own channel map when it has one, else by the order its kind of file keeps.
void choose_sides(State& state)
{
    const int channels = state.info.channels;
    state.left = 0;
    state.right = std::min(1, channels - 1);
    if (channels <= 2)
        return;
    std::vector<int> map(static_cast<std::size_t>(channels));
    if (sf_command(state.file, SFC_GET_CHANNEL_MAP_INFO, map.data(), static_cast<int>(map.size() * sizeof(int)))) {
        const auto find = [&map](int plain, int front) {
            const auto found = std::ranges::find_if(map, [=](int place) { return place == plain || place == front; });
            return found == map.end() ? -1 : static_cast<int>(found - map.begin());
        };
        const int left = find(SF_CHANNEL_MAP_LEFT, SF_CHANNEL_MAP_FRONT_LEFT);
        const int right = find(SF_CHANNEL_MAP_RIGHT, SF_CHANNEL_MAP_FRONT_RIGHT);
        if (left >= 0 && right >= 0) {
            state.left = left;
            state.right = right;
            return;
        }
    }
    // Vorbis and Opus put the centre between left and right in three channels, and in five or more.
    const int codec = state.info.format & SF_FORMAT_SUBMASK;
    if ((codec == SF_FORMAT_VORBIS || codec == SF_FORMAT_OPUS) && (channels == 3 || channels >= 5))
        state.right = 2;
}

// For a looping song at its end. A decoder that lost its way in a damaged file may have lost the way back with it,
// and then the file is opened afresh.
bool start_over(State& state)
{
    state.frames_this_pass = 0;
    state.first_pass = false;
    if (sf_seek(state.file, 0, SEEK_SET) == 0)
        return true;
    sf_close(state.file);
    SF_INFO info{};
    state.file = open_decoder(state, info);
    if (!state.file) {
        state.problem = std::string("could not be opened again: ") + sf_strerror(nullptr);
        return false;
    }
    if (info.channels != state.info.channels || info.samplerate != state.info.samplerate) {
        state.problem = "changed while it played";
        return false;
    }
    return true;
}

sf_count_t decode_some(State& state)
{
    const sf_count_t count = sf_readf_float(state.file, state.decoded.data(), DECODE_FRAMES);
    state.frames_this_pass += std::max<sf_count_t>(count, 0);
    return count;
}

bool long_enough_to_loop(const State& state)
{
    return state.frames_this_pass > 0 &&
           (!state.first_pass || sf_error(state.file) != SF_ERR_NO_ERROR ||
            static_cast<double>(state.frames_this_pass) >= SHORTEST_LOOP_SECONDS * state.info.samplerate);
}

// Fills the input with the file's next frames in stereo. A looping song starts over when it ends, unless it gave
// nothing since its start, and then says so, or its first pass was too short.
bool decode(State& state)
{
    sf_count_t count = decode_some(state);
    if (count <= 0 && state.loop && long_enough_to_loop(state) && start_over(state))
        count = decode_some(state);
    if (count <= 0) {
        if (state.frames_this_pass == 0 && state.problem.empty())
            state.problem = "held no sound";
        state.input_ended = true;
        return false;
    }
    const int channels = state.info.channels;
    for (sf_count_t frame = 0; frame < count; ++frame) {
        state.input[frame * STEREO] = state.decoded[frame * channels + state.left];
        state.input[frame * STEREO + 1] = state.decoded[frame * channels + state.right];
    }
    state.input_start = 0;
    state.input_frames = static_cast<std::size_t>(count);
    return true;
}

// The resampler pulls the file's frames through this.
long supply_input(void* data, float** frames)
{
    State& state = state_of(data);
    if (state.input_ended || !decode(state))
        return 0;
    *frames = state.input.data();
    return static_cast<long>(state.input_frames);
}

std::size_t copy_input(State& state, std::size_t wanted)
{
    std::size_t written = 0;
    while (written < wanted && (state.input_frames > 0 || (!state.input_ended && decode(state)))) {
        const std::size_t frames = std::min(state.input_frames, wanted - written);
        std::copy_n(state.input.begin() + static_cast<std::ptrdiff_t>(state.input_start * STEREO), frames * STEREO,
                    state.output.begin() + static_cast<std::ptrdiff_t>(written * STEREO));
        state.input_start += frames;
        state.input_frames -= frames;
        written += frames;
    }
    return written;
}

std::size_t ring_room(const State& state)
{
    return state.ring_frames -
           (state.made.load(std::memory_order_relaxed) - state.taken.load(std::memory_order_acquire));
}

// Puts up to so many more frames into the ring; none only at the end.
std::size_t make(State& state, std::size_t wanted)
{
    const std::size_t frames =
        state.resampler
            ? static_cast<std::size_t>(std::max(
                  src_callback_read(state.resampler, state.ratio, static_cast<long>(wanted), state.output.data()), 0L))
            : copy_input(state, wanted);
    const std::size_t made = state.made.load(std::memory_order_relaxed);
    const std::size_t at = made % state.ring_frames;
    const std::size_t before_wrap = std::min(frames, state.ring_frames - at);
    src_float_to_short_array(state.output.data(), state.ring.data() + at * STEREO,
                             static_cast<int>(before_wrap * STEREO));
    src_float_to_short_array(state.output.data() + before_wrap * STEREO, state.ring.data(),
                             static_cast<int>((frames - before_wrap) * STEREO));
    state.made.store(made + frames, std::memory_order_release);
    return frames;
}

void finish(State& state)
{
    state.ended.store(true, std::memory_order_release);
}

// The decoding thread: keeps the ring full until the song ends or it is told to stop.
void decode_ahead(State& state)
{
    std::unique_lock lock(state.mutex);
    while (!state.stopping) {
        if (ring_room(state) < MAKE_FRAMES) {
            state.wake.wait_for(lock, DECODER_REST);
            continue;
        }
        lock.unlock();
        const std::size_t made = make(state, MAKE_FRAMES);
        lock.lock();
        if (made == 0) {
            finish(state);
            return;
        }
    }
}

} // namespace

MusicStream::MusicStream(std::unique_ptr<State> state) : state_(std::move(state)) {}

MusicStream::~MusicStream() = default;

std::unique_ptr<MusicStream> MusicStream::open_file(const std::string& path, int device_rate, bool loop,
                                                    std::string& error)
{
    auto state = std::make_unique<State>();
    state->loop = loop;
    std::error_code failure;
    state->disk_size = static_cast<sf_count_t>(std::filesystem::file_size(path, failure));
    state->disk.rdbuf()->pubsetbuf(nullptr, 0); // each block straight from the disk, in one read
    state->disk.open(path, std::ios::binary);
    if (failure || !state->disk) {
        error = "cannot be read";
        return nullptr;
    }
    state->file = open_decoder(*state, state->info);
    return open(std::move(state), device_rate, error);
}

std::unique_ptr<MusicStream> MusicStream::open_bytes(Bytes bytes, int device_rate, bool loop, std::string& error)
{
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    state->loop = loop;
    state->file = open_decoder(*state, state->info);
    return open(std::move(state), device_rate, error);
}

std::unique_ptr<MusicStream> MusicStream::open(std::unique_ptr<State> state, int device_rate, std::string& error)
{
    if (!state->file) {
        error = refusal_in_words(sf_error(nullptr), sf_strerror(nullptr));
        return nullptr;
    }
    const SF_INFO& info = state->info;
    state->ratio = static_cast<double>(device_rate) / info.samplerate;
    if (info.channels <= 0 || info.samplerate <= 0 || !src_is_valid_ratio(state->ratio)) {
        error = "unsupported sample rate of " + std::to_string(info.samplerate) + " Hz";
        return nullptr;
    }
    if (info.samplerate != device_rate) {
        int failure = 0;
        state->resampler = src_callback_new(supply_input, RESAMPLER_QUALITY, STEREO, &failure, state.get());
        if (!state->resampler) {
            error = src_strerror(failure);
            return nullptr;
        }
    }
    choose_sides(*state);
    state->decoded.resize(DECODE_FRAMES * static_cast<std::size_t>(info.channels));
    state->input.resize(DECODE_FRAMES * STEREO);
    state->output.resize(MAKE_FRAMES * STEREO);
    state->ring_frames = std::max(static_cast<std::size_t>(RING_SECONDS * device_rate), LEAST_RING_FRAMES);
    state->ring.resize(state->ring_frames * STEREO);
    // It has the first buffer ready in about a millisecond, long before the sound device asks for it, and the song
    // change is as quick as the opening of the file.
    state->decoder = std::thread(decode_ahead, std::ref(*state));
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(state)));
}

std::size_t MusicStream::read(std::span<std::int16_t> frames)
{
    State& state = *state_;
    const std::size_t wanted = frames.size() / STEREO;
    // The end first: once it is seen, every frame before it is in the ring.
    const bool ended = state.ended.load(std::memory_order_acquire);
    const std::size_t taken = state.taken.load(std::memory_order_relaxed);
    const std::size_t copied = std::min(state.made.load(std::memory_order_acquire) - taken, wanted);
    const std::size_t at = taken % state.ring_frames;
    const std::size_t before_wrap = std::min(copied, state.ring_frames - at);
    const auto ring = std::span<const std::int16_t>(state.ring);
    std::ranges::copy(ring.subspan(at * STEREO, before_wrap * STEREO), frames.begin());
    std::ranges::copy(ring.first((copied - before_wrap) * STEREO),
                      frames.begin() + static_cast<std::ptrdiff_t>(before_wrap * STEREO));
    state.taken.store(taken + copied, std::memory_order_release);
    if (copied == wanted || ended)
        return copied;
    std::fill(frames.begin() + static_cast<std::ptrdiff_t>(copied * STEREO), frames.end(), 0);
    state.underruns.fetch_add(1, std::memory_order_relaxed);
    return wanted;
}

std::size_t MusicStream::frames_ready() const
{
    return state_->made.load(std::memory_order_acquire) - state_->taken.load(std::memory_order_relaxed);
}

std::size_t MusicStream::frames_made() const
{
    return state_->made.load(std::memory_order_acquire);
}

bool MusicStream::ended() const
{
    return state_->ended.load(std::memory_order_acquire);
}

std::uint64_t MusicStream::underruns() const
{
    return state_->underruns.load(std::memory_order_relaxed);
}

const std::string& MusicStream::problem() const
{
    static const std::string none;
    return ended() ? state_->problem : none;
}

int MusicStream::file_rate() const
{
    return state_->info.samplerate;
}
