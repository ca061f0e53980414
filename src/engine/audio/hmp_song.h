// An ".hmp" song in memory, and the walk through it that merges its tracks into one sequence of timed events.
// The walk finds the loop markers as it meets them.
#pragma once

#include "engine/os/midi.h"
#include "engine/util/byte_stream.h"

#include <optional>
#include <vector>

class HmpSong {
public:
    enum class Status { event, end, bad_data };

    struct Step {
        Status status = Status::end;
        os::MidiEvent event{};
    };

    // Nothing for a file that is no song, is cut short, or has an impossible track count, track size or tempo.
    static std::optional<HmpSong> parse(ByteView file);

    int ticks_per_second() const { return tempo_; }

    // Back to the very beginning.
    void rewind();
    // Back to the loop start, if there is one. False when the pass that has just ended took no time.
    bool repeat();

    // The end comes with the last track's, or after the loop end marker. Meta events come as rests.
    Step next();

private:
    using Tick = std::uint64_t;

    struct LoopPoint {
        std::size_t position = 0;
        Tick time = 0;
    };

    struct hmp_track {
        Bytes data;
        std::size_t position = 0;
        Tick cur_time = 0; // of its last event
        std::optional<LoopPoint> loop;
    };

    struct Upcoming {
        hmp_track* track = nullptr;
        Tick time = 0;
        ByteReader message; // stands at the status byte
    };

    bool in_looped_phase() const { return looped_ && loop_start_ != 0; }
    Status peek(hmp_track& track, Upcoming& upcoming) const;
    Status find_earliest(Upcoming& earliest);
    void note_markers(const Upcoming& upcoming);

    std::vector<hmp_track> tracks_;
    std::size_t file_size_ = 0;
    int tempo_ = 0;
    Tick cur_time_ = 0;   // like the tracks' times, it counts from the start of this pass
    Tick loop_start_ = 0; // these two count from the start of the song; 0 means none
    Tick loop_end_ = 0;
    bool looped_ = false;
};
