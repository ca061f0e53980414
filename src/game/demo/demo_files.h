// Where demos are kept and what they are called.
#pragma once

#include "engine/util/files.h"

#include <array>

constexpr std::string_view DEMO_DIRECTORY = "demos/";
constexpr std::string_view DEMO_EXTENSION = ".dem";
constexpr std::string_view DEMO_BACKUP_EXTENSION = "ppc";

// Every recording is made under this name, and gets its own when it ends.
constexpr std::string_view TEMPORARY_DEMO = "demos/tmpdemo.dem";

inline std::string demo_path(std::string_view file_name)
{
    return std::string(DEMO_DIRECTORY).append(file_name);
}

// With their extensions.
inline string_array list_demos()
{
    return PHYSFSX_findFiles(DEMO_DIRECTORY, std::array{DEMO_EXTENSION});
}
