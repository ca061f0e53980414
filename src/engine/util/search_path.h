// Which directories and archives make up the file tree. In order: add-on archives, the write directory (which is the
// program's own), the "-hogdir" directory and "data". Start-up adds the main archive, and missions add theirs.
#pragma once

#include "engine/util/strutil.h"

#include <span>
#include <string_view>

// Starts PhysFS and reads the options, which may lie in a file beside the program.
void PHYSFSX_init(std::span<const char* const> command_line);

// Adds the folder that "-hogdir" names and "data" at the end of the search path, as start-up does.
void mount_data_folders();

// Whether PhysFS can mount HOG archives.
bool PHYSFSX_checkSupportedArchiveTypes();

string_array search_path();
void PHYSFSX_listSearchPathContent();

// The ".qva" archives of the root and of "demos/".
void PHYSFSX_addArchiveContent();
void PHYSFSX_removeArchiveContent();

// These take the name that the directory or archive has inside the tree.
bool PHYSFSX_addRelToSearchPath(std::string_view name, bool append);
bool PHYSFSX_removeRelFromSearchPath(std::string_view name);

// Adds a HOG archive at the end of the search path, or at its front, once it is seen to hold each of its entries
// whole, none running past its end. The name is the one in the tree; `path` gets the archive's own path on the disk
// when there is one.
enum class ArchiveMount { mounted, missing, unreadable, damaged };
ArchiveMount mount_checked_archive(std::string_view name, std::string& path, bool append);

// Whether the operating-system path is not yet mounted.
bool PHYSFSX_isNewPath(std::string_view path);
