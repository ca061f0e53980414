// Where a pilot's files lie: they are named after the callsign, in "Players/" when the player asks for that.
#pragma once

#include "engine/util/byte_stream.h"

#include <string>
#include <string_view>

constexpr std::string_view PROFILE_EXTENSION = ".plr";
constexpr std::string_view OPTIONS_EXTENSION = ".plx";
constexpr std::string_view STATISTICS_EXTENSION = ".eff";
constexpr std::string_view NETGAME_PROFILE_EXTENSION = ".ngp";

// "Players/" or empty.
std::string_view pilot_directory();

std::string pilot_file_name(std::string_view callsign, std::string_view extension);
// For the local player.
std::string pilot_file_name(std::string_view extension);

// replace_file(), which first makes the directory and keeps the letter case of a file that exists.
[[nodiscard]] bool write_pilot_file(std::string name, ByteView contents);
