// The flight out of the mine. The ship flies itself along the exit tunnel, a camera takes over ahead of it and
// watches it leave as the mine blows up, and then the level is finished. Endlevel_sequence holds the stage.
// The exit trigger calls start_endlevel_sequence, which is in ports/scenes.h.
#pragma once

#include "game/ports/scenes.h"

#include <optional>
#include <string>

struct object;

// While a level is loaded, after its mine: reads the description of the world outside. Without one, the level ends
// at the exit trigger. A problem for the player when the level cannot be played, because the height map that the
// description names cannot be read.
[[nodiscard]] std::optional<std::string> load_endlevel_data(int level_num);

// In place of the world's frame while Endlevel_sequence is set. At the end it finishes the level.
void do_endlevel_frame();

// Ends the flight at once and finishes the level, which may load the next or close the game.
void stop_endlevel_sequence();

// Whether the mouth of the tunnel has blown up, and the fireball there while it lasts. That is none of Objects.
extern bool mine_destroyed;
const object* external_explosion();
