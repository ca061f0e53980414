// Makes the sets of textures in which the ships of a multiplayer game, or of a demo of one, are drawn.
#pragma once

struct polymodel;

// Player colours; 0 is the model's own.
struct ShipColors {
    int hull = 0;
    int missiles = 0;
};

// Sets count from 1, as an object's alt_textures does.
void fill_ship_texture_set(int set, const polymodel& model, ShipColors colors);
