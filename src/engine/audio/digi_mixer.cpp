// The SDL_mixer driver: converts each sound to the device's format on first use and lets SDL_mixer play them, but adds
// them to the music itself.
#include "engine/audio/digi_drivers.h"
#include "engine/audio/soft_limit.h"
#include "engine/audio/sound_rate.h"
#include "engine/os/midi_synth.h"
#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "engine/util/byte_stream.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <samplerate.h>

#include <atomic>
#include <cstring>

namespace {

constexpr int WANTED_RATE = 44100;
constexpr Uint16 WANTED_FORMAT = AUDIO_S16LSB;
constexpr int BUFFER_FRAMES = 2048;
constexpr int MAX_CHANNELS = 64;
constexpr int ANY_CHANNEL = -1;
constexpr int ALL_CHANNELS = -1;
constexpr int FOREVER = -1;
constexpr int FULL_SCALE = 255; // of SDL_mixer's panning and distance

struct SoundChunk {
    SoundSamples source; // what it was converted from
    std::vector<std::uint8_t> converted;
    Mix_Chunk chunk{};
};

std::array<SoundChunk, MAX_SOUNDS> SoundChunks;
std::array<std::atomic<bool>, MAX_CHANNELS> channel_in_use;
int channel_count = 0;
bool started = false;

// What the device opened with, which may differ from what was asked: the sounds are converted for it.
struct DeviceForm {
    Uint16 format = WANTED_FORMAT;
    int channels = STEREO;
};
DeviceForm device_form;

Uint8 to_full_scale(fix value)
{
    return static_cast<Uint8>(std::clamp(value / 256, 0, FULL_SCALE));
}

bool is_channel(int channel)
{
    return started && in_range(channel, channel_count);
}

// On SDL_mixer's thread.
void digi_mixer_free_channel(int channel)
{
    channel_in_use[channel] = false;
}

// SDL_mixer adds each channel to the music with a hard cut at full scale. So, on a device of signed 16-bit stereo,
// each channel hands its samples to this sum instead and is mixed as silence, and the sum is added to the music at
// the end of the buffer, with a soft limit. A device that gives larger buffers than this mixes the rest as SDL_mixer
// does. On SDL_mixer's thread only.
constexpr std::size_t MOST_SUMMED_SAMPLES = 8 * BUFFER_FRAMES * STEREO;
std::array<std::int32_t, MOST_SUMMED_SAMPLES> effects_sum{};
std::array<std::size_t, MAX_CHANNELS> summed_up_to{}; // for each channel, in samples into the buffer
// Whether the channels that start hand their samples to the sum. On the game's thread.
bool summing = false;
// Whether the channel hands its samples to the sum now. SDL_mixer lets go of a channel's effects when its sound ends.
std::array<std::atomic<bool>, MAX_CHANNELS> summed_channels;

// One of the channel's stretches of the buffer, in order, after its panning and distance: at the volume that
// SDL_mixer would give it, and rounded as it would.
void add_to_effects_sum(int channel, void* stream, int length, void* /*user_data*/)
{
    const std::span samples(static_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    const Mix_Chunk* chunk = Mix_GetChunk(channel);
    if (!is_index_of(channel, summed_up_to) || !chunk)
        return;
    const int volume = Mix_Volume(channel, -1) * chunk->volume / MIX_MAX_VOLUME;
    std::size_t& at = summed_up_to[channel];
    const std::size_t count = std::min(samples.size(), effects_sum.size() - std::min(at, effects_sum.size()));
    for (std::size_t i = 0; i < count; ++i) {
        effects_sum[at + i] += samples[i] * volume / MIX_MAX_VOLUME;
        samples[i] = 0;
    }
    at += samples.size();
}

void stop_summing(int channel, void* /*user_data*/)
{
    if (is_index_of(channel, summed_channels))
        summed_channels[channel] = false;
}

std::int16_t clamped_sum(std::int16_t old, std::int16_t added)
{
    return static_cast<std::int16_t>(std::clamp(old + added, INT16_MIN, INT16_MAX));
}

// On SDL_mixer's thread, after it has mixed the music and the channels: the effects' sum and the MIDI device's
// output go over the music.
void finish_mix(void* /*user_data*/, Uint8* stream, int length)
{
    const std::span out(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
    const std::span sum = std::span(effects_sum).first(std::min(out.size(), effects_sum.size()));
    digi_mix_in_midi(sum, [](std::int32_t old, std::int16_t song) { return old + song; });
    for (std::size_t i = 0; i < sum.size(); ++i)
        out[i] = static_cast<std::int16_t>(soft_limit(out[i] + sum[i], INT16_MAX));
    digi_mix_in_midi(out.subspan(sum.size()), clamped_sum);
    std::ranges::fill(effects_sum, 0);
    std::ranges::fill(summed_up_to, 0);
}

// The device may have chosen another form than the one asked for.
void connect_midi()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels == STEREO) {
        os::midi_connect_output(rate, BUFFER_FRAMES);
        Mix_SetPostMix(finish_mix, nullptr);
        summing = true;
    }
}

// By libsamplerate, to signed 16-bit mono at the device's rate.
Bytes resample(const digi_sound& sound)
{
    const std::vector<float> converted = sound_at_rate(sound, digi_sample_rate);
    std::vector<std::int16_t> resampled(converted.size());
    src_float_to_short_array(converted.data(), resampled.data(), static_cast<int>(resampled.size()));
    Bytes bytes(resampled.size() * sizeof(std::int16_t));
    std::memcpy(bytes.data(), resampled.data(), bytes.size());
    return bytes;
}

// The sound's samples, and their form, as SDL is to convert them for the device.
struct Unconverted {
    Bytes samples;
    Uint16 format = AUDIO_U8;
    int rate = SOUND_SAMPLE_RATE;
};

Unconverted ready_for_sdl(const digi_sound& sound)
{
    if (rates_differ_by_a_power_of_two(sound.freq, digi_sample_rate))
        return {.samples = *sound.data, .format = AUDIO_U8, .rate = sound.freq};
    if (Bytes resampled = resample(sound); !resampled.empty())
        return {.samples = std::move(resampled), .format = AUDIO_S16SYS, .rate = digi_sample_rate};
    return {.samples = *sound.data, .format = AUDIO_U8, .rate = sound.freq};
}

std::vector<std::uint8_t> convert_sound(int soundnum)
{
    auto [samples, format, rate] = ready_for_sdl(GameSounds[soundnum]);
    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, format, 1, rate, device_form.format, static_cast<Uint8>(device_form.channels),
                          digi_sample_rate) >= 0) {
        conversion.len = static_cast<int>(samples.size());
        samples.resize(samples.size() * static_cast<std::size_t>(conversion.len_mult));
        conversion.buf = samples.data();
        if (SDL_ConvertAudio(&conversion) == 0) {
            samples.resize(static_cast<std::size_t>(conversion.len_cvt));
            return samples;
        }
    }
    con_printf(CON_DEBUG, "conversion of %d failed\n", soundnum);
    return samples;
}

