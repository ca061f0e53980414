// The cheat codes, which are typed during a single-player game, and what each does.
#pragma once

// For every key that is pressed in play, with the character that it typed, if any. True when it completed a code and
// is not to count as anything else.
bool FinalCheats();
