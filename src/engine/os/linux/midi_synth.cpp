#include "engine/os/midi_synth.h"

#include "engine/os/memory_usage.h"
#include "engine/os/midi.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <string_view>

namespace os {
namespace {

constexpr double GAIN = 0.5;
constexpr int POLYPHONY = 96;
constexpr int GS_DEVICE_ID = 0x10; // the unit that a GS reset addresses

// One complaint of the library's, written by whichever thread meets it first and read by the main thread.
enum class Kept { nothing, writing, message, taken };
constexpr std::size_t LONGEST_MESSAGE = 255;
std::array<char, LONGEST_MESSAGE + 1> kept_message{};
std::atomic<Kept> kept = Kept::nothing;

// Called by the library on the thread that renders or loads, so it copies into what is there and no more.
void keep_message(int /*level*/, const char* message, void* /*data*/)
{
    Kept expected = Kept::nothing;
    if (message == nullptr || !kept.compare_exchange_strong(expected, Kept::writing))
        return;
    const std::string_view text(message, strnlen(message, LONGEST_MESSAGE));
    std::ranges::copy(text, kept_message.begin());
    kept_message[text.size()] = '\0';
    kept.store(Kept::message, std::memory_order_release);
}

using Settings = std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)>;
using Synth = std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)>;

Settings make_settings(int rate)
{
    // We take the samples ourselves. Left alone, the library probes every audio system that it was built with.
    std::array<const char*, 1> no_audio_drivers{nullptr};
    fluid_audio_driver_register(no_audio_drivers.data());
    synth_catch_messages();

    Settings settings(new_fluid_settings(), delete_fluid_settings);
    if (!settings)
        return settings;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    fluid_settings_setnum(settings.get(), "synth.gain", GAIN);
    fluid_settings_setint(settings.get(), "synth.polyphony", POLYPHONY);
    fluid_settings_setint(settings.get(), "synth.device-id", GS_DEVICE_ID);
    fluid_settings_setint(settings.get(), "synth.threadsafe-api", 0);
    // A sound font can run to hundreds of megabytes: hold only the instruments in use.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    return settings;
}

bool load_default_sound_font(fluid_settings_t& settings, fluid_synth_t& synth)
{
    std::array<char, PATH_MAX> path{};
    return fluid_settings_copystr(&settings, "synth.default-soundfont", path.data(), PATH_MAX) == FLUID_OK &&
           fluid_synth_sfload(&synth, path.data(), 1) != FLUID_FAILED;
}

class FluidSynth final : public MidiSynth {
public:
    FluidSynth(Settings settings, Synth synth) : settings_(std::move(settings)), synth_(std::move(synth)) {}

    void send_short(std::uint32_t message) override
    {
        const auto [status, first, second] = midi_fields(message);
        const int channel = midi_channel(status);
        switch (midi_command(status)) {
        case MIDI_NOTE_OFF:
            fluid_synth_noteoff(synth_.get(), channel, first);
            break;
        case MIDI_NOTE_ON:
            fluid_synth_noteon(synth_.get(), channel, first, second);
            break;
        case MIDI_KEY_PRESSURE:
            fluid_synth_key_pressure(synth_.get(), channel, first, second);
            break;
        case MIDI_CONTROL_CHANGE:
            fluid_synth_cc(synth_.get(), channel, first, second);
            break;
        case MIDI_PROGRAM_CHANGE:
            fluid_synth_program_change(synth_.get(), channel, first);
            break;
        case MIDI_CHANNEL_PRESSURE:
            fluid_synth_channel_pressure(synth_.get(), channel, first);
            break;
        case MIDI_PITCH_BEND:
            fluid_synth_pitch_bend(synth_.get(), channel, first | second << 7);
            break;
        default:
            break;
        }
    }

    void send_long(std::span<const std::uint8_t> system_exclusive) override
    {
        if (system_exclusive.size() <= 2)
            return;
        // The library wants it without the first and last byte.
        const auto body = system_exclusive.subspan(1, system_exclusive.size() - 2);
        fluid_synth_sysex(synth_.get(), reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()),
                          nullptr, nullptr, nullptr, 0);
    }

    bool has_sounding_notes() override { return fluid_synth_get_active_voice_count(synth_.get()) > 0; }

    void render(std::span<std::int16_t> out) override
    {
        fluid_synth_write_s16(synth_.get(), static_cast<int>(out.size() / 2), out.data(), 0, 2, out.data(), 1, 2);
    }

private:
    Settings settings_;
    Synth synth_;
};

} // namespace

void synth_catch_messages()
{
    for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
        fluid_set_log_function(level, keep_message, nullptr);
    for (const int level : {FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
}

std::string synth_take_message()
{
    Kept expected = Kept::message;
    if (kept.load(std::memory_order_acquire) != Kept::message)
        return {};
    std::string message(kept_message.data());
    kept.compare_exchange_strong(expected, Kept::taken);
    return message;
}

void synth_forget_message()
{
    for (Kept done : {Kept::message, Kept::taken})
        if (kept.compare_exchange_strong(done, Kept::nothing))
            return;
}

std::unique_ptr<MidiSynth> MidiSynth::open(int rate)
{
    Settings settings = make_settings(rate);
    if (!settings)
        return nullptr;
    Synth synth(new_fluid_synth(settings.get()), delete_fluid_synth);
    if (!synth || !load_default_sound_font(*settings, *synth))
        return nullptr;
    // Loading frees about two megabytes of the library's workspace, which this thread's heap would keep for good.
    give_back_freed_memory();
    return std::make_unique<FluidSynth>(std::move(settings), std::move(synth));
}

} // namespace os
