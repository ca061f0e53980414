#include "engine/audio/music/music_decoder.h"

#include "engine/audio/music/music_check.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr int STEREO = 2;
// Frames decoded from the file at a time.
constexpr std::size_t DECODE_FRAMES = 1024;
// Good enough that no one hears it, and cheap enough for several songs' worth of work in one core's time.
constexpr int RESAMPLER_QUALITY = SRC_SINC_MEDIUM_QUALITY;
// Past damage the decoder looks for the next frame it can read a twentieth of a second on, and then twice as far at
// each try, so that damage of any length is passed in a few tries, each of which may open the file again and read it
// from a slow disk. After so many, some three minutes on, it gives up.
constexpr int SKIPS_A_SECOND = 20;
constexpr int MOST_TRIES_PAST_DAMAGE = 12;
// A looping song that comes to its end within this much of its first pass, with no damage met, would drone: it ends
// instead, as one that ends at once. One that the decoder lost its way in starts over as before.
constexpr double SHORTEST_LOOP_SECONDS = 0.1;

} // namespace

struct MusicDecoderParts {
    MusicSource source;
    SNDFILE* file = nullptr;
    SF_INFO info{};
    int left = 0; // the channels heard on each side
    int right = 0;
    bool loop = false;
    SRC_STATE* resampler = nullptr; // none when the file is at the device's rate
    double ratio = 1;

    std::vector<float> decoded;   // DECODE_FRAMES of all the file's channels
    std::vector<float> input;     // DECODE_FRAMES in stereo, at the file's rate
    std::size_t input_start = 0;  // frames of `input` already used, when there is no resampler
    std::size_t input_frames = 0; // frames of `input` still to be used
    sf_count_t position = 0;      // in frames of the file, where the decoder stands
    sf_count_t frames_this_pass = 0;
    bool first_pass = true;
    bool input_ended = false;
    std::string problem;
    std::optional<double> damaged_at;
    std::optional<double> cut_short_at;

    explicit MusicDecoderParts(MusicSource from) : source(std::move(from)) {}
    ~MusicDecoderParts()
    {
        if (resampler)
            src_delete(resampler);
        if (file)
            sf_close(file);
    }
};

