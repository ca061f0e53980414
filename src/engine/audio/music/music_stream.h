// Plays a player's music file (Ogg Vorbis, FLAC, MP3 and the like) from a thread of its own, which opens the file,
// decodes it at the sound device's rate and keeps the next second or so ready in a ring. The caller's thread reads
// nothing of the file and never waits for its disk; the sound device's thread only copies out of the ring: it reads
// no file, allocates nothing and waits on nothing, and hears silence when the decoder falls behind.
#pragma once

#include "engine/audio/music/music_decoder.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct MusicStreamShared;

// Held by a thread of the music's that is never waited for and may read the file tree, from its start to its end,
// so that MusicStream::wait_for_stopped_threads waits for it too.
class RunningMusicThread {
public:
    RunningMusicThread();
    ~RunningMusicThread();
    RunningMusicThread(const RunningMusicThread&) = delete;
    RunningMusicThread& operator=(const RunningMusicThread&) = delete;
};

class MusicStream {
public:
    // Run on the decoding thread: finds and opens the song, or says why it cannot. The source it opens stops when
    // `stopping` is set (MusicSource::stop_when), which is once the stream is gone.
    using Opener = std::function<std::unique_ptr<MusicDecoder>(const std::atomic<bool>& stopping, std::string& error)>;

    // Returns at once; the song is heard once it has been opened. A song whose thread cannot start ends at once, and
    // says why.
    static std::unique_ptr<MusicStream> start(Opener opener, int device_rate);

    // Tells the decoding thread to stop, and does not wait for it: it may be waiting for the disk.
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Once every stream is gone, waits for their decoding threads, and the music's other running threads, to end, for
    // a program about to close what they may still use, such as the file tree.
    static void wait_for_stopped_threads();

    enum class Opening { under_way, open, refused };
    // How the opening stands now; never waits for it.
    Opening opening() const;
    // Once refused: why.
    const std::string& refusal() const;

    // On the sound device's thread: fills `frames` with interleaved signed 16-bit stereo at the device's rate, and
    // returns the frames written, fewer than asked only when the song has come to its end or has faded out. What the
    // decoder has not made yet is silence, and once the song has begun counts as an underrun. The song fades in from
    // silence over its first few milliseconds. Allocates nothing, reads no file, takes no lock.
    std::size_t read(std::span<std::int16_t> frames);
    // From the next read on, the song fades to silence over a few milliseconds and then ends, so that a song stopped
    // in full swing does not click. Those milliseconds pass as reads go on, whether the decoder has the song ready or
    // they hear silence.
    void fade_out();

    // Whether a read has taken any of the song yet.
    bool begun() const;
    // Frames that a read can take now.
    std::size_t frames_ready() const;
    // Whether the decoder has filled the ring as far as it goes before it rests, or has made its last frame.
    bool ahead() const;
    // Whether the decoder has made its last frame: a song that does not loop has ended, or one could not go on.
    bool ended() const;
    // Frames the decoder has made since the start: once a song that does not loop has ended, all it held.
    std::size_t frames_made() const;
    // Reads that found fewer frames ready than they wanted, after the song began and before its end.
    std::uint64_t underruns() const;
    // Once ended: why the song could not go on, such as that it held no sound; empty when it just ended.
    const std::string& problem() const;
    // Where the first damage that the decoder played past lies, in seconds from the song's start; negative for none.
    double damaged_at() const;
    // Where the file's bytes ran out before the end that it gives, in seconds from the song's start; negative for none.
    double cut_short_at() const;
    // Known once open.
    int file_rate() const;

private:
    explicit MusicStream(std::shared_ptr<MusicStreamShared> shared);

    std::shared_ptr<MusicStreamShared> shared_;
    // The sound device's thread's alone.
    std::size_t faded_frames_ = 0;
};
