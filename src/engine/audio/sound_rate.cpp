/*
 * Resamples 8-bit mono effects to the device's rate as floats, and tells when that is not needed.
 */
#include "engine/audio/sound_rate.h"

#include <samplerate.h>

#include <algorithm>
#include <bit>
#include <cmath>

// 11025 and 44100 differ by 4 and pass, as do equal rates, whose quotient is 1; 11025 and 48000
// leave a remainder and do not.
bool rates_differ_by_a_power_of_two(int from, int to)
{
    const int high = std::max(from, to);
    const int low = std::min(from, to);
    return low > 0 && high % low == 0 && std::has_single_bit(static_cast<unsigned>(high / low));
}

std::vector<float> sound_at_rate(const digi_sound& sound, int rate)
{
    constexpr float SILENCE = 128;
    const std::vector<std::uint8_t>& samples = *sound.data;
    std::vector<float> in(samples.size());
    // Unsigned bytes are centred on 128: 0 becomes -1, 128 becomes 0 and 255 just under 1.
    std::ranges::transform(samples, in.begin(), [](std::uint8_t sample) { return (sample - SILENCE) / SILENCE; });
    const double ratio = static_cast<double>(rate) / sound.freq;
    // Rounded up with one frame to spare; the resize below cuts it to what was made.
    std::vector<float> out(static_cast<std::size_t>(std::ceil(static_cast<double>(in.size()) * ratio)) + 1);
    SRC_DATA data{.data_in = in.data(),
                  .data_out = out.data(),
                  .input_frames = static_cast<long>(in.size()),
                  .output_frames = static_cast<long>(out.size()),
                  .input_frames_used = 0,
                  .output_frames_gen = 0,
                  .end_of_input = 1,
                  .src_ratio = ratio};
    if (src_simple(&data, SRC_SINC_FASTEST, 1) != 0)
        return {};
    out.resize(static_cast<std::size_t>(data.output_frames_gen));
    return out;
}
