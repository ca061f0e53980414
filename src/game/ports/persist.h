// What the game below asks of the pilot's files. Defined in game/persist.
#pragma once

// Saves the machine's settings and the pilot's options and profile. False while a demo plays, when nothing is written,
// and after a failure, which a message box has reported and which leaves the old files whole.
bool write_player_file();
