// The cheat codes, which are typed during a single-player game, and what each does.
#pragma once

// For every key that is pressed in play; it takes the character that the key typed, if any, from the keyboard. True
// when it completed a code and is not to count as anything else.
bool FinalCheats();
