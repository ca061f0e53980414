// Shows fatal errors and warnings in the operating system's message box, with the game stepping
// aside meanwhile. Start-up installs these as the displays of Error and Warning.
#pragma once

void msgbox_error(const char* text);
void msgbox_warning(const char* text);
