// What the lists of pilots and of demos both do with an entry that names a file.
#pragma once

#include "game/assets/text_ids.h"

#include <string>
#include <string_view>

// A leading "$" is no part of the name that the player is told.
std::string entry_name(std::string_view entry);

// Asks first, and reports a failure. `action` words both, as in "delete pilot". True when the file is gone.
bool delete_listed_file(text_id action, std::string_view entry, std::string_view filename);
