// Starting and stopping the graphics, video modes, ending a frame and screenshots;
// and the few things that the graphics need from the game.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

constexpr std::uint32_t screen_mode(int w, int h)
{
    return static_cast<std::uint32_t>(w) << 16 | (static_cast<std::uint32_t>(h) & 0xFFFF);
}

constexpr int screen_mode_width(std::uint32_t mode)
{
    return static_cast<int>(mode >> 16);
}

constexpr int screen_mode_height(std::uint32_t mode)
{
    return static_cast<int>(mode & 0xFFFF);
}

// The mode that the player wants. It becomes 640 x 480 when the display refuses it.
extern std::uint32_t Game_screen_mode;

// The game sets these at start-up.
struct GraphicsHooks {
    void (*choose_fonts)(int w, int h) = [](int, int) {}; // after every mode change
    void (*stop_time)() = [] {};
    void (*start_time)() = [] {};
    void (*hud_message)(std::string_view text) = [](std::string_view) {};
    std::string_view (*screenshot_label)() = [] { return std::string_view(); }; // announces a saved screenshot
    bool (*black_and_white_ships)() = [] { return false; };                     // in a network game with that option
};

extern GraphicsHooks gr_hooks;

// Loads OpenGL and, unless the mode is 0, opens the window. Returns 0, or -1 when already started.
int gr_init(std::uint32_t mode);
void gr_close();

// Mode 0 does nothing. A mode that the display refuses falls back to 640 x 480; if that fails too it is fatal.
void gr_set_mode(std::uint32_t mode);
// At most 50 full-screen modes of at least 320 x 200.
std::vector<std::uint32_t> gr_list_modes();
bool gr_check_fullscreen();
// Returns whether the game is now full screen.
bool gr_toggle_fullscreen();
// Takes the VSync and multisampling settings, which hold from the next mode change.
void gr_set_attributes();

// Shows the frame that has been drawn, with the flash on top, and clears the screen for the next.
void gr_flip();

// Has the next gr_flip write its frame to the next free "screenshots/scrnNNNN.tga"; so to save a frame drawn for the
// purpose, call this before flipping it. The automap has no HUD to tell of it.
void save_screen_shot(bool automap);
