// Shows fatal errors and warnings: in the game window, until a key or a click, once the window is open; on the
// terminal always. The game steps aside meanwhile. Start-up installs these as the displays of Error and Warning.
#pragma once

void msgbox_error(const char* text);
void msgbox_warning(const char* text);
