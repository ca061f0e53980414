// The few things that sound and music need from the game, which sets them at start-up.
// All are called on the main thread.
#pragma once

#include <string_view>

struct AudioHooks {
    void (*init_sounds)() = [] {}; // the driver is about to start: forget the sounds placed in the world
    void (*sync_sounds)() = [] {}; // the master volume has changed: pass them their volumes again
    void (*stop_time)() = [] {};   // around work that would otherwise count as game time
    void (*start_time)() = [] {};
    void (*hud_message)(std::string_view text) = [](std::string_view) {};
};

inline AudioHooks audio_hooks;
