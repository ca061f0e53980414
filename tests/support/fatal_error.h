// In tests, Error throws instead of ending the program.
#pragma once

#include "engine/util/error.h"

#include <stdexcept>
#include <string>

struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline void throw_on_fatal_error()
{
    error_init([](const char* text) { throw FatalError(text); });
}

// The message, with its "Error: ", that the action ends in; empty when it runs through.
std::string fatal_message(const auto& action)
{
    try {
        action();
    } catch (const FatalError& error) {
        return error.what();
    }
    return {};
}
