// The General MIDI synthesiser behind the MIDI device. An instance belongs to one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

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

// The synthesizer library prints its complaints, such as of a damaged song, on every buffer that meets them, and
// without a name. Once this is called, of all its instances in the program (the sound library's too) only the first
// complaint is kept, until it is forgotten; its lesser notes are dropped. Any thread.
void synth_catch_messages();
// On the main thread: the complaint kept, once; empty when there is none.
std::string synth_take_message();
// As a new song starts: a complaint may be kept again.
void synth_forget_message();

} // namespace os
