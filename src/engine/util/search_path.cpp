/*
 * Builds the PhysFS search path and changes it as archives come and go. Names inside the tree are
 * first turned into real paths on the disk, since mounting and unmounting take those. The order of
 * mounts decides which of two files with one name is found: a mount at the front hides what lies
 * behind it. HOG archives mounted through add_on_is_whole or mount_checked_archive are read whole
 * and checked beforehand. PHYSFSX_init must run first, as the rest works on the tree it sets up.
 */
#include "engine/util/search_path.h"

#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* DEMO_DIRECTORY = "demos/";

// The case is corrected in a copy of the name. A name that has no real path gives nullopt, which
// the two callers report as false.
std::optional<std::string> real_path_in_any_case(std::string_view name)
{
    std::string corrected(name);
    PHYSFSEXT_locateCorrectCase(corrected);
    return PHYSFSX_getRealPath(corrected);
}

// The operating-system paths of the add-on archives in a directory of the tree.
string_array add_on_archives(const std::string& directory)
{
    constexpr std::array<std::string_view, 1> ADD_ON_EXTENSIONS = {".qva"};
    string_array paths;
    for (const std::string& name : PHYSFSX_findFiles(directory, ADD_ON_EXTENSIONS)) {
        // Mounting opens it.
        if (!is_plain_file(directory + name))
            continue;
        if (const std::optional<std::string> path = PHYSFSX_getRealPath(directory + name))
            paths.push_back(*path);
    }
    return paths;
}

// An archive holds each entry whole, one after the other, up to its very end. PhysFS takes the lengths as they stand,
// so a damaged one would read past the end, or wrap round onto the entries before.
constexpr std::string_view HOG_SIGNATURE = "DHF";

// Walks the archive as signature, then a 13-byte name, a 32-bit length and that many bytes, over
// and over. With one entry of 10 bytes the whole is 3 + 13 + 4 + 10 = 30 bytes; a length of 11
// there would run past the end and fail. A signature with no entries passes.
bool entries_fit(ByteView archive)
{
    constexpr std::size_t NAME_SIZE = 13;
    ByteReader in(archive);
    if (text_of(in.bytes(HOG_SIGNATURE.size())) != HOG_SIGNATURE)
        return false;
    while (in.ok() && !in.at_end()) {
        in.bytes(NAME_SIZE);
        in.bytes(in.u32());
    }
    return in.ok();
}

std::optional<Bytes> read_real_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    Bytes bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
    // An empty file that opens gives empty bytes, which differs from nullopt, the answer for one
    // that does not open.
    if (!file.is_open() || file.bad())
        return std::nullopt;
    return bytes;
}

