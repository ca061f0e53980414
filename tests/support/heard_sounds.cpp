#include "support/heard_sounds.h"

#include "engine/audio/digi.h"
#include "game/assets/sound_map.h"

#include <algorithm>
#include <numeric>

namespace {

HeardSounds* Listener = nullptr;

int start_sound(int sound, fix volume, fix pan, bool looping, int)
{
    Listener->channels.push_back({sound, volume, pan, looping});
    return static_cast<int>(Listener->channels.size()) - 1;
}

void stop_sound(int channel)
{
    Listener->channels.at(channel).playing = false;
}

void stop_all_channels()
{
    for (HeardSounds::Channel& channel : Listener->channels)
        channel.playing = false;
}

constexpr DigiDriver NOTING_DRIVER{
    .init = [] {},
    .close = [] {},
    .set_channel_volume = [](int channel, fix volume) { Listener->channels.at(channel).volume = volume; },
    .set_channel_pan = [](int channel, fix pan) { Listener->channels.at(channel).pan = pan; },
    .start_sound = start_sound,
    .stop_sound = stop_sound,
    .end_sound = stop_sound,
    .is_channel_playing = [](int channel) { return Listener->channels.at(channel).playing; },
    .stop_all_channels = stop_all_channels,
    .set_digi_volume = [](fix) {},
};

} // namespace

HeardSounds::HeardSounds()
{
    Listener = this;
    digi_select_driver(NOTING_DRIVER);
    std::iota(Sounds.begin(), Sounds.end(), std::uint8_t{0});
    GameSounds.fill({.length = 1, .data = std::make_shared<const std::vector<std::uint8_t>>(1)});
}

HeardSounds::~HeardSounds()
{
    digi_select_system(SoundSystem::plain_sdl);
    Listener = nullptr;
}

int HeardSounds::count(int sound) const
{
    return static_cast<int>(std::ranges::count(channels, sound, &Channel::sound));
}

int HeardSounds::loops_playing() const
{
    return static_cast<int>(std::ranges::count_if(channels, [](const Channel& c) { return c.looping && c.playing; }));
}

std::vector<int> HeardSounds::take()
{
    std::vector<int> sounds;
    for (; taken_ < channels.size(); ++taken_)
        sounds.push_back(channels[taken_].sound);
    return sounds;
}
