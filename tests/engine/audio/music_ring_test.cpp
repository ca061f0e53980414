#include "engine/audio/music/music_ring.h"

#include <gmock/gmock.h>

#include <thread>
#include <vector>

namespace {

constexpr std::size_t RING_FRAMES = 1000;
constexpr float FULL_SCALE = 32768;

// Frames that count on from `first`, the same on both sides.
std::vector<float> counting(std::size_t first, std::size_t frames)
{
    std::vector<float> samples;
    for (std::size_t i = first; i < first + frames; ++i)
        samples.insert(samples.end(), 2, static_cast<float>(i % 30000) / FULL_SCALE);
    return samples;
}

TEST(MusicRing, HoldsNoMoreThanItsSizeAndGivesNothingWhenEmpty)
{
    MusicRing ring(RING_FRAMES);
    std::vector<std::int16_t> out(2 * RING_FRAMES);
    EXPECT_EQ(ring.take(out), 0U);
    EXPECT_EQ(ring.put(counting(0, RING_FRAMES + 10)), RING_FRAMES);
    EXPECT_EQ(ring.room(), 0U);
    EXPECT_EQ(ring.put(counting(0, 1)), 0U);
    EXPECT_EQ(ring.take(std::span(out).first(2 * 300)), 300U);
    EXPECT_EQ(ring.room(), 300U);
    EXPECT_EQ(ring.ready(), RING_FRAMES - 300);
    EXPECT_EQ(ring.made(), RING_FRAMES);
    EXPECT_EQ(ring.taken(), 300U);
}

// The writer and the reader on threads of their own, each in pieces of another size, many times round the ring:
// every frame comes out once, in order. Under the thread sanitizer this shows too that each frame is read only after
// it was written, and written over only after it was read.
TEST(MusicRing, FramesComeOutInOrderAcrossThreads)
{
    constexpr std::size_t FRAMES = 200000;
    MusicRing ring(RING_FRAMES);
    std::thread writer([&ring] {
        for (std::size_t made = 0; made < FRAMES;) {
            const std::size_t piece = std::min<std::size_t>(1 + made % 333, FRAMES - made);
            made += ring.put(counting(made, piece));
            std::this_thread::yield();
        }
    });
    std::vector<std::int16_t> heard;
    std::vector<std::int16_t> out(2 * 257);
    while (heard.size() < 2 * FRAMES) {
        const std::size_t frames = ring.take(std::span(out).first(2 * (1 + heard.size() % 257)));
        heard.insert(heard.end(), out.begin(), out.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    }
    writer.join();
    for (std::size_t frame = 0; frame < FRAMES; ++frame) {
        ASSERT_EQ(heard[2 * frame], static_cast<std::int16_t>(frame % 30000)) << frame;
        ASSERT_EQ(heard[2 * frame + 1], heard[2 * frame]) << frame;
    }
}

} // namespace
