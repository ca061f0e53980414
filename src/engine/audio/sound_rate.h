// Converts a sound effect for the rate that the sound device opened at. SDL's own conversion only doubles and halves
// rates, and leaves a sound off pitch by what remains; both drivers convert through here instead.
#pragma once

#include "engine/audio/digi.h"

#include <vector>

// Whether SDL's conversion is exact between the two rates, so that a sound may be left as it was, sample for sample.
bool rates_differ_by_a_power_of_two(int from, int to);

// The sound's samples at `rate` by libsamplerate, from -1 to 1; empty if it fails.
std::vector<float> sound_at_rate(const digi_sound& sound, int rate);
