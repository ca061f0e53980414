// Only the device's thread touches the synthesiser, since choosing an instrument reads the sound font from disk.
// The main thread leaves messages in a mailbox and the audio callback takes finished samples from a queue, both
// under one lock that is never held while synthesising or while a buffer is handed back.
#include "engine/os/midi.h"

#include "engine/os/midi_sequencer.h"
#include "engine/os/midi_synth.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace os {
namespace {

using Lock = std::unique_lock<std::mutex>;
using Clock = std::chrono::steady_clock;

constexpr int STEREO = 2;
constexpr int BLOCK_FRAMES = 256; // the most that is synthesised in one go
constexpr int BUFFERS_AHEAD = 2;  // of the sound driver's
constexpr int REVERB_SECONDS = 3; // synthesis goes on this long after the last note
constexpr int SILENT_RATE = 1000; // a silent stream counts milliseconds for frames
constexpr std::chrono::milliseconds SILENT_STEP{20};

struct Message {
    std::uint32_t short_message = 0;
    std::vector<std::uint8_t> long_message; // takes its place when not empty
};

struct OpenStream {
    MidiSequencer sequencer;
    MidiStream::DoneCallback done;
    bool running = false;
    bool stopping = false;
    bool in_callback = false;
};

class Device {
public:
    bool open()
    {
        if (thread_.joinable())
            return true;
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    // A rate of 0 means no output.
    void set_output(int rate, int buffer_frames)
    {
        end_thread();
        {
            const Lock lock(mutex_);
            // Another output may have a sound font where the last had none, or the other way round: say so again.
            notice_ = {};
            notice_given_ = false;
            rate_ = rate;
            samples_wanted_ = static_cast<std::size_t>(buffer_frames) * BUFFERS_AHEAD * STEREO;
            samples_.clear();
            samples_.reserve(samples_wanted_ + std::size_t{BLOCK_FRAMES} * STEREO);
        }
        if (stream_)
            open();
    }

    std::span<const std::int16_t> read_output(std::span<std::int16_t> out)
    {
        const Lock lock(mutex_);
        const std::size_t count = std::min(out.size(), samples_.size());
        if (count > 0) {
            const auto end = samples_.begin() + static_cast<std::ptrdiff_t>(count);
            std::copy(samples_.begin(), end, out.begin());
            samples_.erase(samples_.begin(), end);
            work_arrived_.notify_one();
        }
        return out.first(count);
    }

    void send(Message message)
    {
        if (!open())
            return;
        const Lock lock(mutex_);
        mailbox_.push_back(std::move(message));
        work_arrived_.notify_one();
    }

    std::string_view take_notice()
    {
        const Lock lock(mutex_);
        if (notice_.empty() || std::exchange(notice_given_, true))
            return {};
        return notice_;
    }

    bool open_stream(int ticks_per_quarter, MidiStream::DoneCallback done)
    {
        if (stream_ || !open())
            return false;
        const Lock lock(mutex_);
        stream_.emplace(OpenStream{MidiSequencer(ticks_per_quarter), std::move(done)});
        return true;
    }

    void close_stream()
    {
        stop();
        const Lock lock(mutex_);
        stream_.reset();
    }

    void queue(MidiBuffer& buffer)
    {
        const Lock lock(mutex_);
        if (!playing())
            silent_clock_ = Clock::now();
        stream_->sequencer.queue(buffer);
        work_arrived_.notify_one();
    }

    void restart()
    {
        const Lock lock(mutex_);
        if (!std::exchange(stream_->running, true))
            silent_clock_ = Clock::now();
        work_arrived_.notify_one();
    }

    void pause()
    {
        const Lock lock(mutex_);
        if (!std::exchange(stream_->running, false))
            return;
        for (int channel = 0; channel < MIDI_CHANNELS; ++channel)
            mailbox_.push_back({midi_control(channel, MIDI_ALL_SOUND_OFF, 0), {}});
        work_arrived_.notify_one();
    }

    void stop()
    {
        pause();
        Lock lock(mutex_);
        stream_->stopping = true;
        work_arrived_.notify_one();
        buffer_returned_.wait(lock, [this] { return stream_->sequencer.empty() && !stream_->in_callback; });
        stream_->stopping = false;
    }

private:
    void end_thread()
    {
        if (!thread_.joinable())
            return;
        {
            const Lock lock(mutex_);
            ending_ = true;
            work_arrived_.notify_one();
        }
        thread_.join();
        ending_ = false;
    }

    void run()
    {
        const std::unique_ptr<MidiSynth> synth = rate_ > 0 ? MidiSynth::open(rate_) : nullptr;
        Lock lock(mutex_);
        if (!synth)
            notice_ = rate_ > 0 ? "MIDI: no General MIDI sound font could be loaded, songs are silent\n"
                                : "MIDI: no audio device is open, songs are silent\n";
        while (!ending_) {
            if (has_buffer_to_return())
                return_buffer(lock);
            else if (synth)
                synthesise(lock, *synth);
            else
                keep_time(lock);
        }
    }

    bool playing() const { return stream_ && stream_->running && !stream_->sequencer.empty(); }

    bool has_buffer_to_return() const
    {
        if (!stream_)
            return false;
        if (stream_->stopping)
            return !stream_->sequencer.empty();
        return stream_->running && stream_->sequencer.buffer_finished();
    }

    void return_buffer(Lock& lock)
    {
        OpenStream& stream = *stream_;
        MidiBuffer& buffer = stream.sequencer.take_oldest_buffer();
        stream.in_callback = true;
        lock.unlock();
        stream.done(buffer);
        lock.lock();
        stream.in_callback = false;
        buffer_returned_.notify_all();
    }

    // Posts the stream's due messages and returns the frames, at most `max_frames`, that follow them undisturbed.
    int run_stream(int max_frames, int rate)
    {
        while (const auto message = stream_->sequencer.take_due_message(rate))
            mailbox_.push_back({*message, {}});
        return stream_->sequencer.advance(max_frames, rate);
    }

    void synthesise(Lock& lock, MidiSynth& synth)
    {
        const bool render = (playing() || reverb_frames_left_ > 0) && samples_.size() < samples_wanted_;
        if (!render && mailbox_.empty()) {
            work_arrived_.wait(lock);
            return;
        }
        int frames = 0;
        if (render)
            frames = playing() ? run_stream(BLOCK_FRAMES, rate_) : BLOCK_FRAMES;
        const auto block = std::span(block_).first(static_cast<std::size_t>(frames) * STEREO);
        delivery_.swap(mailbox_);

        lock.unlock();
        deliver_messages(synth);
        synth.render(block);
        reverb_frames_left_ =
            synth.has_sounding_notes() ? rate_ * REVERB_SECONDS : std::max(reverb_frames_left_ - frames, 0);
        lock.lock();

        samples_.insert(samples_.end(), block.begin(), block.end());
    }

    void deliver_messages(MidiSynth& synth)
    {
        for (const Message& message : delivery_) {
            if (message.long_message.empty())
                synth.send_short(message.short_message);
            else
                synth.send_long(message.long_message);
        }
        delivery_.clear();
    }

    // With nobody to take samples, the wall clock paces the stream.
    void keep_time(Lock& lock)
    {
        mailbox_.clear();
        if (!playing())
            work_arrived_.wait(lock);
        else if (Clock::now() < silent_clock_)
            work_arrived_.wait_until(lock, silent_clock_);
        else
            silent_clock_ += std::chrono::milliseconds(run_stream(static_cast<int>(SILENT_STEP.count()), SILENT_RATE));
    }

    // The main thread's.
    std::thread thread_;

    // Under the lock. Only the main thread sets the rate, while the device's thread is not running, and only it
    // opens and closes the stream.
    std::mutex mutex_;
    std::condition_variable work_arrived_;
    std::condition_variable buffer_returned_;
    bool ending_ = false;
    int rate_ = 0;
    std::optional<OpenStream> stream_;
    std::vector<Message> mailbox_;
    std::vector<std::int16_t> samples_;
    std::size_t samples_wanted_ = 0;
    Clock::time_point silent_clock_;
    std::string_view notice_;
    bool notice_given_ = false;

    // The device thread's.
    std::vector<Message> delivery_;
    std::array<std::int16_t, std::size_t{BLOCK_FRAMES} * STEREO> block_{};
    int reverb_frames_left_ = 0;
};

// Never destroyed: after a fatal error the audio callback may still be reading while the program exits.
Device& device()
{
    static Device& instance = *new Device;
    return instance;
}

} // namespace

bool midi_open()
{
    return device().open();
}

void midi_send_short(std::uint32_t message)
{
    device().send({message, {}});
}

void midi_send_long(std::span<const std::uint8_t> system_exclusive)
{
    device().send({0, {system_exclusive.begin(), system_exclusive.end()}});
}

std::string_view midi_take_notice()
{
    return device().take_notice();
}

void midi_connect_output(int rate, int buffer_frames)
{
    device().set_output(rate, buffer_frames);
}

void midi_disconnect_output()
{
    device().set_output(0, 0);
}

std::span<const std::int16_t> midi_read_output(std::span<std::int16_t> out)
{
    return device().read_output(out);
}

std::unique_ptr<MidiStream> MidiStream::open(int ticks_per_quarter, DoneCallback done)
{
    if (!device().open_stream(ticks_per_quarter, std::move(done)))
        return nullptr;
    return std::unique_ptr<MidiStream>(new MidiStream);
}

MidiStream::~MidiStream()
{
    device().close_stream();
}

void MidiStream::queue(MidiBuffer& buffer)
{
    device().queue(buffer);
}

void MidiStream::restart()
{
    device().restart();
}

void MidiStream::pause()
{
    device().pause();
}

void MidiStream::stop()
{
    device().stop();
}

} // namespace os
