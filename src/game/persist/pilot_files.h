// Where a pilot's files lie: they are named after the callsign, in "Players/" when the player asks for that.
#pragma once

#include "engine/util/files.h"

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

// replace_file(), but it makes the directory, keeps the letter case of a file that exists, and logs a failure.
[[nodiscard]] bool write_pilot_file(std::string name, ByteView contents);

// The next line of the options or the statistics. What follows its 49th character is read as another line.
std::string read_pilot_line(const File& file);
