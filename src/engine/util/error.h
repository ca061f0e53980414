// Fatal errors, which end the program with a message, and warnings, which only show one.
// Main thread only; messages are cut at 255 characters.
#pragma once

using MessageDisplay = void (*)(const char* text);

// Shows and logs the message, and exits with code 1 through the exit handlers.
[[noreturn, gnu::format(printf, 1, 2)]] void Error(const char* format, ...);

[[gnu::format(printf, 1, 2)]] void Warning(const char* format, ...);

// The display sees an error first. One that throws, as in tests and fuzzers, keeps the program alive.
void error_init(MessageDisplay display);

// Null drops warnings.
void set_warn_func(MessageDisplay display);
