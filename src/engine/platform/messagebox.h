// Shows fatal errors and warnings until a key or a click: in the game window once it is open, and before that in a
// small window of their own where there is a desktop; on the terminal always. The game steps aside meanwhile.
// Start-up installs these as the displays of Error and Warning.
#pragma once

void msgbox_error(const char* text);
void msgbox_warning(const char* text);
