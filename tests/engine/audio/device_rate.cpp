#include "engine/audio/device_rate.h"

#include <SDL.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<int> device_rate = ANY_RATE;

} // namespace

void set_device_rate(int rate)
{
    device_rate = rate;
}

extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    using OpenAudio = int (*)(SDL_AudioSpec*, SDL_AudioSpec*);
    static const auto real = reinterpret_cast<OpenAudio>(dlsym(RTLD_NEXT, "SDL_OpenAudio"));
    // Without `obtained` SDL converts to the device's rate by itself, and the caller never knows.
    if (device_rate == ANY_RATE || obtained == nullptr)
        return real(desired, obtained);
    SDL_AudioSpec taken = *desired;
    taken.freq = device_rate;
    return real(&taken, obtained);
}