namespace {

using Parts = MusicDecoderParts;

MusicSource& source_of(void* data)
{
    return *static_cast<MusicSource*>(data);
}

sf_count_t source_length(void* data)
{
    return source_of(data).length();
}

sf_count_t source_seek(sf_count_t offset, int whence, void* data)
{
    return source_of(data).seek(offset, whence);
}

sf_count_t source_read(void* to, sf_count_t count, void* data)
{
    return source_of(data).read({static_cast<std::uint8_t*>(to), static_cast<std::size_t>(count)});
}

sf_count_t source_write(const void* /*from*/, sf_count_t /*count*/, void* /*data*/)
{
    return 0;
}

sf_count_t source_tell(void* data)
{
    return source_of(data).tell();
}

SF_VIRTUAL_IO source_io{source_length, source_seek, source_read, source_write, source_tell};

// libsndfile keeps what the last failed open said in one place for the whole process, and writes there as it opens:
// two songs opened at once on their own threads would write it together, and each could read what the other's said.
std::mutex opening;

struct Opened {
    SNDFILE* file = nullptr;
    int error = SF_ERR_NO_ERROR; // and its words, when the file is not open
    std::string words = {};
};

Opened open_file(Parts& parts, SF_INFO& info)
{
    parts.source.seek(0, SEEK_SET);
    const std::scoped_lock lock(opening);
    SNDFILE* const file = sf_open_virtual(&source_io, SFM_READ, &info, &parts.source);
    if (file)
        return {.file = file, .words = {}};
    return {.error = sf_error(nullptr), .words = sf_strerror(nullptr)};
}

// Left and right by the order that the file's kind keeps: libsndfile gives no channel map for the kinds played here.
void choose_sides(Parts& parts)
{
    const int channels = parts.info.channels;
    parts.left = 0;
    parts.right = std::min(1, channels - 1);
    // Vorbis and Opus put the centre between left and right in three channels, and in five or more.
    const int codec = parts.info.format & SF_FORMAT_SUBMASK;
    if ((codec == SF_FORMAT_VORBIS || codec == SF_FORMAT_OPUS) && (channels == 3 || channels >= 5))
        parts.right = 2;
}

// A decoder that lost its way in a damaged file may have lost the way back with it, and then the file is opened
// afresh.
bool reopen(Parts& parts)
{
    sf_close(parts.file);
    SF_INFO info{};
    const Opened opened = open_file(parts, info);
    parts.file = opened.file;
    if (!parts.file) {
        parts.problem = "could not be opened again: " + opened.words;
        return false;
    }
    if (info.channels != parts.info.channels || info.samplerate != parts.info.samplerate) {
        parts.problem = "changed while it played";
        return false;
    }
    return true;
}

bool go_to(Parts& parts, sf_count_t frame)
{
    if (sf_seek(parts.file, frame, SEEK_SET) != frame &&
        !(reopen(parts) && sf_seek(parts.file, frame, SEEK_SET) == frame))
        return false;
    parts.position = frame;
    return true;
}

// For a looping song at its end.
bool start_over(Parts& parts)
{
    parts.frames_this_pass = 0;
    parts.first_pass = false;
    parts.position = 0;
    return sf_seek(parts.file, 0, SEEK_SET) == 0 || reopen(parts);
}

sf_count_t decode_some(Parts& parts)
{
    const sf_count_t count = sf_readf_float(parts.file, parts.decoded.data(), DECODE_FRAMES);
    parts.frames_this_pass += std::max<sf_count_t>(count, 0);
    parts.position += std::max<sf_count_t>(count, 0);
    return count;
}

double seconds_at(const Parts& parts, sf_count_t frame)
{
    return static_cast<double>(frame) / parts.info.samplerate;
}

// The decoder stopped before the length that the file gives: the frames it could not read are passed over, and the
// next it can read are played. A file whose bytes ran out, such as one that was half copied, has nothing past them.
sf_count_t play_past_damage(Parts& parts)
{
    const sf_count_t stopped_at = parts.position;
    sf_count_t step = std::max(parts.info.samplerate / SKIPS_A_SECOND, 1);
    for (int tries = 0; tries < MOST_TRIES_PAST_DAMAGE && !parts.source.at_end() && !parts.source.stopped() &&
                        stopped_at + step < parts.info.frames;
         ++tries, step *= 2) {
        if (!go_to(parts, stopped_at + step)) {
            if (!parts.problem.empty())
                return 0; // it could not be opened again, and says why
            continue;
        }
        if (const sf_count_t count = decode_some(parts); count > 0) {
            if (!parts.damaged_at)
                parts.damaged_at = seconds_at(parts, stopped_at);
            return count;
        }
    }
    if (parts.source.at_end() && !parts.cut_short_at)
        parts.cut_short_at = seconds_at(parts, stopped_at);
    return 0;
}

bool long_enough_to_loop(const Parts& parts)
{
    return parts.frames_this_pass > 0 &&
           (!parts.first_pass || parts.damaged_at || sf_error(parts.file) != SF_ERR_NO_ERROR ||
            static_cast<double>(parts.frames_this_pass) >= SHORTEST_LOOP_SECONDS * parts.info.samplerate);
}

// Fills the input with the file's next frames in stereo. A looping song starts over when it ends, unless it gave
// nothing since its start, and then says so, or its first pass was too short.
bool decode(Parts& parts)
{
    sf_count_t count = decode_some(parts);
    if (count <= 0 && parts.position > 0 && parts.position < parts.info.frames)
        count = play_past_damage(parts);
    if (count <= 0 && parts.loop && parts.problem.empty() && long_enough_to_loop(parts) && start_over(parts))
        count = decode_some(parts);
    if (count <= 0) {
        if (parts.frames_this_pass == 0 && parts.problem.empty())
            parts.problem = "held no sound";
        parts.input_ended = true;
        return false;
    }
    const int channels = parts.info.channels;
    for (sf_count_t frame = 0; frame < count; ++frame) {
        parts.input[frame * STEREO] = parts.decoded[frame * channels + parts.left];
        parts.input[frame * STEREO + 1] = parts.decoded[frame * channels + parts.right];
    }
    parts.input_start = 0;
    parts.input_frames = static_cast<std::size_t>(count);
    return true;
}

// The resampler pulls the file's frames through this.
long supply_input(void* data, float** frames)
{
    Parts& parts = *static_cast<Parts*>(data);
    if (parts.input_ended || !decode(parts))
        return 0;
    *frames = parts.input.data();
    return static_cast<long>(parts.input_frames);
}

std::size_t copy_input(Parts& parts, std::span<float> out)
{
    const std::size_t wanted = out.size() / STEREO;
    std::size_t written = 0;
    while (written < wanted && (parts.input_frames > 0 || (!parts.input_ended && decode(parts)))) {
        const std::size_t frames = std::min(parts.input_frames, wanted - written);
        std::copy_n(parts.input.begin() + static_cast<std::ptrdiff_t>(parts.input_start * STEREO), frames * STEREO,
                    out.begin() + static_cast<std::ptrdiff_t>(written * STEREO));
        parts.input_start += frames;
        parts.input_frames -= frames;
        written += frames;
    }
    return written;
}

std::size_t resample(Parts& parts, std::span<float> out)
{
    const long made =
        src_callback_read(parts.resampler, parts.ratio, static_cast<long>(out.size() / STEREO), out.data());
    if (made <= 0 && parts.problem.empty())
        if (const int failure = src_error(parts.resampler); failure != 0)
            parts.problem = std::string("could not be brought to the sound device's rate: ") + src_strerror(failure);
    return static_cast<std::size_t>(std::max(made, 0L));
}

} // namespace

