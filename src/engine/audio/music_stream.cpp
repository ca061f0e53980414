#include "engine/audio/music_stream.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int STEREO = 2;
// Frames decoded from the file at a time, and frames the resampler writes at a time.
constexpr std::size_t DECODE_FRAMES = 1024;
constexpr std::size_t RESAMPLE_FRAMES = 2048;
// Each step decodes or resamples a share of the buffer; a decoder that makes no headway meets this limit.
constexpr int MAX_STEPS_PER_READ = 256;
// Good enough that no one hears it, and cheap enough for several songs' worth of work in one core's time.
constexpr int RESAMPLER_QUALITY = SRC_SINC_MEDIUM_QUALITY;
constexpr float FULL_SCALE = 32768.0F;

std::int16_t to_sample(float value)
{
    return static_cast<std::int16_t>(std::lrintf(std::clamp(value * FULL_SCALE, -FULL_SCALE, FULL_SCALE - 1)));
}

} // namespace

struct MusicStream::State {
    // A file read into memory, and where the decoder stands in it.
    Bytes bytes;
    sf_count_t position = 0;

    SNDFILE* file = nullptr;
    SF_INFO info{};
    SRC_STATE* resampler = nullptr; // none when the file is at the device's rate
    double ratio = 1;

    std::vector<float> decoded;   // DECODE_FRAMES of all the file's channels
    std::vector<float> input;     // DECODE_FRAMES in stereo, at the file's rate
    std::size_t input_start = 0;  // frames of `input` already used
    std::size_t input_frames = 0; // frames of `input` still to be used
    std::vector<float> output;    // RESAMPLE_FRAMES in stereo, at the device's rate

    sf_count_t frames_since_start = 0;
    bool input_ended = false; // the decoder has given its last frame
    bool finished = false;    // and all of it has been read

    ~State()
    {
        if (resampler)
            src_delete(resampler);
        if (file)
            sf_close(file);
    }
};

namespace {

using State = MusicStream::State;

// The decoder's access to a file held in memory.
State& state_of(void* data)
{
    return *static_cast<State*>(data);
}

sf_count_t memory_length(void* data)
{
    return static_cast<sf_count_t>(state_of(data).bytes.size());
}

sf_count_t memory_seek(sf_count_t offset, int whence, void* data)
{
    State& state = state_of(data);
    const sf_count_t size = memory_length(data);
    const sf_count_t base = whence == SEEK_CUR ? state.position : whence == SEEK_END ? size : 0;
    if (offset < -base || offset > size - base)
        return -1;
    state.position = base + offset;
    return state.position;
}

sf_count_t memory_read(void* to, sf_count_t count, void* data)
{
    State& state = state_of(data);
    const sf_count_t length =
        std::clamp<sf_count_t>(memory_length(data) - state.position, 0, std::max<sf_count_t>(count, 0));
    std::memcpy(to, state.bytes.data() + state.position, static_cast<std::size_t>(length));
    state.position += length;
    return length;
}

sf_count_t memory_write(const void* /*from*/, sf_count_t /*count*/, void* /*data*/)
{
    return 0;
}

sf_count_t memory_tell(void* data)
{
    return state_of(data).position;
}

SF_VIRTUAL_IO memory_file{memory_length, memory_seek, memory_read, memory_write, memory_tell};

// Fills the input with the file's next frames in stereo: a mono file on both sides, one of more channels by its
// first two. A looping song starts over when it ends, unless it gave nothing since its start.
void decode(State& state, bool loop)
{
    const int channels = state.info.channels;
    sf_count_t count = sf_readf_float(state.file, state.decoded.data(), DECODE_FRAMES);
    if (count <= 0 && loop && state.frames_since_start > 0 && sf_seek(state.file, 0, SEEK_SET) == 0) {
        state.frames_since_start = 0;
        count = sf_readf_float(state.file, state.decoded.data(), DECODE_FRAMES);
    }
    if (count <= 0) {
        state.input_ended = true;
        return;
    }
    state.frames_since_start += count;
    const int right = std::min(1, channels - 1);
    for (sf_count_t frame = 0; frame < count; ++frame) {
        state.input[frame * STEREO] = state.decoded[frame * channels];
        state.input[frame * STEREO + 1] = state.decoded[frame * channels + right];
    }
    state.input_start = 0;
    state.input_frames = static_cast<std::size_t>(count);
}

void write_samples(std::span<const float> from, std::span<std::int16_t> to)
{
    std::ranges::transform(from, to.begin(), to_sample);
}

std::size_t copy_input(State& state, std::span<std::int16_t> out)
{
    const std::size_t frames = std::min(state.input_frames, out.size() / STEREO);
    write_samples(std::span(state.input).subspan(state.input_start * STEREO, frames * STEREO), out);
    state.input_start += frames;
    state.input_frames -= frames;
    if (state.input_frames == 0 && state.input_ended)
        state.finished = true;
    return frames;
}

std::size_t resample_input(State& state, std::span<std::int16_t> out)
{
    SRC_DATA work{.data_in = state.input.data() + state.input_start * STEREO,
                  .data_out = state.output.data(),
                  .input_frames = static_cast<long>(state.input_frames),
                  .output_frames = static_cast<long>(std::min(RESAMPLE_FRAMES, out.size() / STEREO)),
                  .input_frames_used = 0,
                  .output_frames_gen = 0,
                  .end_of_input = state.input_ended ? 1 : 0,
                  .src_ratio = state.ratio};
    if (src_process(state.resampler, &work) != 0) {
        state.finished = true;
        return 0;
    }
    const auto used = static_cast<std::size_t>(work.input_frames_used);
    const auto made = static_cast<std::size_t>(work.output_frames_gen);
    state.input_start += used;
    state.input_frames -= used;
    write_samples(std::span(state.output).first(made * STEREO), out);
    if (made == 0 && state.input_frames == 0 && state.input_ended)
        state.finished = true;
    return made;
}

} // namespace

