// The music's volume as the sound device's thread applies it. A change of the volume is reached over a few
// milliseconds, frame by frame, so that a step of it in the options is never heard as a click.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>

class VolumeRamp {
public:
    // At `full` the samples stay as they are.
    VolumeRamp(int full, int volume);

    // From any thread.
    void set(int volume) { wanted_.store(volume, std::memory_order_relaxed); }

    // On the sound device's thread: scales interleaved signed 16-bit stereo, played at `rate` frames a second.
    // Allocates nothing and waits on nothing.
    void apply(std::span<std::int16_t> frames, int rate);

private:
    void aim_at(int volume, int rate);

    // Volumes are held in 1/65536 of a step of the volume.
    const std::int64_t full_;
    std::atomic<int> wanted_;

    // The device's thread's own.
    int aimed_at_;      // the volume that the ramp leads to
    std::int64_t at_;   // the volume reached
    std::int64_t step_; // a frame's move
    int frames_left_ = 0;
};