// A level can bring sounds of its own, so a chunk holds only as long as its sound's samples stay the same.
Mix_Chunk& chunk_of(int soundnum)
{
    SoundChunk& entry = SoundChunks[soundnum];
    if (entry.source == GameSounds[soundnum].data)
        return entry.chunk;

    for (int channel = 0; channel < channel_count; ++channel) {
        if (Mix_GetChunk(channel) == &entry.chunk)
            Mix_HaltChannel(channel);
    }
    entry.source = GameSounds[soundnum].data;
    entry.converted = convert_sound(soundnum);
    entry.chunk = {.allocated = 0,
                   .abuf = entry.converted.data(),
                   .alen = static_cast<Uint32>(entry.converted.size()),
                   .volume = MIX_MAX_VOLUME};
    return entry.chunk;
}

int first_free_channel()
{
    for (int channel = 0; channel < channel_count; ++channel) {
        if (!channel_in_use[channel])
            return channel;
    }
    return ANY_CHANNEL;
}

void digi_mixer_set_digi_volume(fix volume)
{
    digi_volume = volume;
    if (started)
        Mix_Volume(ALL_CHANNELS, volume / 256);
}

// A device that takes only some rates or formats gives back its own.
void read_back_device_form()
{
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0)
        return;
    digi_sample_rate = rate;
    device_form = {.format = format, .channels = channels};
}

