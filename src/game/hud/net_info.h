// The table that the pause key lays over a multiplayer game: its rules, its players and the pilot's lifetime record.
#pragma once

// Draws on the screen, and leaves it the current canvas.
void show_netplayerinfo();