MusicDecoder::MusicDecoder(std::unique_ptr<MusicDecoderParts> parts) : parts_(std::move(parts)) {}

MusicDecoder::~MusicDecoder() = default;

std::unique_ptr<MusicDecoder> MusicDecoder::open(MusicSource source, int device_rate, bool loop, std::string& error)
{
    auto parts = std::make_unique<Parts>(std::move(source));
    parts->loop = loop;
    parts->source.leave_out_tags_and_pictures();
    const Opened opened = open_file(*parts, parts->info);
    parts->file = opened.file;
    if (!parts->file) {
        error = refusal_in_words(opened.error, opened.words);
        return nullptr;
    }
    const SF_INFO& info = parts->info;
    parts->ratio = static_cast<double>(device_rate) / info.samplerate;
    if (info.channels <= 0 || info.samplerate <= 0 || !src_is_valid_ratio(parts->ratio)) {
        error = "unsupported sample rate of " + std::to_string(info.samplerate) + " Hz";
        return nullptr;
    }
    if (info.samplerate != device_rate) {
        int failure = 0;
        parts->resampler = src_callback_new(supply_input, RESAMPLER_QUALITY, STEREO, &failure, parts.get());
        if (!parts->resampler) {
            error = src_strerror(failure);
            return nullptr;
        }
    }
    choose_sides(*parts);
    parts->decoded.resize(DECODE_FRAMES * static_cast<std::size_t>(info.channels));
    parts->input.resize(DECODE_FRAMES * STEREO);
    return std::unique_ptr<MusicDecoder>(new MusicDecoder(std::move(parts)));
}

std::size_t MusicDecoder::make(std::span<float> frames)
{
    return parts_->resampler ? resample(*parts_, frames) : copy_input(*parts_, frames);
}

const std::string& MusicDecoder::problem() const
{
    return parts_->problem;
}

std::optional<double> MusicDecoder::damaged_at() const
{
    return parts_->damaged_at;
}

std::optional<double> MusicDecoder::cut_short_at() const
{
    return parts_->cut_short_at;
}

int MusicDecoder::file_rate() const
{
    return parts_->info.samplerate;
}
