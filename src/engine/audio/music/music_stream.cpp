#include "engine/audio/music/music_stream.h"

#include "engine/audio/music/music_ring.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t STEREO = 2;
// Frames put into the ring at a time.
constexpr std::size_t MAKE_FRAMES = 1024;
// The ring holds so much of the song, and at least a few of SDL_mixer's buffers.
constexpr double RING_SECONDS = 1.5;
constexpr std::size_t LEAST_RING_FRAMES = 8192;
// With the ring full, the decoder looks again after this long, a small share of what the ring holds.
constexpr std::chrono::milliseconds DECODER_REST{20};
// A song fades in at its start, and out when it is stopped, over so long: short enough not to be heard as a fade,
// long enough that the steps are no larger than those of the song itself.
constexpr double FADE_SECONDS = 0.01;
constexpr double NOWHERE = -1; // where no damage lies

} // namespace

// What the decoding thread and the others share. The thread holds it too, so that it may outlive its stream.
struct MusicStreamShared {
    explicit MusicStreamShared(std::size_t ring_frames) : ring(ring_frames) {}

    MusicRing ring;
    int device_rate = 0;
    std::size_t fade_frames = 1;
    std::atomic<MusicStream::Opening> opening = MusicStream::Opening::under_way;
    std::string refusal;             // set before `opening` is refused
    std::atomic<int> file_rate = 0;  // set before `opening` is open
    std::atomic<bool> ended = false; // set after the last frame is made, and after `problem`
    std::string problem;
    std::atomic<double> damaged_at = NOWHERE;
    std::atomic<double> cut_short_at = NOWHERE;
    std::atomic<std::uint64_t> underruns = 0;
    std::atomic<bool> fading = false;

    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stopping = false; // set under the mutex; the opened source reads it too
};

namespace {

using Shared = MusicStreamShared;

// The music's threads that have not yet ended. Never destroyed: a thread that is never waited for may still be
// inside a slow read when the program's statics go, and counts itself out after that.
struct RunningThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningThreads& running_threads()
{
    static RunningThreads* const threads = new RunningThreads;
    return *threads;
}

} // namespace

RunningMusicThread::RunningMusicThread()
{
    RunningThreads& threads = running_threads();
    const std::scoped_lock lock(threads.mutex);
    ++threads.count;
}

RunningMusicThread::~RunningMusicThread()
{
    RunningThreads& threads = running_threads();
    {
        const std::scoped_lock lock(threads.mutex);
        --threads.count;
    }
    threads.ended.notify_all();
}

namespace {

void finish(Shared& shared)
{
    shared.ended.store(true, std::memory_order_release);
}

std::unique_ptr<MusicDecoder> open_song(Shared& shared, const MusicStream::Opener& opener)
{
    if (shared.stopping)
        return nullptr; // stopped before it was heard
    std::string error;
    std::unique_ptr<MusicDecoder> decoder = opener(shared.stopping, error);
    if (!decoder) {
        shared.refusal = error;
        shared.opening.store(MusicStream::Opening::refused, std::memory_order_release);
        return nullptr;
    }
    shared.file_rate.store(decoder->file_rate(), std::memory_order_release);
    shared.opening.store(MusicStream::Opening::open, std::memory_order_release);
    return decoder;
}

// Puts the next frames into the ring; false at the end of the song.
bool make(Shared& shared, MusicDecoder& decoder, std::vector<float>& output)
{
    const std::size_t frames = decoder.make(output);
    shared.ring.put(std::span(output).first(frames * STEREO));
    if (const std::optional<double> damage = decoder.damaged_at(); damage && shared.damaged_at < 0)
        shared.damaged_at = *damage;
    if (const std::optional<double> cut = decoder.cut_short_at(); cut && shared.cut_short_at < 0)
        shared.cut_short_at = *cut;
    if (frames > 0)
        return true;
    shared.problem = decoder.problem();
    return false;
}

// The decoding thread: opens the song, then keeps the ring full until the song ends or it is told to stop.
void decode_ahead(Shared& shared, const MusicStream::Opener& opener)
{
    const std::unique_ptr<MusicDecoder> decoder = open_song(shared, opener);
    if (!decoder) {
        finish(shared);
        return;
    }
    std::vector<float> output(MAKE_FRAMES * STEREO);
    std::unique_lock lock(shared.mutex);
    while (!shared.stopping) {
        if (shared.ring.room() < MAKE_FRAMES) {
            shared.wake.wait_for(lock, DECODER_REST);
            continue;
        }
        lock.unlock();
        const bool more = make(shared, *decoder, output);
        lock.lock();
        if (!more) {
            finish(shared);
            return;
        }
    }
}

// From 0 to 1 and back over the fade, without a bend at either end.
float fade_gain(std::size_t frame, std::size_t fade_frames)
{
    if (frame >= fade_frames)
        return 1;
    return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(frame) / fade_frames));
}