void digi_mixer_init()
{
    digi_sample_rate = WANTED_RATE;
    device_form = {};
    // The sound library's synthesizer plays the player's MIDI files, and its complaints go to the game's log.
    os::synth_catch_messages();
    digi_start_sdl_audio();
    if (Mix_OpenAudio(WANTED_RATE, WANTED_FORMAT, STEREO, BUFFER_FRAMES) < 0) {
        con_printf(CON_URGENT, "\nError: Couldn't open audio: %s\n", SDL_GetError());
        GameArg.nosound = true;
        return;
    }
    read_back_device_form();
    channel_count = std::min(Mix_AllocateChannels(MAX_CHANNELS), MAX_CHANNELS);
    std::fill(channel_in_use.begin(), channel_in_use.end(), false);
    std::fill(summed_channels.begin(), summed_channels.end(), false);
    Mix_ChannelFinished(digi_mixer_free_channel);
    connect_midi();
    started = true;
    digi_mixer_set_digi_volume(digi_volume_from_setting(GameCfg.DigiVolume));
}

void digi_mixer_close()
{
    if (!started)
        return;
    started = false;
    Mix_CloseAudio();
    summing = false;
    os::midi_disconnect_output();
    // The device may open at another rate next time.
    for (SoundChunk& entry : SoundChunks)
        entry = {};
}

// Odd, and kept: unlike the start of a sound, this leaves the master volume out of the distance.
void digi_mixer_set_channel_volume(int channel, fix volume)
{
    if (is_channel(channel))
        Mix_SetDistance(channel, FULL_SCALE - to_full_scale(volume));
}

void digi_mixer_set_channel_pan(int channel, fix pan)
{
    if (is_channel(channel))
        Mix_SetPanning(channel, FULL_SCALE - to_full_scale(pan), to_full_scale(pan));
}

int digi_mixer_start_sound(int soundnum, fix volume, fix pan, bool looping, int /*soundobj*/)
{
    if (!started)
        return NO_CHANNEL;
    Mix_Chunk& chunk = chunk_of(soundnum);

    // Not one buffer may be mixed before the sound has its place and its flag.
    const AudioLock lock;
    const int channel = first_free_channel();
    const bool plays = Mix_PlayChannelTimed(channel, &chunk, looping ? FOREVER : 0, FOREVER) >= 0;
    if (!plays || channel == ANY_CHANNEL)
        return NO_CHANNEL;
    digi_mixer_set_channel_pan(channel, pan);
    Mix_SetDistance(channel, volume > FIX_ONE ? 0 : FULL_SCALE - to_full_scale(fixmul(digi_volume, volume)));
    // Last, after panning and distance.
    if (summing && !summed_channels[channel].exchange(true))
        Mix_RegisterEffect(channel, add_to_effects_sum, stop_summing, nullptr);
    channel_in_use[channel] = true;
    return channel;
}

void digi_mixer_stop_sound(int channel)
{
    if (!is_channel(channel))
        return;
    Mix_HaltChannel(channel);
    channel_in_use[channel] = false;
}

// Odd, and kept: this driver never tells.
bool digi_mixer_is_channel_playing(int /*channel*/)
{
    return false;
}

void digi_mixer_stop_all_channels()
{
    for (int channel = 0; channel < channel_count; ++channel)
        digi_mixer_stop_sound(channel);
}

} // namespace

const DigiDriver digi_mixer_driver{
    .init = digi_mixer_init,
    .close = digi_mixer_close,
    .set_channel_volume = digi_mixer_set_channel_volume,
    .set_channel_pan = digi_mixer_set_channel_pan,
    .start_sound = digi_mixer_start_sound,
    .stop_sound = digi_mixer_stop_sound,
    .end_sound = digi_mixer_stop_sound,
    .is_channel_playing = digi_mixer_is_channel_playing,
    .stop_all_channels = digi_mixer_stop_all_channels,
    .set_digi_volume = digi_mixer_set_digi_volume,
};
