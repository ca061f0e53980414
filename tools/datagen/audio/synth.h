// A small synthesiser for sound effects. A sound is a few layers, each a gliding tone or a band of noise with its own
// envelope, as in {tone(Wave::saw, 0.2, 1800, 300), hiss(0.05, 3000, 1000).gain(0.4)}. Times are in seconds.
#pragma once

#include "engine/util/byte_stream.h"

#include <vector>

namespace datagen {

constexpr int SAMPLE_RATE = 11025;

enum class Wave { sine, square, saw, low_noise, band_noise };

struct Layer {
    Wave wave = Wave::sine;
    double length = 0;
    double from_hz = 0; // a tone's pitch; the upper edge of a rumble, the middle of a hiss
    double to_hz = 0;
    double start = 0;
    double level = 1;
    double attack = 0.003;
    double decay = 2; // the power with which it dies away; below 1 it holds on to the end
    double vibrato_hz = 0;
    double vibrato_depth = 0;
    double tremolo_hz = 0;
    double modulator_ratio = 0;
    double modulation = 0;
    int count = 1;
    double spacing = 0;
    double step = 1;

    Layer at(double time) const;
    Layer gain(double factor) const;
    Layer swell(double time) const;
    Layer held() const;
    Layer sharp() const;
    Layer wobble(double hz, double depth) const;
    Layer pulse(double hz) const;
    // Frequency modulation. Whole ratios make a tone brassy, others metallic.
    Layer fm(double ratio, double amount) const;
    // So many times in all, each higher than the last by the factor.
    Layer times(int repeats, double interval, double pitch_factor = 1) const;
};

// A tone without a second pitch is steady.
Layer tone(Wave wave, double length, double from_hz, double to_hz = 0);
Layer bell(double length, double hz);
Layer rumble(double length, double from_hz, double to_hz);
Layer hiss(double length, double from_hz, double to_hz);

struct Sound {
    std::vector<Layer> layers;
    double loudness = 0.7; // of the peak
    double drive = 1;      // overdrive: more makes it denser and rougher
    double echo = 0;       // the share that comes back from the mine's walls
    bool loops = false;    // its end is faded into its start
};

// 8-bit unsigned samples.
Bytes synthesise(const Sound& sound, std::uint32_t seed);

} // namespace datagen
