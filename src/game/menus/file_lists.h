// The two lists of the main menu that show files, and can delete them: pilots and demos.
#pragma once

// Opens the list of pilots. When there are none it asks for the first one's name instead, and blocks for that.
void RegisterPlayer();

// Does not block, unless it has to say that there are no demos.
void select_demo();
