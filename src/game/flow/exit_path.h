// The trail of energy powerups with which a cheat marks the way to the exit.
#pragma once

// False when this level has had its trail, has no exit, or the path store is full.
bool create_special_path();

// At the start of a level.
void forget_special_path();
