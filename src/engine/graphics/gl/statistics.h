// The overlay that the "-renderstats" option shows: what was drawn in this frame and what the textures take up.
#pragma once

void ogl_texture_stats();
