// The plain driver: mixes 8-bit sounds in SDL's audio callback, each converted for the rate that the device opened at.
#include "engine/audio/digi_drivers.h"
#include "engine/audio/hooks.h"
#include "engine/audio/soft_limit.h"
#include "engine/audio/sound_rate.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/game_config.h"

#include <SDL.h>

#include <cmath>

namespace {

constexpr int digi_max_channels = 16;
constexpr int BUFFER_FRAMES = 1024;
constexpr int SILENCE = 128;
constexpr fix CENTRE = FIX_ONE / 2;
constexpr fix MAX_MASTER_VOLUME = 0x8000;

struct SoundSlot {
    SoundSamples samples; // let go only when the slot is taken again, so never in the callback
    std::size_t position = 0;
    fix volume = 0; // with the master volume applied
    fix pan = 0;
    bool playing = false;
    bool looped = false;
    bool persistent = false; // no other sound may take the slot
};

// Changed only under the audio lock.
std::array<SoundSlot, digi_max_channels> SoundSlots;
int next_channel = 0;
bool started = false;

// A sound as converted for the device on its first start, until the game replaces it. On the game's thread.
struct ConvertedSound {
    std::weak_ptr<const std::vector<std::uint8_t>> from;
    SoundSamples samples;
};
std::array<ConvertedSound, MAX_SOUNDS> converted_sounds;

std::uint8_t to_sample(float level)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(SILENCE + level * SILENCE), 0L, long{UINT8_MAX}));
}

SoundSamples converted_for_device(const digi_sound& sound)
{
    if (sound.freq == digi_sample_rate)
        return sound.data;
    const std::vector<float> at_rate = sound_at_rate(sound, digi_sample_rate);
    if (at_rate.empty())
        return sound.data;
    auto samples = std::make_shared<std::vector<std::uint8_t>>(at_rate.size());
    std::ranges::transform(at_rate, samples->begin(), to_sample);
    return samples;
}

SoundSamples samples_for_device(int soundnum)
{
    const digi_sound& sound = GameSounds[soundnum];
    ConvertedSound& converted = converted_sounds[soundnum];
    if (converted.from.lock() != sound.data)
        converted = {.from = sound.data, .samples = converted_for_device(sound)};
    return converted.samples;
}

// The sum of all that plays, around silence, for a stretch of the buffer at a time. On SDL's audio thread only.
constexpr int FULL_SCALE = SILENCE - 1;
std::array<int, 2 * BUFFER_FRAMES * STEREO> mix_sum;

void mix_slot(SoundSlot& slot, std::span<int> out)
{
    const bool to_the_right = slot.pan >= CENTRE;
    const fix left_gain = to_the_right ? fixmul(2 * (FIX_ONE - slot.pan), slot.volume) : slot.volume;
    const fix right_gain = to_the_right ? slot.volume : fixmul(2 * slot.pan, slot.volume);
    const std::vector<std::uint8_t>& samples = *slot.samples;

    for (std::size_t i = 0; i + 1 < out.size() && slot.playing; i += STEREO) {
        const int sample = samples[slot.position] - SILENCE;
        out[i] += fixmul(sample, left_gain);
        out[i + 1] += fixmul(sample, right_gain);
        if (++slot.position == samples.size()) {
            slot.position = 0;
            slot.playing = slot.looped;
        }
    }
}

// The sounds and the MIDI device's output are summed, and the sum gives way softly near full scale.
void mix_stretch(std::span<std::uint8_t> out)
{
    const std::span sum = std::span(mix_sum).first(out.size());
    std::ranges::fill(sum, 0);
    for (SoundSlot& slot : SoundSlots) {
        if (slot.playing)
            mix_slot(slot, sum);
    }
    digi_mix_in_midi(sum, [](int old, std::int16_t song) { return old + ((song + 128) >> 8); });
    std::ranges::transform(
        sum, out.begin(), [](int level) { return static_cast<std::uint8_t>(SILENCE + soft_limit(level, FULL_SCALE)); });
}

// SDL holds the audio lock while this runs.
void mix_callback(void* /*user_data*/, Uint8* stream, int length)
{
    for (std::span out(stream, static_cast<std::size_t>(length)); !out.empty();) {
        const std::size_t stretch = std::min(out.size(), mix_sum.size());
        mix_stretch(out.first(stretch));
        out = out.subspan(stretch);
    }
}

// Null for a channel that does not exist or is not playing. The caller holds the audio lock.
SoundSlot* playing_slot(int channel)
{
    if (!started || !is_index_of(channel, SoundSlots) || !SoundSlots[channel].playing)
        return nullptr;
    return &SoundSlots[channel];
}

