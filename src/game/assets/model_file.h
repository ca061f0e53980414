// Reads polygon models from QOF files, which only the text table definitions name. A faulty file is fatal.
#pragma once

#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/robot_info.h"

#include <string_view>

// Appends the model to Polygon_models and returns its number. A robot, if given, gets the file's guns and poses.
int load_polygon_model(std::string_view filename, int n_textures, int first_texture, robot_info* robot);

// The guns of a reactor's model, all of which must sit on its root.
reactor read_model_guns(std::string_view filename);
