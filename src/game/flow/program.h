// The life of the program: start-up, the main loop and shut-down.
// The stages are public so that a test can run the whole game in its own process, with a file tree of its own.
#pragma once

#include <span>

// All of it; the result is the exit code.
int run_program(std::span<const char* const> command_line);

// Once the options are read and the main archive is mounted: settings, platform, title screens and game data.
void start_up();
// Asks for a pilot, unless the options name one.
void open_main_menu();
// One pass of the main loop, which lasts as long as a window is visible.
void run_main_loop_pass();
// Writes the settings and releases the data. The platform closes at exit.
void shut_down();