void scale(std::span<std::int16_t> frame, float gain)
{
    for (std::int16_t& sample : frame)
        sample = static_cast<std::int16_t>(std::lround(sample * gain));
}

} // namespace

MusicStream::MusicStream(std::shared_ptr<MusicStreamShared> shared) : shared_(std::move(shared)) {}

MusicStream::~MusicStream()
{
    {
        const std::scoped_lock lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
}

std::unique_ptr<MusicStream> MusicStream::start(Opener opener, int device_rate)
{
    auto shared =
        std::make_shared<Shared>(std::max(static_cast<std::size_t>(RING_SECONDS * device_rate), LEAST_RING_FRAMES));
    shared->device_rate = device_rate;
    shared->fade_frames = std::max<std::size_t>(static_cast<std::size_t>(FADE_SECONDS * device_rate), 1);
    // The thread holds what it shares with the stream, and is never waited for: once told to stop, it ends when it
    // next looks, which may be after a slow read.
    try {
        auto running = std::make_shared<RunningMusicThread>();
        std::thread([shared, running, opener = std::move(opener)]() mutable {
            decode_ahead(*shared, opener);
            opener = nullptr;
            running.reset();
        }).detach();
    } catch (const std::system_error& failure) {
        shared->refusal = std::string("its decoding thread could not start: ") + failure.what();
        shared->opening = Opening::refused;
        finish(*shared);
    }
    return std::unique_ptr<MusicStream>(new MusicStream(std::move(shared)));
}

void MusicStream::wait_for_stopped_threads()
{
    RunningThreads& threads = running_threads();
    std::unique_lock lock(threads.mutex);
    threads.ended.wait(lock, [&threads] { return threads.count == 0; });
}

MusicStream::Opening MusicStream::opening() const
{
    return shared_->opening.load(std::memory_order_acquire);
}

const std::string& MusicStream::refusal() const
{
    static const std::string none;
    return shared_->opening.load(std::memory_order_acquire) == Opening::refused ? shared_->refusal : none;
}

void MusicStream::fade_out()
{
    shared_->fading = true;
}

std::size_t MusicStream::read(std::span<std::int16_t> frames)
{
    Shared& shared = *shared_;
    const std::size_t wanted = frames.size() / STEREO;
    const bool fading = shared.fading.load(std::memory_order_relaxed);
    const std::size_t fade_left = fading ? shared.fade_frames - std::min(faded_frames_, shared.fade_frames) : wanted;
    // The end first: once it is seen, every frame before it is in the ring.
    const bool ended = shared.ended.load(std::memory_order_acquire);
    const std::size_t first = shared.ring.taken();
    const std::size_t copied = shared.ring.take(frames.first(std::min(wanted, fade_left) * STEREO));
    for (std::size_t i = 0; i < copied; ++i) {
        const std::span frame = frames.subspan(i * STEREO, STEREO);
        scale(frame, fade_gain(first + i, shared.fade_frames));
        if (fading)
            scale(frame, 1 - fade_gain(faded_frames_++, shared.fade_frames));
    }
    if (fading) {
        // Silence given while the song fades counts toward the fade, whose end is a time and not frames heard: a
        // decoder that waits for its disk must not hold up the song that comes next.
        const std::size_t silent = std::min(wanted, fade_left) - copied;
        const auto from = frames.begin() + static_cast<std::ptrdiff_t>(copied * STEREO);
        std::fill(from, from + static_cast<std::ptrdiff_t>(silent * STEREO), 0);
        faded_frames_ += silent;
        if (faded_frames_ >= shared.fade_frames)
            return copied + silent;
    }
    if (copied == wanted || ended)
        return copied;
    std::fill(frames.begin() + static_cast<std::ptrdiff_t>(copied * STEREO), frames.end(), 0);
    if (first + copied > 0)
        shared.underruns.fetch_add(1, std::memory_order_relaxed);
    return wanted;
}

bool MusicStream::begun() const
{
    return shared_->ring.taken() > 0;
}

std::size_t MusicStream::frames_ready() const
{
    return shared_->ring.ready();
}

bool MusicStream::ahead() const
{
    return shared_->ring.room() < MAKE_FRAMES || ended();
}

std::size_t MusicStream::frames_made() const
{
    return shared_->ring.made();
}

bool MusicStream::ended() const
{
    return shared_->ended.load(std::memory_order_acquire);
}

std::uint64_t MusicStream::underruns() const
{
    return shared_->underruns.load(std::memory_order_relaxed);
}

const std::string& MusicStream::problem() const
{
    static const std::string none;
    return ended() ? shared_->problem : none;
}

double MusicStream::damaged_at() const
{
    return shared_->damaged_at;
}

double MusicStream::cut_short_at() const
{
    return shared_->cut_short_at;
}

int MusicStream::file_rate() const
{
    return shared_->file_rate.load(std::memory_order_acquire);
}
