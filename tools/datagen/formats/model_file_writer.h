// Writes QOF model files, which the text table definitions name.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"

#include <optional>
#include <string>
#include <vector>

namespace datagen {

struct ModelFileGun {
    int submodel = 0;
    vms_vector point;
    vms_vector direction;
};

struct ModelFile {
    polymodel model; // its flat colours as 5:5:5; the boxes and the texture fields are not stored
    std::vector<ModelFileGun> guns;
    std::optional<ModelPoses> poses;
    std::vector<std::string> texture_names;
    int version = 8; // 6 has no gun directions
};

Bytes write_model_file(const ModelFile& file);

} // namespace datagen
