// Reads ".hx1" files, in which a level replaces robots, joints, models and model textures for the rest of the run.
#pragma once

#include <string>

// A missing file, or one of another kind, is passed over. So is each entry that the game could not safely use.
void load_hxm(const std::string& filename);
