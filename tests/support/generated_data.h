// The game's real data, as the build generates it, for tests that need more than a small fixture.
#pragma once

#include "support/temp_folder.h"

// Holds keldran.hog and keldran.pig. Throws when the game_data target has not been built.
std::filesystem::path generated_data_folder();

// A private file tree with both files on its search path and the archive mounted.
class GeneratedData : public TempFileTree {
public:
    GeneratedData();
};

// The same, with the palette, the tables and the registries of bitmaps and sounds loaded.
class LoadedGameData : public GeneratedData {
public:
    LoadedGameData();
    ~LoadedGameData();
};
