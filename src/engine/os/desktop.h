// Whether the program was started where a window can be shown, for the messages that come before the game's own
// window. From a terminal alone, such a window would fail to open or take over the terminal.
#pragma once

#include <string>

namespace os {

// SDL's name for the video driver of the desktop; empty when there is none.
std::string desktop_video_driver();

// Has SDL open the game's window on the driver that the player named, or else on the desktop's, and never on one that
// draws into the terminal. Returns why no window can open when there is no desktop, and nothing otherwise.
std::string choose_window_video_driver();

} // namespace os