// An add-on archive may be of any kind that PhysFS reads, which checks the others itself. A damaged HOG archive is
// left out, and the log names it.
bool add_on_is_whole(const std::string& path)
{
    const std::optional<Bytes> archive = read_real_file(path);
    if (!archive) {
        con_printf(CON_URGENT, "The archive %s cannot be read.\n", path.c_str());
        return false;
    }
    // Only what carries the HOG signature is walked; other kinds go on to PHYSFS_mount, which may
    // still refuse them.
    if (text_of(*archive).starts_with(HOG_SIGNATURE) && !entries_fit(*archive)) {
        con_printf(CON_URGENT, "The archive %s is damaged: its files run past its end.\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

void PHYSFSX_init(std::span<const char* const> command_line)
{
    if (PHYSFS_init(command_line.empty() ? nullptr : command_line.front()) == 0)
        Error("can't start the file system: %s\n", last_file_error());
    PHYSFS_permitSymbolicLinks(1);

    const char* base = PHYSFS_getBaseDir();
    // The program's directory is mounted just while InitArgs runs, so that an options file there
    // can be found. It is taken off again and comes back below as the write directory, at the
    // front.
    PHYSFS_mount(base, nullptr, 1);
    InitArgs(command_line);
    PHYSFS_unmount(base);

    if (PHYSFS_setWriteDir(base) == 0)
        Error("can't set write dir: %s\n", last_file_error());
    PHYSFS_mount(PHYSFS_getWriteDir(), nullptr, 0);
    // Must follow InitArgs, which sets the "-hogdir" option, and the mount of the write directory,
    // in which "data" is looked up.
    mount_data_folders();
}

void mount_data_folders()
{
    // Both folders go to the end, so a file in the "-hogdir" folder wins over one of the same name
    // in "data".
    if (GameArg.hogdir)
        PHYSFS_mount(GameArg.hogdir->c_str(), nullptr, 1);
    PHYSFSX_addRelToSearchPath("data", true);
}

bool PHYSFSX_checkSupportedArchiveTypes()
{
    con_printf(CON_DEBUG, "PHYSFS: Checking supported archive types.\n");
    bool hog_supported = false;
    for (const PHYSFS_ArchiveInfo** type = PHYSFS_supportedArchiveTypes(); *type != nullptr; ++type) {
        con_printf(CON_DEBUG, "PHYSFS: Supported archive: [%s], which is [%s].\n", (*type)->extension,
                   (*type)->description);
        // The loop runs on after a match so that the log lists each type.
        hog_supported = hog_supported || d_stricmp((*type)->extension, "HOG") == 0;
    }
    if (!hog_supported)
        con_printf(CON_CRITICAL, "PHYSFS: HOG not supported. The game will not work without!\n");
    return hog_supported;
}

string_array search_path()
{
    string_array paths;
    // PhysFS takes a plain function pointer, so the lambda captures nothing and gets the list
    // through the void pointer. Each path is copied into a string of its own.
    PHYSFS_getSearchPathCallback(
        [](void* list, const char* path) { static_cast<string_array*>(list)->emplace_back(path); }, &paths);
    return paths;
}

void PHYSFSX_listSearchPathContent()
{
    con_printf(CON_DEBUG, "PHYSFS: Listing contents of Search Path.\n");
    for (const std::string& path : search_path())
        con_printf(CON_DEBUG, "PHYSFS: [%s] is in the Search Path.\n", path.c_str());
    for (const std::string& name : list_directory(""))
        con_printf(CON_DEBUG, "PHYSFS: * We've got [%s].\n", name.c_str());
    con_printf(CON_DEBUG, "\n");
}

void PHYSFSX_addArchiveContent()
{
    con_printf(CON_DEBUG, "PHYSFS: Adding archives to the game.\n");
    bool added = false;
    // Each archive goes to the front, so of two that hold the same file, the one mounted later
    // wins. The list is complete before the first mount, so mounting does not disturb the loop.
    for (const std::string& path : add_on_archives("")) {
        if (add_on_is_whole(path) && PHYSFS_mount(path.c_str(), nullptr, 0) != 0) {
            con_printf(CON_DEBUG, "PHYSFS: Added %s to Search Path\n", path.c_str());
            added = true;
        }
    }
    for (const std::string& path : add_on_archives(DEMO_DIRECTORY)) {
        // The mount point puts the archive's root under "demos/": an entry "a.dem" appears as
        // "demos/a.dem".
        if (add_on_is_whole(path) && PHYSFS_mount(path.c_str(), DEMO_DIRECTORY, 0) != 0) {
            con_printf(CON_DEBUG, "PHYSFS: Added %s to %s\n", path.c_str(), DEMO_DIRECTORY);
            added = true;
        }
    }
    if (added) {
        con_printf(CON_DEBUG, "Game content updated!\n");
        PHYSFSX_listSearchPathContent();
    }
}

void PHYSFSX_removeArchiveContent()
{
    // The archives are listed afresh, so this has to run while the directories that hold them are
    // still mounted. One that was left out as damaged is in the list too; unmounting it merely
    // fails.
    for (const char* directory : {"", DEMO_DIRECTORY})
        for (const std::string& path : add_on_archives(directory))
            PHYSFS_unmount(path.c_str());
}

bool PHYSFSX_addRelToSearchPath(std::string_view name, bool append)
{
    const std::optional<std::string> path = real_path_in_any_case(name);
    return path && PHYSFS_mount(path->c_str(), nullptr, append ? 1 : 0) != 0;
}

ArchiveMount mount_checked_archive(std::string_view name, std::string& path, bool append)
{
    std::string corrected(name);
    PHYSFSEXT_locateCorrectCase(corrected);
    const std::optional<std::string> found = PHYSFSX_getRealPath(corrected);
    if (!found)
        return ArchiveMount::missing;
    // One that is there but is not a file of bytes (a FIFO would hold the game in the open) is named in the log.
    if (!is_plain_file(corrected)) {
        // The path is set before the answer, so that the caller can name the file that was
        // refused. When the answer is missing because nothing was found, it keeps its old value.
        path = *found;
        return ArchiveMount::unreadable;
    }
    if (!is_real_file(*found))
        return ArchiveMount::missing;
    path = *found;
    const std::optional<Bytes> archive = read_real_file(path);
    if (!archive)
        return ArchiveMount::unreadable;
    // Stricter than for add-ons: an archive without the HOG signature counts as damaged here.
    if (!entries_fit(*archive))
        return ArchiveMount::damaged;
    // A refusal by PhysFS itself comes back as missing too, though the path is set by then.
    return PHYSFS_mount(path.c_str(), nullptr, append ? 1 : 0) != 0 ? ArchiveMount::mounted : ArchiveMount::missing;
}

bool PHYSFSX_removeRelFromSearchPath(std::string_view name)
{
    const std::optional<std::string> path = real_path_in_any_case(name);
    return path && PHYSFS_unmount(path->c_str()) != 0;
}

bool PHYSFSX_isNewPath(std::string_view path)
{
    const string_array paths = search_path();
    // Compares byte for byte, letter case included, so the path must be spelled as it was when
    // mounted.
    return std::ranges::find(paths, path) == paths.end();
}
