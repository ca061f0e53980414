// Turns the fire controls into shots: the primary weapon's in the game frame, where the fusion cannon also
// charges, and all others as the input arrives.
#pragma once

// Once a frame.
void do_primary_fire_frame();

// Each time the controls have been read: flares, missiles, bombs and changes of weapon.
void do_weapon_n_item_stuff();