MusicStream::MusicStream(std::unique_ptr<State> state) : state_(std::move(state)) {}

MusicStream::~MusicStream() = default;

std::unique_ptr<MusicStream> MusicStream::open_file(const std::string& path, int device_rate, std::string& error)
{
    auto state = std::make_unique<State>();
    state->file = sf_open(path.c_str(), SFM_READ, &state->info);
    return open(std::move(state), device_rate, error);
}

std::unique_ptr<MusicStream> MusicStream::open_bytes(Bytes bytes, int device_rate, std::string& error)
{
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    state->file = sf_open_virtual(&memory_file, SFM_READ, &state->info, state.get());
    return open(std::move(state), device_rate, error);
}

std::unique_ptr<MusicStream> MusicStream::open(std::unique_ptr<State> state, int device_rate, std::string& error)
{
    if (!state->file) {
        error = sf_strerror(nullptr);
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
        state->resampler = src_new(RESAMPLER_QUALITY, STEREO, &failure);
        if (!state->resampler) {
            error = src_strerror(failure);
            return nullptr;
        }
        state->output.resize(RESAMPLE_FRAMES * STEREO);
    }
    state->decoded.resize(DECODE_FRAMES * static_cast<std::size_t>(info.channels));
    state->input.resize(DECODE_FRAMES * STEREO);
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(state)));
}

std::size_t MusicStream::read(std::span<std::int16_t> frames, bool loop)
{
    State& state = *state_;
    const std::size_t wanted = frames.size() / STEREO;
    std::size_t written = 0;
    for (int step = 0; step < MAX_STEPS_PER_READ && written < wanted && !state.finished; ++step) {
        if (state.input_frames == 0 && !state.input_ended)
            decode(state, loop);
        const std::span<std::int16_t> rest = frames.subspan(written * STEREO);
        written += state.resampler ? resample_input(state, rest) : copy_input(state, rest);
    }
    if (state.finished)
        return written;
    // Out of steps: a little silence, and the song goes on with the next buffer.
    std::fill(frames.begin() + static_cast<std::ptrdiff_t>(written * STEREO), frames.end(), 0);
    return wanted;
}

int MusicStream::file_rate() const
{
    return state_->info.samplerate;
}