void digi_audio_set_digi_volume(fix volume)
{
    digi_volume = std::clamp(fixmuldiv(volume, MAX_MASTER_VOLUME, MAX_MASTER_VOLUME - 1), 0, MAX_MASTER_VOLUME);
    if (started)
        audio_hooks.sync_sounds();
}

// A device that takes only some rates gives back its own, for which the sounds are converted: SDL would only double
// or halve them. Where the device takes another format or number of channels as well, SDL is left to convert those
// at the device's rate.
bool open_device()
{
    SDL_AudioSpec wanted{};
    wanted.freq = SOUND_SAMPLE_RATE;
    wanted.format = AUDIO_U8;
    wanted.channels = STEREO;
    wanted.samples = BUFFER_FRAMES;
    wanted.callback = mix_callback;
    SDL_AudioSpec obtained{};
    if (SDL_OpenAudio(&wanted, &obtained) < 0)
        return false;
    digi_sample_rate = obtained.freq;
    if (obtained.format == wanted.format && obtained.channels == wanted.channels)
        return true;
    SDL_CloseAudio();
    wanted.freq = obtained.freq;
    return SDL_OpenAudio(&wanted, nullptr) == 0;
}

void digi_audio_init()
{
    digi_start_sdl_audio();
    if (!open_device()) {
        Warning("\nError: Couldn't open audio: %s\n", SDL_GetError());
        return;
    }
    os::midi_connect_output(digi_sample_rate, BUFFER_FRAMES);
    SDL_PauseAudio(0);
    started = true;
    digi_audio_set_digi_volume(digi_volume_from_setting(GameCfg.DigiVolume));
}

void digi_audio_close()
{
    if (!started)
        return;
    started = false;
    timer_delay(FIX_ONE / 2); // the last sound may play out
    SDL_CloseAudio();
    os::midi_disconnect_output();
    SoundSlots.fill({});
    next_channel = 0;
    // The device may open at another rate next time.
    converted_sounds.fill({});
}

int digi_audio_start_sound(int soundnum, fix volume, fix pan, bool looping, int soundobj)
{
    if (!started)
        return NO_CHANNEL;
    SoundSamples samples = samples_for_device(soundnum);
    const AudioLock lock;
    for (int step = 0; step < digi_max_channels; ++step) {
        const int channel = (next_channel + step) % digi_max_channels;
        SoundSlot& slot = SoundSlots[channel];
        if (slot.playing && slot.persistent)
            continue;
        slot = {.samples = std::move(samples),
                .volume = fixmul(digi_volume, volume),
                .pan = pan,
                .playing = true,
                .looped = looping,
                .persistent = soundobj >= 0 || looping || volume > FIX_ONE};
        next_channel = (channel + 1) % digi_max_channels;
        return channel;
    }
    return NO_CHANNEL;
}

void digi_audio_stop_sound(int channel)
{
    const AudioLock lock;
    if (SoundSlot* slot = playing_slot(channel))
        slot->playing = false;
}

void digi_audio_end_sound(int channel)
{
    const AudioLock lock;
    if (SoundSlot* slot = playing_slot(channel))
        slot->persistent = false;
}

bool digi_audio_is_channel_playing(int channel)
{
    const AudioLock lock;
    return playing_slot(channel) != nullptr;
}

void digi_audio_set_channel_volume(int channel, fix volume)
{
    const AudioLock lock;
    if (SoundSlot* slot = playing_slot(channel))
        slot->volume = fixmuldiv(volume, digi_volume, FIX_ONE);
}

void digi_audio_set_channel_pan(int channel, fix pan)
{
    const AudioLock lock;
    if (SoundSlot* slot = playing_slot(channel))
        slot->pan = pan;
}

void digi_audio_stop_all_channels()
{
    const AudioLock lock;
    for (SoundSlot& slot : SoundSlots)
        slot.playing = false;
}

} // namespace

const DigiDriver digi_audio_driver{
    .init = digi_audio_init,
    .close = digi_audio_close,
    .set_channel_volume = digi_audio_set_channel_volume,
    .set_channel_pan = digi_audio_set_channel_pan,
    .start_sound = digi_audio_start_sound,
    .stop_sound = digi_audio_stop_sound,
    .end_sound = digi_audio_end_sound,
    .is_channel_playing = digi_audio_is_channel_playing,
    .stop_all_channels = digi_audio_stop_all_channels,
    .set_digi_volume = digi_audio_set_digi_volume,
};
