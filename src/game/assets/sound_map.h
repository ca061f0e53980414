// From the game's sound numbers to the samples in GameSounds.
#pragma once

#include <array>
#include <cstdint>

constexpr int MAX_GAME_SOUNDS = 250;
constexpr std::uint8_t NO_SOUND_SAMPLE = 255;

using SoundMap = std::array<std::uint8_t, MAX_GAME_SOUNDS>;

constexpr SoundMap empty_sound_map()
{
    SoundMap map{};
    map.fill(NO_SOUND_SAMPLE);
    return map;
}

extern SoundMap Sounds;    // the index into GameSounds
extern SoundMap AltSounds; // the game sound that is played instead under "-lowmem"
