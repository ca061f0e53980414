// A private file tree for the loaders' tests, and small pictures, sounds and models to put into it.
#pragma once

#include "datagen/formats/model_file_writer.h"
#include "datagen/formats/pig_writer.h"
#include "game/assets/piggy.h"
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

datagen::PigBitmap plain_bitmap(const std::string& name, std::uint8_t color, int width = 64, int height = 64,
                                int frame = -1);

// Paged in, and decoded if need be.
Bytes pixels_of(bitmap_index index);
Bytes samples_of(int sound);

// A root of two points with one triangle for each texture, and an arm of one point at (10, 0, 0) that carries a gun.
datagen::ModelFile two_part_model(int textures);

// Calls the action with every truncation of the file, and with each byte from `first` on set to a few bad values.
void for_each_damaged(const Bytes& file, const std::function<void(const Bytes&)>& action, std::size_t first = 0);
