// Composes one frame of the game: the 3D view, the cockpit, the gauges and the texts over them.
#pragma once

// Whether the table of players and rules covers a multiplayer game.
extern bool netplayerinfo_on;

// Once for each drawn frame; also sounds the homing warning.
void game_render_frame();

// Only the drawing, for a redraw outside the game window's own.
void game_render_frame_mono();
