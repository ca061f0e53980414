// Reading and writing files of the PhysFS tree, whose names use "/" and are found in any letter case.
// Opening reports failure by an empty result and leaves the message to the caller.
#pragma once

#include "engine/util/byte_stream.h"
#include "engine/util/strutil.h"

#include <physfs.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FileCloser {
    void operator()(PHYSFS_File* file) const;
};
using File = std::unique_ptr<PHYSFS_File, FileCloser>;

// PhysFS's words for what last went wrong on this thread.
const char* last_file_error();

enum CaseFixResult { CASE_FOUND = 0, CASE_NO_FILE = -1, CASE_NO_DIRECTORY = -2 };

// Rewrites the name to the letter case under which it exists.
CaseFixResult PHYSFSEXT_locateCorrectCase(std::string& name);

bool PHYSFSX_exists(std::string_view name, bool fix_case = true);

// -1 when the file cannot be opened.
std::int64_t PHYSFSX_fsize(std::string_view name);

// The operating system's path of a name; in the write directory when the name does not exist yet.
std::optional<std::string> PHYSFSX_getRealPath(std::string_view name);

// Whether the operating system has a plain file at that path of its own, which need not be in the file tree.
bool is_real_file(const std::filesystem::path& path);

// False for a name of the file tree that leads to anything but a file of bytes (a folder, a FIFO, a device, or a link
// to one of them), which the log then names; opening such a thing could wait for good or never end. Every open for
// reading asks this first. True when nothing is there, which opening reports.
bool is_plain_file(const std::string& name);

// Refuses a target that exists.
bool PHYSFSX_rename(std::string_view from, std::string_view to);

// Only from the write directory. False when the file is not there, or stays.
bool delete_file(std::string_view name);

string_array list_directory(std::string_view directory);

// The entries that have one of the extensions (given with their dots); the second only those that lie in
// real_directory.
using Extensions = std::span<const std::string_view>;
string_array PHYSFSX_findFiles(std::string_view directory, Extensions extensions);
string_array PHYSFSX_findabsoluteFiles(std::string_view directory, std::string_view real_directory,
                                       Extensions extensions);

File PHYSFSX_openReadBuffered(std::string_view name);
// For a file of which only pieces are read: no buffer the size of the file is kept.
File open_read_unbuffered(std::string_view name);
File PHYSFSX_openWriteBuffered(std::string_view name);

// The usual way to read a format: take the file whole and go through it with a ByteReader.
std::optional<Bytes> read_whole_file(std::string_view name);

// False unless every byte was moved.
[[nodiscard]] bool read_bytes(const File& file, std::span<std::uint8_t> destination);
bool write_bytes(const File& file, ByteView bytes);

// A buffered write can still fail here, so whoever cares for the file closes it this way.
[[nodiscard]] bool close_file(File file);

// The way to write whatever a player would miss. The bytes go to a temporary file in the write directory, which takes
// the old file's place only once it is whole and on the disk. After a failure or a crash the old file is as it was.
[[nodiscard]] bool replace_file(std::string_view name, ByteView contents);

// Little-endian values from an open file. A short read is fatal.
std::uint8_t PHYSFSX_readByte(const File& file);
std::int16_t PHYSFSX_readShort(const File& file);
std::int32_t PHYSFSX_readInt(const File& file);
fix PHYSFSX_readFix(const File& file);
fixang PHYSFSX_readFixAng(const File& file);

// Writes at most 1023 characters.
[[gnu::format(printf, 2, 3)]] bool PHYSFSX_printf(const File& file, const char* format, ...);

// Reads a line ended by LF, CR or CR LF, or its first size - 1 characters. False when the file ends first, though what
// was read until then is in line. No line reader goes past the length that the file gives itself.
bool PHYSFSX_fgets(std::string& line, std::size_t size, const File& file);
