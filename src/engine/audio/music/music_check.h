// Looks at a music file before anything opens it. Opening a FIFO or a device would hold up the game, and a decoder
// handed a directory, an empty file or a file of another kind answers in words that mislead the player.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view NOT_FOUND = "not found";

// The file that a name beginning with "~" stands for, under the home directory.
std::optional<std::string> music_path_in_home(std::string_view name);

// A place that a music file's name may stand for: a name of the operating system, or one of the file tree, where
// archives are looked into too.
struct MusicPlace {
    std::string name;
    bool in_file_tree = false;
};

// In the order in which the players look: an ".hmp" song only in the file tree; other music first as a name of the
// operating system, then under the home directory, then in the file tree's real folders, where a link is followed,
// and last in the file tree itself.
std::vector<MusicPlace> music_places(std::string_view name);

// Why nothing can be read from that file of the operating system, in words for the player: NOT_FOUND among them.
std::optional<std::string_view> real_file_problem(const std::filesystem::path& path);

// Why the song or music file of that name cannot be played, in words for the player. Nothing when it may be tried,
// or when there is no such file, which whoever opens it reports.
std::optional<std::string> music_file_problem(std::string_view name);

// libsndfile's reason for refusing a file that the look above let through, by its error code, in words that do not
// mislead: it is there and a regular file, but libsndfile says otherwise of an MP3 in which it finds too few frames
// to be sure of it, and blames itself for a FLAC file cut short. Its own words for the codes that need none.
std::string refusal_in_words(int code, std::string_view library_words);

// Tells the player that the music of that name could not be loaded, and why.
void report_unplayable_music(std::string_view name, std::string_view reason);
