// The MIDI device: single messages, and a stream that plays queued buffers of timed events.
// It synthesises on a thread of its own, and the open sound driver mixes the result into its output.
// Without a sound font or an output it is silent and still keeps time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace os {

constexpr int MIDI_CHANNELS = 16;

// A channel message as one word: status | first data byte << 8 | second data byte << 16.
constexpr std::uint32_t midi_message(int status, int first, int second = 0)
{
    return static_cast<std::uint32_t>(status | first << 8 | second << 16);
}

struct MidiFields {
    int status = 0;
    int first = 0;
    int second = 0;
};

constexpr MidiFields midi_fields(std::uint32_t message)
{
    const auto bits = static_cast<int>(message);
    return {bits & 0xFF, bits >> 8 & 0x7F, bits >> 16 & 0x7F};
}

// The high half of a status byte; the low half is the channel.
enum MidiCommand : std::uint8_t {
    MIDI_NOTE_OFF = 0x80,
    MIDI_NOTE_ON = 0x90,
    MIDI_KEY_PRESSURE = 0xA0,
    MIDI_CONTROL_CHANGE = 0xB0,
    MIDI_PROGRAM_CHANGE = 0xC0,
    MIDI_CHANNEL_PRESSURE = 0xD0,
    MIDI_PITCH_BEND = 0xE0,
    MIDI_SYSTEM = 0xF0,
};

constexpr int midi_command(int status)
{
    return status & 0xF0;
}

constexpr int midi_channel(int status)
{
    return status & 0x0F;
}

constexpr int midi_data_bytes(int status)
{
    return midi_command(status) == MIDI_PROGRAM_CHANGE || midi_command(status) == MIDI_CHANNEL_PRESSURE ? 1 : 2;
}

enum MidiController : std::uint8_t {
    MIDI_BANK_HIGH = 0,
    MIDI_VOLUME = 7,
    MIDI_PAN = 10,
    MIDI_BANK_LOW = 32,
    MIDI_REVERB = 91,
    MIDI_CHORUS = 93,
    MIDI_ALL_SOUND_OFF = 120,
    MIDI_RESET_CONTROLLERS = 121,
    MIDI_ALL_NOTES_OFF = 123,
};

constexpr std::uint32_t midi_control(int channel, int controller, int value)
{
    return midi_message(MIDI_CONTROL_CHANGE + channel, controller, value);
}

struct MidiEvent {
    enum class Kind : std::uint8_t {
        message, // value is a channel message
        tempo,   // value is microseconds per quarter note
        rest,    // only lets the time pass
    };

    std::uint32_t delta_ticks = 0; // since the event before it
    Kind kind = Kind::rest;
    std::uint32_t value = 0;
};

struct MidiBuffer {
    static constexpr std::size_t CAPACITY = 85;

    std::array<MidiEvent, CAPACITY> events{};
    std::size_t count = 0;
};

// Starts the device's thread, which loads the sound font. False when the system has no thread to spare.
bool midi_open();

// Both return at once, and take effect ahead of everything that a stream has queued.
void midi_send_short(std::uint32_t message);
void midi_send_long(std::span<const std::uint8_t> system_exclusive);

// Why nothing can be heard, as a line for the log. It is given once in a run, and is empty otherwise.
std::string_view midi_take_notice();

// A sound driver announces that it will read `buffer_frames` at a time, at `rate` frames a second.
void midi_connect_output(int rate, int buffer_frames);
void midi_disconnect_output();

// For the audio callback: takes interleaved stereo samples, and returns the front of `out` that it could fill.
// It neither allocates nor waits for the synthesiser.
std::span<const std::int16_t> midi_read_output(std::span<std::int16_t> out);

// Plays buffers in the order queued, without gaps. It starts halted, and only one can be open at a time.
class MidiStream {
public:
    // Hands a buffer back. It runs on the device's thread with no lock held, and may queue again.
    using DoneCallback = std::function<void(MidiBuffer&)>;

    // Null when the device cannot be opened or has a stream already.
    static std::unique_ptr<MidiStream> open(int ticks_per_quarter, DoneCallback done);

    MidiStream(const MidiStream&) = delete;
    MidiStream& operator=(const MidiStream&) = delete;
    ~MidiStream();

    // The buffer belongs to the stream until it is handed back.
    void queue(MidiBuffer& buffer);
    void restart();
    // Halts and silences held notes.
    void pause();
    // Pauses, and returns once every queued buffer has been handed back. Not for use in the callback.
    void stop();

private:
    MidiStream() = default;
};

} // namespace os
