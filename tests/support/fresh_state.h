// Every test starts on the program's first state, whatever the one before it left: the options, the settings and the
// plain shared records of a game, which a test changes freely as the game itself does, go back to their start after
// each test.
#pragma once

void reset_state_after_each_test();

// The same at once, for a fixture that sets up a world of its own.
void reset_shared_state();
