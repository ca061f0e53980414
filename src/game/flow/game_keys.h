// The fixed keys of the game window, which no binding changes: in play, in the exit flight and in a demo.
// Each function takes a key code with its modifiers, and tells whether the key is one of its own.
#pragma once

bool HandleSystemKey(int key);
bool HandleGameKey(int key);
bool HandleEndlevelKey(int key);
bool HandleDemoKey(int key);

// During playback: winds and steps for as long as the keys for that are held.
void update_vcr_state();

// Asks, and blocks until the player has answered.
bool confirm_abandon_game();
