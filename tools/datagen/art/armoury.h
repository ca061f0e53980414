// Figures of the guns, missiles and ammunition. Each points along x and fits a ball of radius 1.
#pragma once

#include "datagen/paint/figure.h"

namespace datagen {

Figure laser_cannon();
Figure quad_lasers();
Figure vulcan_cannon();
Figure spreadfire_cannon();
Figure plasma_cannon();
Figure fusion_cannon();
Figure ammunition_belt();

Figure concussion_missile();
Figure homing_missile();
Figure smart_missile();
Figure mega_missile();
Figure proximity_bomb(float lamp_brightness);

Figure missile_pack(const Figure& missile);
Figure bomb_pack();

} // namespace datagen
