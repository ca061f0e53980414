// Stands for a sound device that takes only one rate: while one is set, a caller of SDL_OpenAudio that asks to be
// told what it got is given that rate, whatever it asked for. This test program's SDL_OpenAudio stands in for SDL's.
#pragma once

constexpr int ANY_RATE = 0;

// ANY_RATE lets the device take what it is asked for again.
void set_device_rate(int rate);
