// Stands for a disk on which the game's thread must not wait: while a folder is watched, a read of a file in it, or a
// listing of it, made on the thread that began watching is noted. This test program's opendir stands in for the C
// library's, and its reads (see library_calls.h) call the function below.
#pragma once

#include <filesystem>

class WatchedFolder {
public:
    explicit WatchedFolder(const std::filesystem::path& folder);
    ~WatchedFolder();
    WatchedFolder(const WatchedFolder&) = delete;
    WatchedFolder& operator=(const WatchedFolder&) = delete;

    // Whether the watching thread has read or listed anything in the folder.
    bool touched_by_watcher() const;
};

// Called by each read of `file` in this test program.
void note_read_of_watched_folder(int file);
