/*
 * Passes each sound call on to the selected driver through its table of function pointers. The
 * only check made here is that a sound to be started has samples; channel numbers go through
 * unchecked, for the driver to judge. Select a driver before digi_init and keep it until
 * digi_close, as selecting another neither closes the old one nor starts the new.
 */
#include "engine/audio/digi.h"

#include "engine/audio/digi_drivers.h"
#include "engine/audio/hooks.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/log.h"

#include <SDL.h>

std::array<digi_sound, MAX_SOUNDS> GameSounds;
fix digi_volume = FIX_ONE / 2;
// Only a starting value: the drivers overwrite it with the rate their device opened at.
int digi_sample_rate = SOUND_SAMPLE_RATE;

namespace {

// Never null, so a call made before any selection still reaches a driver, which ignores it until
// its init has succeeded.
const DigiDriver* selected = &digi_mixer_driver;

bool has_samples(int soundnum)
{
    // The range test must come first, as it guards the indexing. Empty samples are refused too,
    // because the plain driver's mixing reads a sample before it compares the position with the
    // size.
    return is_index_of(soundnum, GameSounds) && GameSounds[soundnum].data && !GameSounds[soundnum].data->empty();
}

} // namespace

void digi_start_sdl_audio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0)
        Error("SDL audio initialisation failed: %s.", SDL_GetError());
}

void digi_select_system(SoundSystem system)
{
    if (system == SoundSystem::sdl_mixer) {
        con_printf(CON_NORMAL, "Using SDL_mixer library\n");
        digi_select_driver(digi_mixer_driver);
    } else {
        con_printf(CON_NORMAL, "Using plain old SDL audio\n");
        digi_select_driver(digi_audio_driver);
    }
}

void digi_select_driver(const DigiDriver& driver)
{
    selected = &driver;
}

void digi_init()
{
    // The hook runs before the driver opens its device.
    audio_hooks.init_sounds();
    selected->init();
}

void digi_close()
{
    selected->close();
}

int digi_start_sound(int soundnum, fix volume, fix pan, bool looping, int /*loop_start*/, int /*loop_end*/,
                     int soundobj)
{
    return has_samples(soundnum) ? selected->start_sound(soundnum, volume, pan, looping, soundobj) : NO_CHANNEL;
}

void digi_stop_sound(int channel)
{
    selected->stop_sound(channel);
}

void digi_end_sound(int channel)
{
    // The drivers differ here: SDL_mixer's stops the sound at once, while the plain one only lets
    // other sounds take the channel.
    selected->end_sound(channel);
}

bool digi_is_channel_playing(int channel)
{
    // False does not prove that the sound has ended, since the SDL_mixer driver always returns it.
    return selected->is_channel_playing(channel);
}

void digi_set_channel_volume(int channel, fix volume)
{
    selected->set_channel_volume(channel, volume);
}

void digi_set_channel_pan(int channel, fix pan)
{
    selected->set_channel_pan(channel, pan);
}

void digi_stop_all_channels()
{
    selected->stop_all_channels();
}

void digi_set_digi_volume(fix volume)
{
    // digi_volume is written by the driver, not here: the plain one clamps it to 0 to 0.5, the
    // other stores it as given.
    selected->set_digi_volume(volume);
}
