// The game's name in cut steel, and its emblem: the mouth of a shaft with fire in its depth.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

// Centred, with a shadow.
void draw_logo(Image& picture, int top, float letter_height);

// Square, on a clear ground.
Image emblem(int size);

} // namespace datagen
