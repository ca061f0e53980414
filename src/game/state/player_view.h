// What colours and turns the local player's view: the screen flash and the rear view.
#pragma once

#include <algorithm>

// The tint of the screen in 6-bit palette units. It fades over the following frames.
inline int PaletteRedAdd = 0;
inline int PaletteGreenAdd = 0;
inline int PaletteBlueAdd = 0;

constexpr int MAX_PALETTE_ADD = 30;

inline void PALETTE_FLASH_ADD(int red, int green, int blue)
{
    PaletteRedAdd = std::clamp(PaletteRedAdd + red, -MAX_PALETTE_ADD, MAX_PALETTE_ADD);
    PaletteGreenAdd = std::clamp(PaletteGreenAdd + green, -MAX_PALETTE_ADD, MAX_PALETTE_ADD);
    PaletteBlueAdd = std::clamp(PaletteBlueAdd + blue, -MAX_PALETTE_ADD, MAX_PALETTE_ADD);
}

inline void reset_palette_add()
{
    PaletteRedAdd = PaletteGreenAdd = PaletteBlueAdd = 0;
}

inline bool Rear_view = false;

// The next frame shows the local ship appearing.
inline bool Do_appearance_effect = false;
