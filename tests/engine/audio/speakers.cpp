/*
 * Runs a sound system on SDL's disk driver, which writes the mixed sound to a file in a temporary
 * folder, and decodes that file into left and right levels. listen notes how far the file has
 * grown, skips what is under way, waits for the stretch it wants and reads from there; hear
 * repeats that until the peaks satisfy a condition.
 */
#include "engine/audio/speakers.h"

#include "engine/audio/songs.h"
#include "support/child_process.h"
#include "support/fake_clock.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace {

constexpr const char* FILE_NAME = "heard.raw";
// Covers a buffer that has been mixed already and what the C library has not yet written.
constexpr std::size_t FRAMES_UNDER_WAY = 6144;

} // namespace

Level peak(const std::vector<Level>& frames)
{
    Level loudest;
    for (const Level& frame : frames)
        loudest = {std::max(loudest.left, std::abs(frame.left)), std::max(loudest.right, std::abs(frame.right))};
    return loudest;
}

double pitch(const std::vector<Level>& frames, int rate)
{
    // Between the first rise and the last, each counted to a share of a frame.
    double first = -1;
    double last = -1;
    int rises = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const double before = frames[i - 1].left;
        const double now = frames[i].left;
        if (before >= 0 || now < 0)
            continue;
        // The crossing divides the step in proportion to the two levels: -0.25 at frame 3 and 0.75
        // at frame 4 put it at 3.25.
        last = static_cast<double>(i - 1) + before / (before - now);
        if (rises++ == 0)
            first = last;
    }
    // Rises enclose one wave fewer than their number, so a single rise gives 0. Three rises, the
    // last 200 frames after the first, at 11025 Hz make 110.25 Hz.
    return rises > 1 ? (rises - 1) * rate / (last - first) : 0;
}

Speakers::Speakers(SoundSystem system) : frame_size_(system == SoundSystem::sdl_mixer ? 4 : 2)
{
    // SDL looks at these when it opens the device, so they must be set before digi_init.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder_.path() / FILE_NAME).c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "8", 1);
    digi_select_system(system);
    digi_init();
}

Speakers::~Speakers()
{
    const FakeClock no_waiting;
    songs_close(); // before the file tree that a song's thread may still be reading goes
    digi_close();
    SDL_Quit();
}

std::vector<Level> Speakers::listen(double seconds) const
{
    const std::size_t first = frames_written() + FRAMES_UNDER_WAY;
    const auto count = static_cast<std::size_t>(seconds * digi_sample_rate);
    EXPECT_TRUE(wait_until([&] { return frames_written() >= first + count; }));
    return frames_from(first);
}

bool Speakers::hear(const std::function<bool(Level)>& condition, double seconds) const
{
    return wait_until([&] { return condition(peak(listen(seconds))); });
}

std::size_t Speakers::frames_written() const
{
    return std::filesystem::file_size(folder_.path() / FILE_NAME) / frame_size_;
}

std::vector<Level> Speakers::frames_from(std::size_t first) const
{
    Bytes bytes((frames_written() - first) * frame_size_);
    std::ifstream file(folder_.path() / FILE_NAME, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(first * frame_size_));
    file.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));

    std::vector<Level> frames;
    ByteReader in(bytes);
    // Unsigned 8-bit samples rest at 128, so 0 becomes -1 and 192 becomes 0.5.
    const auto sample = [&] { return frame_size_ == 4 ? level_of(in.i16()) : (in.u8() - 128) / 128.0; };
    // Braces evaluate in order, so the left sample is read before the right.
    while (!in.at_end())
        frames.push_back({sample(), sample()});
    return frames;
}
