// Sound effects: the table of loaded sounds, and the channels that play them through one of two drivers.
// A volume of 1.0 is full and more marks a sound that must not be cut off. Pan runs from 0 (left) to 1.0 (right).
#pragma once

#include "engine/fixmath/fix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int MAX_SOUNDS = 250;
constexpr int SOUND_SAMPLE_RATE = 11025;
constexpr int NO_CHANNEL = -1;
constexpr int NO_SOUND_OBJECT = -1;

// Unsigned 8-bit mono. The drivers share them, so a sound may be replaced or dropped even while it plays.
using SoundSamples = std::shared_ptr<const std::vector<std::uint8_t>>;

struct digi_sound {
    int bits = 8;
    int freq = SOUND_SAMPLE_RATE;
    int length = 0;    // in bytes; known before the samples are loaded
    SoundSamples data; // null while they are not
};

// The game data fills it.
extern std::array<digi_sound, MAX_SOUNDS> GameSounds;

extern fix digi_volume; // the master volume, at most 0.5
extern int digi_sample_rate;

// The master volume for a setting of 0 to 8.
constexpr fix digi_volume_from_setting(int setting)
{
    return setting * (FIX_ONE / 16);
}

// A driver does nothing, and starts no sound, until its `init` has succeeded.
struct DigiDriver {
    void (*init)();
    void (*close)();
    void (*set_channel_volume)(int channel, fix volume);
    void (*set_channel_pan)(int channel, fix pan);
    int (*start_sound)(int soundnum, fix volume, fix pan, bool looping, int soundobj);
    void (*stop_sound)(int channel);
    void (*end_sound)(int channel);
    bool (*is_channel_playing)(int channel);
    void (*stop_all_channels)();
    void (*set_digi_volume)(fix volume);
};

enum class SoundSystem { plain_sdl, sdl_mixer };

void digi_select_system(SoundSystem system);
// Selects any driver, which must outlive its use.
void digi_select_driver(const DigiDriver& driver);

void digi_init();
void digi_close();

// Plays an entry of GameSounds and returns its channel, or NO_CHANNEL; also for a sound that is missing.
// A looping sound always repeats whole, whatever its loop points.
int digi_start_sound(int soundnum, fix volume, fix pan, bool looping, int loop_start, int loop_end, int soundobj);

// Silences the channel at once.
void digi_stop_sound(int channel);
// Releases the channel from its sound object. The plain driver lets it play out.
void digi_end_sound(int channel);
bool digi_is_channel_playing(int channel);
void digi_set_channel_volume(int channel, fix volume);
void digi_set_channel_pan(int channel, fix pan);
void digi_stop_all_channels();
void digi_set_digi_volume(fix volume);
