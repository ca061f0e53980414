// The timekeeping of a MIDI stream: which events of the queued buffers are due as audio frames go by.
// It knows no thread and no synthesiser.
#pragma once

#include "engine/os/midi.h"

#include <deque>
#include <optional>

namespace os {

class MidiSequencer {
public:
    explicit MidiSequencer(int ticks_per_quarter);

    void queue(MidiBuffer& buffer);
    bool empty() const { return buffers_.empty(); }

    // Takes the next message that is due, to the nearest frame at `rate` frames a second.
    std::optional<std::uint32_t> take_due_message(int rate);

    // Lets up to `max_frames` go by, but never goes beyond an event or a buffer's end. Returns how many did.
    int advance(int max_frames, int rate);

    // Whether the oldest buffer has been played to its end.
    bool buffer_finished() const;
    MidiBuffer& take_oldest_buffer();

private:
    const MidiEvent* next_event() const;
    double frames_until(const MidiEvent& event, int rate) const;
    double time_of_tick(std::uint64_t tick) const;

    static constexpr std::uint32_t DEFAULT_MICROSECONDS_PER_QUARTER = 500'000;

    std::deque<MidiBuffer*> buffers_;
    std::size_t next_index_ = 0; // in the oldest buffer
    int ticks_per_quarter_;
    std::uint32_t microseconds_per_quarter_ = DEFAULT_MICROSECONDS_PER_QUARTER;
    // Both count from the last tempo change. An event's time comes from the sum of ticks, so rounding never adds up.
    std::uint64_t tick_ = 0;
    double seconds_ = 0;
};

} // namespace os
