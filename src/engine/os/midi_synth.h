// The General MIDI synthesiser behind the MIDI device. An instance belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace os {

class MidiSynth {
public:
    // Loads the system's default sound font, which takes a while. Null when there is none.
    static std::unique_ptr<MidiSynth> open(int rate);

    virtual ~MidiSynth() = default;

    virtual void send_short(std::uint32_t message) = 0;
    // The message comes whole, from its 0xF0 to its 0xF7.
    virtual void send_long(std::span<const std::uint8_t> system_exclusive) = 0;
    virtual bool has_sounding_notes() = 0;
    // Fills `out` with interleaved stereo samples.
    virtual void render(std::span<std::int16_t> out) = 0;
};

} // namespace os
