/*
 * Shows one directory at a time as a list box and hands the chosen path to the request's callback.
 * Opening a directory reads its entries and creates a list whose handler carries copies of the
 * request and the directory, so no state is shared between lists. Choosing a directory opens the
 * next list first, and only when that has worked does the old one close. A start path that cannot
 * be opened is shortened step by step, with the home directory as the last resort.
 */
#include "game/menus/file_browser.h"

#include "engine/os/home_directory.h"
#include "engine/platform/key.h"
#include "engine/util/game_config.h"
#include "game/ui/listbox.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Both indices rely on the order in which entries_of() puts its two extra entries in front.
constexpr int PARENT_ENTRY = 0;
// Holds only when directories can be chosen. Otherwise index 1 is an ordinary name.
constexpr int THIS_DIRECTORY_ENTRY = 1;

bool fits(const fs::path& path)
{
    return path.string().size() <= MusicPath::capacity();
}

bool is_directory(const fs::path& path)
{
    // With an error code the query does not throw. A path that cannot be examined counts as no
    // directory.
    std::error_code error;
    return fs::is_directory(path, error);
}

// The root is its own parent.
fs::path parent_of(const fs::path& directory)
{
    // A path that ends in a separator has no filename, and its first parent is only itself without
    // the separator. So "/home/user/" becomes "/home/user" and then "/home", just as "/home/user"
    // does.
    return (directory.has_filename() ? directory : directory.parent_path()).parent_path();
}

bool is_wanted(const FileRequest& request, const fs::path& path)
{
    const std::string name = path.filename().string();
    // Directories are wanted whatever their extension, or the player could not walk through them.
    // The leading "::" is needed because a plain call would also find the std::filesystem function
    // through its argument.
    return ::is_directory(path) || std::ranges::any_of(request.extensions, [&](std::string_view extension) {
               return d_stricmp(file_extension(name), extension) == 0;
           });
}

// Nothing when the directory cannot be read.
std::optional<string_array> entries_of(const FileRequest& request, const fs::path& directory)
{
    std::error_code error;
    fs::directory_iterator entry(directory, error);
    if (error)
        return std::nullopt;

    string_array names;
    // An error on the way makes the iterator equal to the end, so the loop stops and the names
    // found so far are kept.
    for (; entry != fs::directory_iterator(); entry.increment(error))
        if (is_wanted(request, entry->path()))
            names.push_back(entry->path().filename().string());
    // The sorting has to come before the two special entries go in, as they must stay at the
    // front.
    std::ranges::sort(names, string_array_sort_func);

    if (request.select_dir)
        names.insert(names.begin(), "<this directory>");
    // Inserted last, so ".." gets index 0 and pushes "<this directory>" to index 1.
    names.insert(names.begin(), "..");
    return names;
}

bool open_directory(const FileRequest& request, const fs::path& directory);

// Tells whether the list has done its job.
bool choose_entry(const FileRequest& request, const fs::path& directory, int index, std::string_view name)
{
    // At the root there is nowhere to go and the list stays. Elsewhere the full search is used, so
    // an unreadable parent leads on to the next one up.
    if (index == PARENT_ENTRY)
        return directory != directory.root_path() && select_file_recursive(request, parent_of(directory).string());

    const bool is_this_directory = request.select_dir && index == THIS_DIRECTORY_ENTRY;
    // Appending an empty name leaves the directory with a separator at its end: "/music" becomes
    // "/music/".
    const fs::path path = directory / (is_this_directory ? "" : name);
    if (!fits(path))
        return false;
    // The directory being shown must be excepted here, or choosing it would open it again instead
    // of reporting it.
    if (!is_this_directory && ::is_directory(path))
        return open_directory(request, path);
    request.when_selected(path.string());
    return true;
}

bool select_file_handler(const FileRequest& request, const fs::path& directory, listbox& list, const d_event& event)
{
    if (event.type == EVENT_NEWMENU_SELECTED) {
        const int index = listbox_get_citem(list);
        // The list closes when the handler returns false for a selection, hence the negation: a
        // choice that came to nothing keeps it open.
        return !choose_entry(request, directory, index, listbox_get_items(list)[index]);
    }
    // There are no drives to change between here: the root leads to them all.
    if (event_is_key(event, KEY_D | KEY_MOD_CTRL) && open_directory(request, directory.root_path()))
        return window_close(listbox_get_window(list));
    return false;
}

bool open_directory(const FileRequest& request, const fs::path& directory)
{
    std::optional<string_array> entries = fits(directory) ? entries_of(request, directory) : std::nullopt;
    if (!entries)
        return false;
    // The handler runs after this function has returned, so it captures the request and the
    // directory by value.
    newmenu_listbox1(request.title, std::move(*entries), true, PARENT_ENTRY, [=](listbox& list, const d_event& event) {
        return select_file_handler(request, directory, list, event);
    });
    return true;
}

// An absolute path is kept. A relative one that exists in the game's file tree becomes its real
// path, and one that does not is put beside the program.
fs::path absolute_path(std::string_view path)
{
    if (fs::path(path).is_absolute())
        return path;
    if (const std::optional<std::string> real = PHYSFSX_getRealPath(path); real && PHYSFSX_exists(path, false))
        return fs::absolute(*real);
    return fs::path(PHYSFS_getBaseDir()) / path;
}

bool open_deepest_directory(const FileRequest& request, fs::path path)
{
    // A path that names a file or a missing directory fails to open and gives way to its parent:
    // "/music/gone" leads to "/music". The test for the root ends the loop, since the root's
    // parent is the root again.
    for (; !open_directory(request, path); path = parent_of(path))
        if (path == path.root_path())
            return false;
    return true;
}

} // namespace

bool select_file_recursive(const FileRequest& request, std::string_view start_path)
{
    // The path is normalised first because parent_of() only strips the last part: from "/music/.."
    // it would step to "/music", which is further down.
    if (!start_path.empty() && open_deepest_directory(request, absolute_path(start_path).lexically_normal()))
        return true;
    return open_directory(request, os::home_directory());
}
