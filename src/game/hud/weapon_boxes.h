// The two boxes on the instrument panel that show the selected weapons, and fade from one weapon to the next.
// update_laser_weapon_info is declared with the HUD's port.
#pragma once

// On the screen, with their ammunition.
void draw_weapon_boxes();

// The boxes show whatever is selected in the next frame, without a fade.
void forget_shown_weapons();
