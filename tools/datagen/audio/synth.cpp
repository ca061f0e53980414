/*
 * Turns a Sound into 8-bit samples. mix() has play() add every repeat of every layer to one signal
 * at four times the final rate, with an Oscillator making the raw wave. synthesise() then
 * overdrives the signal, adds the echo, closes the loop, filters down to SAMPLE_RATE and sets the
 * loudness, in that order. The methods of Layer only describe a sound: they return changed copies
 * and can be chained.
 */
#include "datagen/audio/synth.h"

#include "datagen/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace datagen {
namespace {

using Signal = std::vector<double>;

// Sounds are made at a higher rate and then filtered down, or the overtones of saws and squares would fold back.
constexpr int OVERSAMPLING = 4;
constexpr double RATE = SAMPLE_RATE * OVERSAMPLING;
constexpr double TURN = 2 * std::numbers::pi;
constexpr double ECHO_TAIL = 0.3;
constexpr double LOOP_OVERLAP = 0.25;

std::size_t samples_in(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * RATE));
}

// Holds the running state of one repeat of one layer. It keeps references, so the layer and the
// generator must outlive it.
class Oscillator {
public:
    Oscillator(const Layer& layer, Random& random) : layer_(layer), random_(random) {}

    double next(double hz, double envelope)
    {
        if (layer_.wave == Wave::low_noise || layer_.wave == Wave::band_noise)
            return filtered_noise(hz);

        // Counted in turns and summed step by step, so a gliding pitch never makes the wave jump.
        // It is not wrapped to 0..1, because with a modulator ratio such as 1.41 the modulator
        // would jump at each wrap.
        phase_ += hz / RATE;
        // The envelope scales the modulation as well, so overtones fade along with the level.
        const double bent =
            phase_ + layer_.modulation * envelope * std::sin(TURN * phase_ * layer_.modulator_ratio) / TURN;
        const double within = bent - std::floor(bent);
        if (layer_.wave == Wave::sine)
            return std::sin(TURN * within);
        return layer_.wave == Wave::saw ? 1.4 * within - 0.7 : within < 0.5 ? 0.55 : -0.55;
    }

private:
    // A state-variable filter. A narrow band lets little through, so the result is scaled up to match a tone.
    double filtered_noise(double hz)
    {
        const double noise = random_.between(-1000, 1000) / 1000.0;
        const double tuning = 2 * std::sin(std::numbers::pi * hz / RATE);
        const double damping = layer_.wave == Wave::band_noise ? 0.5 : 1.1;
        // The low output is updated first, and the band then uses its new value.
        low_ += tuning * band_;
        band_ += tuning * (noise - low_ - damping * band_);
        return (layer_.wave == Wave::band_noise ? band_ : low_) * std::sqrt(damping / tuning);
    }

    const Layer& layer_;
    Random& random_;
    double phase_ = 0;
    double low_ = 0;
    double band_ = 0;
};

// Adds to what is already in the span. Both pitches must be above 0, since the glide divides by
// one and raises their ratio to a power.
void play(const Layer& layer, double pitch_factor, std::span<double> out, Random& random)
{
    constexpr double RELEASE = 0.008;
    Oscillator oscillator(layer, random);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double time = static_cast<double>(i) / RATE;
        const double share = time / layer.length;
        const double envelope =
            std::min({time / layer.attack, (layer.length - time) / RELEASE, 1.0}) * std::pow(1 - share, layer.decay);
        const double vibrato = 1 + layer.vibrato_depth * std::sin(TURN * layer.vibrato_hz * time);
        // Swings between 1 and 0.1; at 0 Hz it stays at 1, which leaves the layer as it is.
        const double tremolo = 0.55 + 0.45 * std::cos(TURN * layer.tremolo_hz * time);
        // Equal times give equal intervals: halfway from 1300 to 260 Hz the pitch is 581, not 780.
        const double hz = pitch_factor * layer.from_hz * std::pow(layer.to_hz / layer.from_hz, share) * vibrato;
        out[i] += layer.level * envelope * tremolo * oscillator.next(hz, envelope);
    }
}

Signal mix(const std::vector<Layer>& layers, Random& random)
{
    Signal signal;
    for (const Layer& layer : layers) {
        for (int repeat = 0; repeat < layer.count; ++repeat) {
            const std::size_t first = samples_in(layer.start + repeat * layer.spacing);
            signal.resize(std::max(signal.size(), first + samples_in(layer.length)));
            // The span is taken after the resize, which may move the samples.
            play(layer, std::pow(layer.step, repeat), std::span(signal).subspan(first, samples_in(layer.length)),
                 random);
        }
    }
    return signal;
}

// Needs a signal that is neither empty nor silent, as it divides by the largest swing to either
// side.
void scale_to_peak(Signal& signal, double peak)
{
    const auto [lowest, highest] = std::ranges::minmax(signal);
    for (double& sample : signal)
        sample *= peak / std::max(-lowest, highest);
}

