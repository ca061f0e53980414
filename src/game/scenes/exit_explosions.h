// The explosions that chase the ship out of the mine. Call each once a frame for as long as they are to go on.
#pragma once

struct object;

void explode_behind_ship(const object& ship);

// Small ones on the walls; those that the pilot sees go off farther ahead than those for a camera that looks back.
void explode_on_tunnel_walls(const object& ship, bool seen_from_ship);
