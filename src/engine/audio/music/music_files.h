// The kinds of music file that can be played, told by their extensions in any letter case.
#pragma once

#include "engine/util/strutil.h"

#include <algorithm>
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 5> jukebox_exts{".hmp", ".mid", ".ogg", ".flac", ".mp3"};

inline bool has_extension(std::string_view name, std::string_view extension)
{
    return d_stricmp(file_extension(name), extension) == 0;
}

inline bool is_hmp_file(std::string_view name)
{
    return has_extension(name, ".hmp");
}

inline bool is_music_file(std::string_view name)
{
    return std::ranges::any_of(jukebox_exts, [name](std::string_view known) { return has_extension(name, known); });
}
