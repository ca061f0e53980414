// A window of the message box's own, for a message that comes before the game's window is open: the same box, drawn
// without OpenGL into a window cut to its size. Where there is no desktop to show it on, nothing opens.
#pragma once

#include "engine/graphics/plain_message.h"

#include <string_view>
#include <vector>

struct SDL_Surface;

class MessageWindow {
public:
    MessageWindow(std::string_view caption, std::string_view text);
    // Stops SDL's video again if this started it, and with it the input that was not read.
    ~MessageWindow();
    MessageWindow(const MessageWindow&) = delete;
    MessageWindow& operator=(const MessageWindow&) = delete;

    bool is_open() const { return surface_ != nullptr; }
    void draw() const;

private:
    bool started_video_ = false;
    SDL_Surface* surface_ = nullptr;
    std::vector<PlainRect> ink_; // in the window's pixels
};
