// A private file tree for the loaders' tests, and the means to look at what they have loaded.
#pragma once

#include "game/assets/piggy.h"
#include "support/sample_data.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <functional>

class DataFiles : public testing::Test {
protected:
    DataFiles();
    ~DataFiles() override;

    // A size pads the file, which is how it passes for one of the editions.
    void write_pig(Bytes pig, std::size_t size = 0) const;
    void load_pig(const datagen::PigContents& contents, const GameTables& tables = {}) const;

    // What loading the data ends in; empty when it succeeds.
    static std::string load_error();

    TempFileTree files;
};

// Paged in, and decoded if need be.
Bytes pixels_of(bitmap_index index);
Bytes samples_of(int sound);

// Calls the action with every truncation of the file, and with each byte from `first` on set to a few bad values.
void for_each_damaged(const Bytes& file, const std::function<void(const Bytes&)>& action, std::size_t first = 0);
