// All that lies over the 3D view: score, messages, reticle and the multiplayer overlays, and in full-screen mode the
// texts and icons that stand in for the instrument panel.
#pragma once

// Once a frame, with the 3D view as the current canvas.
void draw_hud();