void add_echo(Signal& signal, double share)
{
    signal.resize(signal.size() + samples_in(ECHO_TAIL));
    // Works in place, so echoes are echoed in turn: with a share of 0.25 the first delay returns
    // 0.25, then 0.0625, and the second delay repeats all of that.
    for (const double delay : {0.047, 0.083})
        for (std::size_t i = samples_in(delay); i < signal.size(); ++i)
            signal[i] += share * signal[i - samples_in(delay)];
}

// Layers fade in and out, so the loop is cut from their middle, and what follows it is blended into its start.
void close_loop(Signal& signal)
{
    // Takes 0.25 s off each end and folds another 0.25 s into the start, so the signal must be
    // longer than 0.75 s. The first sample becomes the one that followed the last sample kept,
    // which hides the seam.
    const std::size_t overlap = samples_in(LOOP_OVERLAP);
    signal = Signal(signal.begin() + static_cast<std::ptrdiff_t>(overlap),
                    signal.end() - static_cast<std::ptrdiff_t>(overlap));
    const std::size_t length = signal.size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i)
        signal[i] = std::lerp(signal[length + i], signal[i], static_cast<double>(i) / static_cast<double>(overlap));
    signal.resize(length);
}

// Through a windowed sinc filter.
Signal downsampled(const Signal& signal)
{
    constexpr int REACH = 4 * OVERSAMPLING;
    std::array<double, 2 * REACH + 1> taps{};
    for (int i = -REACH; i <= REACH; ++i) {
        const double x = 0.85 * std::numbers::pi * i / OVERSAMPLING;
        // The window nears zero at both ends. The taps are not normalised, since the loudness is
        // set afterwards.
        taps[i + REACH] = (i == 0 ? 1 : std::sin(x) / x) * (1 + std::cos(std::numbers::pi * i / (REACH + 1)));
    }

    Signal result;
    for (std::ptrdiff_t centre = 0; centre < std::ssize(signal); centre += OVERSAMPLING) {
        double sum = 0;
        for (int i = -REACH; i <= REACH; ++i)
            if (centre + i >= 0 && centre + i < std::ssize(signal))
                sum += taps[i + REACH] * signal[centre + i];
        result.push_back(sum);
    }
    return result;
}

Layer with(Layer layer, double Layer::*field, double value)
{
    layer.*field = value;
    return layer;
}

} // namespace

Layer Layer::at(double time) const
{
    return with(*this, &Layer::start, time);
}

Layer Layer::gain(double factor) const
{
    // Multiplies, so repeated gains add up, whereas the other methods replace the earlier value.
    return with(*this, &Layer::level, level * factor);
}

Layer Layer::swell(double time) const
{
    return with(*this, &Layer::attack, time);
}

Layer Layer::held() const
{
    return with(*this, &Layer::decay, 0.3);
}

Layer Layer::sharp() const
{
    return with(*this, &Layer::decay, 5);
}

Layer Layer::wobble(double hz, double depth) const
{
    return with(with(*this, &Layer::vibrato_hz, hz), &Layer::vibrato_depth, depth);
}

Layer Layer::pulse(double hz) const
{
    return with(*this, &Layer::tremolo_hz, hz);
}

Layer Layer::fm(double ratio, double amount) const
{
    return with(with(*this, &Layer::modulator_ratio, ratio), &Layer::modulation, amount);
}

Layer Layer::times(int repeats, double interval, double pitch_factor) const
{
    Layer repeated = with(with(*this, &Layer::spacing, interval), &Layer::step, pitch_factor);
    repeated.count = repeats;
    return repeated;
}

Layer tone(Wave wave, double length, double from_hz, double to_hz)
{
    return {.wave = wave, .length = length, .from_hz = from_hz, .to_hz = to_hz > 0 ? to_hz : from_hz};
}

Layer bell(double length, double hz)
{
    return tone(Wave::sine, length, hz).fm(2.76, 1.2);
}

Layer rumble(double length, double from_hz, double to_hz)
{
    return tone(Wave::low_noise, length, from_hz, to_hz);
}

Layer hiss(double length, double from_hz, double to_hz)
{
    return tone(Wave::band_noise, length, from_hz, to_hz);
}

Bytes synthesise(const Sound& sound, std::uint32_t seed)
{
    Random random(seed);
    Signal signal = mix(sound.layers, random);
    // Drive sets how far into the curve of tanh the peak reaches. A sample at half the peak comes
    // out at 0.61 of it with a drive of 1, and at 0.94 with 3.5.
    scale_to_peak(signal, sound.drive);
    for (double& sample : signal)
        sample = std::tanh(sample);
    if (sound.echo > 0)
        add_echo(signal, sound.echo);
    if (sound.loops)
        close_loop(signal);
    signal = downsampled(signal);
    // With a loudness of up to 1 the samples stay within 1 to 255 around the middle, 128.
    scale_to_peak(signal, sound.loudness * 127);

    Bytes samples;
    for (const double sample : signal)
        samples.push_back(static_cast<std::uint8_t>(128 + std::lround(sample)));
    // Drops the silent tail, but not from a loop, whose length must stay exact.
    while (!sound.loops && samples.back() == 128)
        samples.pop_back();
    return samples;
}

} // namespace datagen
