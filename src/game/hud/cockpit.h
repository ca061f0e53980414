// The cockpit modes: where each puts the 3D view, and the picture that it draws around it.
// select_cockpit and reset_cockpit are declared with the HUD's port.
#pragma once

#include "engine/graphics/canvas.h"
#include "game/ports/hud.h"

#include <optional>

// The piece of the screen that shows the mine.
extern gr_canvas Screen_3d_window;

// Asks the game window to call init_cockpit before it draws its next frame.
extern bool force_cockpit_redraw;

// With none, the next frame sets the gauges up afresh.
extern std::optional<cockpit_mode> last_drawn_cockpit;

// Places the 3D view for the mode in use. Does nothing outside the game's screen mode.
void init_cockpit();

// Clears the screen and places the 3D view in the top left corner.
void game_init_render_buffers(int w, int h);

// Draws the picture of the mode in use, and leaves the screen the current canvas.
void update_cockpits();

// The cockpit key: on to the next mode, which is saved as the pilot's choice.
void toggle_cockpit();
