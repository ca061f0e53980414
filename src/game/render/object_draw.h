// Draws one object in the current 3D frame, in the way that its render type asks for.
#pragma once

#include "game/assets/bitmap_index.h"
#include "game/state/player.h"

#include <array>

struct object;

// The textures of a ship in each player's colour. An object's alt_textures counts these from 1; 0 is none.
constexpr int SHIP_TEXTURE_SET_SIZE = 32;
extern std::array<std::array<bitmap_index, SHIP_TEXTURE_SET_SIZE>, MAX_PLAYERS> multi_player_textures;

// Also records the object in a demo, and warns a robot that stands in the player's line of fire.
// The viewer itself is not drawn.
void render_object(object& obj);

// The object need not be one of Objects.
void draw_fireball(const object& fireball);
