// The model, model-texture and wall-texture numbers that the program relies on, shared with the data generator.
#pragma once

// The level pre-load gives this model its wing marking, so it has to be the player's ship.
constexpr int MODEL_PLAYER_SHIP = 43;

// The ship's two textures that a player's colour replaces.
constexpr int SHIP_TEXTURE_GUNS = 4;
constexpr int SHIP_TEXTURE_WINGS = 5;

// Stands in for a base texture out of range. As an overlay, the same number means "none".
constexpr int TEXTURE_FALLBACK = 0;
