// Private folders for tests, removed afterwards, so that no test touches a player's files.
#pragma once

#include "engine/util/byte_stream.h"

#include <filesystem>
#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // These go straight to the operating system. Writing makes the directories on the way.
    void write(std::string_view name, ByteView contents) const;
    void write(std::string_view name, std::string_view text) const { write(name, bytes_of(text)); }
    Bytes read(std::string_view name) const; // empty for a missing file
    std::string read_text(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    std::filesystem::path path_;
};

// Runs PhysFS with a private folder as its write directory and whole search path.
class TempFileTree : public TempFolder {
public:
    TempFileTree();
    ~TempFileTree();
};

// While it lives, no file of this process can grow beyond the given size.
class FullDisk {
public:
    explicit FullDisk(std::size_t largest_file);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    std::size_t old_limit_ = 0;
};
