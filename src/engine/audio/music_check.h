// Looks at a music file before anything opens it. Opening a FIFO or a device would hold up the game, and a decoder
// handed a directory, an empty file or a file of another kind answers in words that mislead the player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file that a name beginning with "~" stands for, under the home directory.
std::optional<std::string> music_path_in_home(std::string_view name);

// Why the song or music file of that name cannot be played, in words for the player. Nothing when it may be tried,
// or when there is no such file, which whoever opens it reports.
std::optional<std::string> music_file_problem(std::string_view name);

// A decoder's reason for refusing a file that the look above let through, in words that do not mislead: it is there
// and a regular file, but libsndfile says otherwise of an MP3 in which it finds too few frames to be sure of it.
std::string refusal_in_words(std::string_view reason);

// Tells the player that the music of that name could not be loaded, and why.
void report_unplayable_music(std::string_view name, std::string_view reason);
