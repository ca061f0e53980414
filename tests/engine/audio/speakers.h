// Runs a sound driver on SDL's disk device, faster than real time, and lets a test hear what comes out.
#pragma once

#include "engine/audio/digi.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, SoundSystem system)
{
    return out << (system == SoundSystem::plain_sdl ? "Plain" : "Mixer");
}

// One frame, from -1 to 1 on each side.
struct Level {
    double left = 0;
    double right = 0;
};

// A signed 16-bit sample as a share of full scale.
inline double level_of(std::int16_t sample)
{
    return sample / 32768.0;
}

// The loudest that each side gets.
Level peak(const std::vector<Level>& frames);

// The frequency of a steady tone on the left, in Hz, found from where it rises through zero.
double pitch(const std::vector<Level>& frames, int rate);

class Speakers {
public:
    explicit Speakers(SoundSystem system);
    ~Speakers();
    Speakers(const Speakers&) = delete;
    Speakers& operator=(const Speakers&) = delete;

    // Waits for so much sound, all of it mixed after this call.
    std::vector<Level> listen(double seconds = 0.1) const;
    // Listens to stretch after stretch until one has peaks that satisfy the condition.
    [[nodiscard]] bool hear(const std::function<bool(Level)>& condition, double seconds = 0.1) const;
    // All that has come out so far.
    std::vector<Level> recording() const { return frames_from(0); }

private:
    std::size_t frames_written() const;
    std::vector<Level> frames_from(std::size_t first) const;

    TempFolder folder_;
    std::size_t frame_size_;
};

constexpr double QUIET = 0.002;

inline bool silence(Level level)
{
    return level.left < QUIET && level.right < QUIET;
}
