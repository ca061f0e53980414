/*
 * Checks MIDI playback in three parts: the sequencer on a clock that the test moves itself, the
 * stream with its own thread, and the store for the synthesizer's log messages. Songs come as
 * buffers of timed events, queued by the caller and handed back once played or stopped. Lengths
 * are compared to the exact frame, so that a lost fraction or a gap between buffers shows.
 */
#include "engine/os/midi.h"

#include "engine/os/midi_sequencer.h"
#include "engine/os/midi_synth.h"
#include "support/child_process.h"

#include <fluidsynth.h>
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

namespace {

using Kind = os::MidiEvent::Kind;

os::MidiBuffer buffer_of(std::size_t count, os::MidiEvent event)
{
    os::MidiBuffer buffer{.count = count};
    buffer.events.fill(event);
    return buffer;
}

TEST(MidiSequencer, NeitherRoundingNorBufferEndsShiftEvents)
{
    // At the default half second to the quarter, a tick is 11025 / 14 = 787.5 frames; later it is twice that.
    constexpr int RATE = 11025;
    os::MidiSequencer sequencer(7);
    os::MidiBuffer notes = buffer_of(70, {1, Kind::message, 0x90});
    os::MidiBuffer slower = buffer_of(1, {0, Kind::tempo, 1'000'000});
    for (int i = 0; i < 200; ++i)
        sequencer.queue(i == 100 ? slower : notes);

    std::vector<int> frames;
    // Due messages go first, then finished buffers, and time moves only when there is neither. An
    // advance has to stop short of 256 frames where an event falls, or the second note could not
    // land on 1575.
    for (int now = 0; !sequencer.empty();) {
        if (sequencer.take_due_message(RATE))
            frames.push_back(now);
        else if (sequencer.buffer_finished())
            sequencer.take_oldest_buffer();
        else
            now += sequencer.advance(256, RATE);
    }
    ASSERT_EQ(frames.size(), 199U * 70);
    EXPECT_EQ(frames[1], 1575);
    // 7000 ticks at 14 a second make 500 seconds; the 99 buffers after the tempo change hold 6930
    // ticks at 7 a second, 990 more. Ticks cut to 787 frames would arrive here 3500 frames early.
    EXPECT_EQ(frames[6999], 500 * RATE);
    EXPECT_EQ(frames.back(), (500 + 990) * RATE);
}

TEST(MidiStream, StopHandsBackEveryBufferInOrderOnAnotherThread)
{
    std::array<os::MidiBuffer, 2> buffers;
    // A rest of a million ticks cannot run out during the test, so only stop can hand these back.
    buffers.fill(buffer_of(1, {1'000'000, Kind::rest, 0}));
    for (const bool paused_first : {false, true}) {
        std::vector<os::MidiBuffer*> returned;
        const auto stream = os::MidiStream::open(1, [&, caller = std::this_thread::get_id()](os::MidiBuffer& buffer) {
            EXPECT_NE(std::this_thread::get_id(), caller);
            returned.push_back(&buffer);
        });
        EXPECT_FALSE(os::MidiStream::open(1, nullptr));
        stream->queue(buffers[0]);
        stream->queue(buffers[1]);
        if (paused_first) {
            stream->restart();
            stream->pause();
        }
        stream->stop();
        EXPECT_THAT(returned, testing::ElementsAre(&buffers[0], &buffers[1]));
    }
}

TEST(MidiStream, PlaysExactlyAsLongAsItsBuffersWhenTheCallbackQueuesAgain)
{
    constexpr int RATE = 22050;
    constexpr int AHEAD = 2 * 512 + 256;
    os::midi_connect_output(RATE, 512);
    // Two ticks at ten to the quarter last 2205 frames; the first play and four repeats make
    // 11025, half of RATE.
    os::MidiBuffer tenth_of_a_second = buffer_of(2, {1, Kind::rest, 0});
    std::atomic<int> plays = 0;
    std::unique_ptr<os::MidiStream> stream;
    stream = os::MidiStream::open(10, [&](os::MidiBuffer& buffer) {
        if (++plays < 5)
            stream->queue(buffer);
    });
    stream->queue(tenth_of_a_second);
    stream->restart();

    std::array<std::int16_t, 2 * AHEAD> samples{};
    std::size_t frames = 0;
    EXPECT_TRUE(wait_until([&] {
        // Noted before the read, so that one more read follows the fifth return and collects what
        // was still waiting.
        const bool over = plays == 5;
        frames += os::midi_read_output(samples).size() / 2;
        return over;
    }));
    EXPECT_EQ(frames, RATE / 2U);
    stream.reset();
    os::midi_disconnect_output();
}

// The synthesizer library speaks through its log, here as it would of a damaged song on every buffer.
TEST(Synthesizer, OnlyItsFirstComplaintOfASongIsKeptAndItsNotesAreDropped)
{
    os::synth_catch_messages();
    os::synth_forget_message();
    fluid_log(FLUID_INFO, "loading a sound font");
    EXPECT_EQ(os::synth_take_message(), "");
    for (int buffer = 0; buffer < 3; ++buffer)
        fluid_log(FLUID_ERR, "event %d not understood", buffer);
    EXPECT_EQ(os::synth_take_message(), "event 0 not understood");
    // Taking the message does not make room for another of the same song; only
    // synth_forget_message does.
    fluid_log(FLUID_ERR, "event 3 not understood");
    EXPECT_EQ(os::synth_take_message(), "");

    os::synth_forget_message(); // the next song
    fluid_log(FLUID_WARN, "a warning");
    EXPECT_EQ(os::synth_take_message(), "a warning");
}

} // namespace
