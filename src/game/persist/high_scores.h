// The window that shows the high scores, and the offering of a finished game's result to them.
#pragma once

#include "game/persist/score_table.h"

// What to highlight, besides the places 0 to 9.
constexpr int SCORES_NO_HIGHLIGHT = -1; // opened from the menu, where the table can also be reset
constexpr int SCORES_EXTRA_ROW = MAX_HIGH_SCORES;

// Opens the window and returns. The last game is shown only in the extra row.
void scores_view(const stats_info& last_game = {}, int citem = SCORES_NO_HIGHLIGHT);

// Enters the local player's result if it earns a place, opens the window and closes the game window, which throws
// LeaveEvents. Does nothing in a competitive game, nor with `only_if_placed` for a result that earns no place.
void scores_maybe_add_player(bool only_if_placed = false);

// With commas between the thousands.
FixedString<15> int_to_string(int number);
