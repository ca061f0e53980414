// The definitions of robots, weapons, powerups, hostages, the reactor, clutter, the exit and the player's ship.
// Each takes one line of "key=value" words and model textures, and gets the next number of its kind.
#pragma once

#include "game/assets/definitions/line.h"
#include "game/assets/definitions/object_textures.h"

// False, with the line untouched, when the keyword begins no such definition.
bool read_object_definition(DefinitionLine& line, std::string_view keyword, ObjectTextures& textures);
