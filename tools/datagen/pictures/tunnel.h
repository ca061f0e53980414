// The view down a braced mine gallery whose far end is lost in darkness.
#pragma once

#include "datagen/paint/image.h"

namespace datagen {

Image tunnel_view(int width, int height);

} // namespace datagen
