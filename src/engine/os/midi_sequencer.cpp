/*
 * Turns ticks into audio frames by comparing the next event's time with the seconds played. The
 * caller alternates take_due_message(), until it gives nothing, with advance(), which stops at the
 * next event.
 */
#include "engine/os/midi_sequencer.h"

#include <algorithm>
#include <cmath>

namespace os {

MidiSequencer::MidiSequencer(int ticks_per_quarter) : ticks_per_quarter_(ticks_per_quarter) {}

void MidiSequencer::queue(MidiBuffer& buffer)
{
    buffers_.push_back(&buffer);
}

std::optional<std::uint32_t> MidiSequencer::take_due_message(int rate)
{
    for (const MidiEvent* event = next_event(); event && frames_until(*event, rate) <= 0; event = next_event()) {
        ++next_index_;
        tick_ += event->delta_ticks;
        if (event->kind == MidiEvent::Kind::message)
            return event->value;
        if (event->kind == MidiEvent::Kind::tempo) {
            // Keeps the time played beyond this tick, so a tempo change loses nothing. It must
            // come before the new tempo is stored, as time_of_tick() uses the old one.
            seconds_ -= time_of_tick(tick_);
            tick_ = 0;
            microseconds_per_quarter_ = event->value;
        }
    }
    return std::nullopt;
}

int MidiSequencer::advance(int max_frames, int rate)
{
    const MidiEvent* event = next_event();
    if (!event)
        return 0;
    const double frames = std::clamp<double>(frames_until(*event, rate), 0, max_frames);
    seconds_ += frames / rate;
    return static_cast<int>(frames);
}

bool MidiSequencer::buffer_finished() const
{
    return !empty() && next_index_ >= buffers_.front()->count;
}

MidiBuffer& MidiSequencer::take_oldest_buffer()
{
    MidiBuffer& buffer = *buffers_.front();
    buffers_.pop_front();
    // Only the index restarts; tick and time run on, so the next buffer follows without a gap.
    next_index_ = 0;
    return buffer;
}

const MidiEvent* MidiSequencer::next_event() const
{
    return empty() || buffer_finished() ? nullptr : &buffers_.front()->events[next_index_];
}

double MidiSequencer::frames_until(const MidiEvent& event, int rate) const
{
    return std::round((time_of_tick(tick_ + event.delta_ticks) - seconds_) * rate);
}

double MidiSequencer::time_of_tick(std::uint64_t tick) const
{
    constexpr double MICROSECONDS_PER_SECOND = 1e6;
    // At 500000 microseconds and 96 ticks per quarter, tick 48 falls at 0.25 seconds.
    return static_cast<double>(tick) * microseconds_per_quarter_ / MICROSECONDS_PER_SECOND / ticks_per_quarter_;
}

} // namespace os
