// Doors and blastable walls: DOOR_FRAMES base textures each, from closed or whole to a see-through opening.
#pragma once

#include "datagen/art/fittings.h"

namespace datagen {

Animation sliding_door();
Animation jaw_door();
Animation iris_door();
Animation keyed_door(const KeyStyle& key);
Animation exit_door(const Gradient& lights);

// The wall itself parts.
Animation hidden_rock_door(const Image& wall);
Animation hidden_panel_door(const Image& wall);

Animation blastable_plate();
Animation blastable_blocks();

} // namespace datagen
