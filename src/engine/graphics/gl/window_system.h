// The calls that make and show the OpenGL window. They are SDL's; together with the entry-point table they are
// all that has to be replaced to run the game without a display.
#pragma once

#include <cstdint>
#include <vector>

struct WindowMode {
    int w = 0;
    int h = 0;
    int bpp = 0;
    bool fullscreen = false;
    bool borderless = false;
};

struct WindowSystem {
    void (*set_attributes)(bool vsync, bool multisample);
    bool (*accepts)(const WindowMode& mode);
    std::vector<std::uint32_t> (*fullscreen_modes)(); // each as screen_mode() packs it
    void (*open)(const WindowMode& mode);             // replaces the window; failure is fatal
    void (*swap_buffers)();
};

extern WindowSystem gr_window_system;
