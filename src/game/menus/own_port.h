// The game ports as the multiplayer screens offer and check them.
#pragma once

#include "engine/util/fixed_string.h"

constexpr int PORT_FIELD_LENGTH = 5;
using PortText = FixedString<PORT_FIELD_LENGTH>;

// The port that a command-line option names, or the default one when it is 0.
int port_or_default(int option);
PortText port_text(int port);

// A UDP_MyPort below `lowest`, or too high for a port, is put back to the default with a message box, and gives false.
bool check_own_port(int lowest);
