#include "engine/audio/device_rate.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace {

std::atomic<int> device_rate = ANY_RATE;

// What SDL does for a caller that leaves the device's form to it: it asks the caller for sound in the form that the
// caller wanted, and converts that for the device with its own conversion.
struct ConvertedForCaller {
    SDL_AudioSpec wanted{};
    SDL_AudioCVT conversion{};
    std::vector<Uint8> block;     // the caller's sound, converted in place
    std::vector<Uint8> left_over; // converted and not yet taken by the device
};
ConvertedForCaller for_caller;

void fill_converted(void* /*user_data*/, Uint8* stream, int length)
{
    ConvertedForCaller& at = for_caller;
    const auto wanted_length = static_cast<std::size_t>(length);
    while (at.left_over.size() < wanted_length) {
        at.conversion.buf = at.block.data();
        at.conversion.len = static_cast<int>(at.wanted.size);
        at.wanted.callback(at.wanted.userdata, at.block.data(), at.conversion.len);
        SDL_ConvertAudio(&at.conversion);
        at.left_over.insert(at.left_over.end(), at.block.begin(), at.block.begin() + at.conversion.len_cvt);
    }
    std::memcpy(stream, at.left_over.data(), wanted_length);
    at.left_over.erase(at.left_over.begin(), at.left_over.begin() + length);
}

} // namespace

void set_device_rate(int rate)
{
    device_rate = rate;
}

extern "C" int SDL_OpenAudio(SDL_AudioSpec* desired, SDL_AudioSpec* obtained)
{
    using OpenAudio = int (*)(SDL_AudioSpec*, SDL_AudioSpec*);
    static const auto real = reinterpret_cast<OpenAudio>(dlsym(RTLD_NEXT, "SDL_OpenAudio"));
    if (device_rate == ANY_RATE || desired->freq == device_rate)
        return real(desired, obtained);
    SDL_AudioSpec taken = *desired;
    taken.freq = device_rate;
    if (obtained != nullptr)
        return real(&taken, obtained);

    constexpr Uint16 BITS_IN_FORMAT = 0xFF;
    constexpr int BITS_IN_A_BYTE = 8;
    for_caller = {.wanted = *desired, .conversion = {}, .block = {}, .left_over = {}};
    for_caller.wanted.size =
        static_cast<Uint32>(desired->samples * desired->channels * (desired->format & BITS_IN_FORMAT) / BITS_IN_A_BYTE);
    taken.callback = fill_converted;
    SDL_AudioSpec device{};
    if (real(&taken, &device) < 0 || SDL_BuildAudioCVT(&for_caller.conversion, desired->format, desired->channels,
                                                       desired->freq, device.format, device.channels, device.freq) < 0)
        return -1;
    for_caller.block.resize(for_caller.wanted.size * static_cast<std::size_t>(for_caller.conversion.len_mult));
    return 0;
}
