// The two sound drivers and what they share. The game reaches them through digi.h.
#pragma once

#include "engine/audio/digi.h"
#include "engine/os/midi.h"

#include <SDL_audio.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

extern const DigiDriver digi_audio_driver; // mixes by itself, on plain SDL audio
extern const DigiDriver digi_mixer_driver; // hands the sounds to SDL_mixer

constexpr int STEREO = 2;

// Starts SDL's audio; a failure is fatal.
void digi_start_sdl_audio();

// Keeps the audio callback from running. It can be taken again by the thread that holds it.
class AudioLock {
public:
    AudioLock() { SDL_LockAudio(); }
    ~AudioLock() { SDL_UnlockAudio(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;
};

// For the audio callbacks: lays the MIDI device's output over `out` with `mix(old sample, 16-bit song sample)`.
template <typename Sample, typename Mix>
void digi_mix_in_midi(std::span<Sample> out, Mix mix)
{
    std::array<std::int16_t, 1024> block;
    while (!out.empty()) {
        const auto song = os::midi_read_output(std::span(block).first(std::min(block.size(), out.size())));
        if (song.empty())
            return;
        std::transform(song.begin(), song.end(), out.begin(), out.begin(),
                       [&](std::int16_t added, Sample old) { return mix(old, added); });
        out = out.subspan(song.size());
    }
}
