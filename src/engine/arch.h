// Brings SDL, input, sound and graphics up in order, and takes them down again when the program exits.
#pragma once

#include <string_view>

// Needs the options, the file layer and the settings. `graphics_error_text` is shown if the graphics cannot start,
// with the error's number in place of its "%d". Every failure is fatal.
void arch_init(std::string_view graphics_error_text);

// Takes down what arch_init brought up, which may then start again. It runs at exit by itself.
void arch_close();
