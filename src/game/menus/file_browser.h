// Lets the player pick a file or a directory anywhere on the machine. Each directory is a list box of its own, which
// takes the place of the one before.
#pragma once

#include "engine/util/files.h"

#include <functional>
#include <string>
#include <string_view>

struct FileRequest {
    std::string title;
    Extensions extensions;   // must outlive the browser
    bool select_dir = false; // the directory that is shown can be chosen too

    // Gets the operating system's path, which fits a MusicPath. A directory's ends with its separator.
    std::function<void(std::string_view path)> when_selected;
};

// Does not block. It opens on the deepest directory of the path that can be read, and without a path in the home
// directory. A relative path is a name in the game's file tree, or else lies beside the program.
bool select_file_recursive(const FileRequest& request, std::string_view start_path);
