// The local player's score and the extra lives that it earns, and their display. In a multiplayer game kills and
// deaths take their place. add_points_to_score is declared with the HUD's port.
#pragma once

#include "game/ports/hud.h"

// For the end of a level: extra lives come without a message, and the points are not shown as just added.
void add_bonus_points_to_score(int points);

// Over the 3D view. The display of points just added counts its own time down.
void hud_show_score();
void hud_show_score_added();
void hud_show_lives();

// On the status bar.
void sb_show_score();
void sb_show_score_added();
void sb_show_lives();
