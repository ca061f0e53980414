// Stands for a sound device that takes only one rate: while one is set, SDL_OpenAudio opens at that rate whatever it
// is asked for. A caller that asks to be told what it got is told; for one that does not, SDL converts its sound with
// its own conversion. This test program's SDL_OpenAudio stands in for SDL's.
#pragma once

constexpr int ANY_RATE = 0;

// ANY_RATE lets the device take what it is asked for again.
void set_device_rate(int rate);
