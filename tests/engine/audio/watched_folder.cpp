/*
 * Notes whether one thread reads or lists anything under one folder. The constructor records the
 * folder and the calling thread, then the read hook and the replacement opendir compare each
 * access with them and set a flag that lasts until the next watch begins. This state is global, so
 * a second watch replaces the first.
 */
#include "engine/audio/watched_folder.h"

#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <string>
#include <thread>

namespace {

std::atomic<bool> watching = false;
std::string watched;     // set before `watching`
std::thread::id watcher; // likewise
std::atomic<bool> touched = false;

bool watcher_touches(std::string_view path)
{
    return watching && std::this_thread::get_id() == watcher && path.starts_with(watched);
}

template <typename Function>
Function next(const char* name)
{
    // RTLD_NEXT looks past this program's own definition; a plain lookup could find the opendir
    // below and recurse.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

void note_read_of_watched_folder(int file)
{
    if (!watching || std::this_thread::get_id() != watcher)
        return;
    std::array<char, 4096> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(file);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length > 0 && watcher_touches(std::string_view(target.data(), static_cast<std::size_t>(length))))
        touched = true;
}

WatchedFolder::WatchedFolder(const std::filesystem::path& folder)
{
    // Links in /proc/self/fd hold resolved paths, so the prefix must be resolved too.
    watched = std::filesystem::canonical(folder).string();
    watcher = std::this_thread::get_id();
    touched = false;
    // Set last, so a thread that sees it set also sees the folder and the thread above.
    watching = true;
}

WatchedFolder::~WatchedFolder()
{
    watching = false;
}

bool WatchedFolder::touched_by_watcher() const
{
    return touched;
}

extern "C" {

DIR* opendir(const char* name)
{
    static const auto real = next<DIR* (*)(const char*)>("opendir");
    std::error_code error;
    if (watching && std::this_thread::get_id() == watcher &&
        watcher_touches(std::filesystem::weakly_canonical(name, error).string()))
        touched = true;
    return real(name);
}

} // extern "C"
