// A private X server for tests that open a real window. DISPLAY names it from then on.
// Close the window before the display goes: Xlib ends a program that loses its server.
#pragma once

#include "support/child_process.h"
#include "support/temp_folder.h"

#include <string>
#include <vector>

struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[y * width + x]; }
    bool operator==(const ScreenImage&) const = default;
};

class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 640, int height = 480);

    const std::string& name() const { return name_; }

    // Sends real input, as in xdotool({"key", "shift+a"}). Keys go to the window under the pointer.
    void xdotool(const std::vector<std::string>& arguments) const;

    // Takes the keyboard layout that setxkbmap names so, as "fr", for the keys that xdotool sends from then on.
    void set_keyboard_layout(const std::string& layout) const;

    // What the display shows now.
    ScreenImage screenshot() const;

private:
    TempFolder folder_;
    ChildProcess server_;
    std::string name_;
};
