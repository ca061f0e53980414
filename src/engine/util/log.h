// The program's one log. An accepted message goes to standard output, to "gamelog.txt" and into the ring of recent
// lines that the console window shows. Main thread only.
#pragma once

#include "engine/util/fixed_string.h"

// Messages above GameArg.verbosity are dropped.
enum con_priority {
    CON_CRITICAL = -3,
    CON_URGENT = -2,
    CON_HUD = -1, // copies of what the player is shown
    CON_NORMAL = 0,
    CON_VERBOSE = 1,
    CON_DEBUG = 2,
};

constexpr int CON_LINES_MAX = 128;

using ConsoleText = FixedString<2047>;

struct ConsoleLine {
    ConsoleText text; // empty until the ring has filled this far
    con_priority priority = CON_NORMAL;
};

// Empties the ring and opens the log file, which is closed at exit. Logging goes on without one that cannot be opened.
void con_init();
void con_close();

[[gnu::format(printf, 2, 3)]] void con_printf(con_priority priority, const char* format, ...);
// For a text that is on the terminal already: it goes into the ring and the log file only.
void con_keep_printed(con_priority priority, std::string_view text);

// 0 is the oldest line of the ring and CON_LINES_MAX - 1 the newest.
const ConsoleLine& con_line(int index);
