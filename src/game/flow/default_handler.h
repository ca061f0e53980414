// What the program does with the events that no window wants, and with the window manager's request to quit.
#pragma once

struct d_event;

bool standard_handler(const d_event& event);
