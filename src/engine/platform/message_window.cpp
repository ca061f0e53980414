/*
 * Opens a small SDL window for a message in the constructor, turns the laid-out text into
 * rectangles once, and paints them anew on each draw. A constructor that returns early leaves
 * surface_ null, which is_open reports; draw reads the surface unchecked and so needs an open
 * window. The destructor stops only a video start that was made here.
 */
#include "engine/platform/message_window.h"

#include "engine/os/desktop.h"
#include "engine/platform/event.h"

#include <SDL.h>

#include <string>

namespace {

// The message is laid out as on a screen of this size, which gives letters of a readable size.
constexpr int LAYOUT_WIDTH = 640;
constexpr int LAYOUT_HEIGHT = 480;

} // namespace

MessageWindow::MessageWindow(std::string_view caption, std::string_view text)
{
    const std::string driver = os::desktop_video_driver();
    if (driver.empty() || SDL_GetVideoSurface() != nullptr)
        return;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        event_catch_quit_signals(); // before SDL, which would take the signals for itself
        if (SDL_VideoInit(driver.c_str(), 0) < 0)
            return;
        // Set before the window is tried, so that the destructor stops SDL's video even if no
        // window opens.
        started_video_ = true;
    }

    const PlainMessageLayout layout = plain_message_layout(caption, text, LAYOUT_WIDTH, LAYOUT_HEIGHT);
    const int margin = layout.cell_width;
    surface_ = SDL_SetVideoMode(layout.box_width + 2 * margin, layout.box_height + 2 * margin, 0, SDL_SWSURFACE);
    if (surface_ == nullptr)
        return;
    SDL_WM_SetCaption(std::string(caption).c_str(), nullptr);
    // Moves the rectangles from the layout's screen into the window: with the box at 120 and a
    // margin of 8, one at 120 lands on 8.
    for (PlainRect rect : plain_message_ink(layout)) {
        rect.left -= layout.box_left - margin;
        rect.top -= layout.box_top - margin;
        ink_.push_back(rect);
    }
}

MessageWindow::~MessageWindow()
{
    if (started_video_)
        SDL_VideoQuit();
}

void MessageWindow::draw() const
{
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    const Uint32 white = SDL_MapRGB(surface_->format, 0xFF, 0xFF, 0xFF);
    for (const PlainRect& rect : ink_) {
        SDL_Rect area{static_cast<Sint16>(rect.left), static_cast<Sint16>(rect.top), static_cast<Uint16>(rect.width),
                      static_cast<Uint16>(rect.height)};
        SDL_FillRect(surface_, &area, white);
    }
    SDL_Flip(surface_);
}
