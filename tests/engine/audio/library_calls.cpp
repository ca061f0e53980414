/*
 * Defines the C library's reading, seeking and allocating functions in the test program itself, so
 * that calls bind here, are counted for the calling thread and then go on to the real function
 * found through dlsym. Reads by descriptor also pass a gate, which a HeldReads closes for one
 * folder; flag, folder and count of waiters are shared between threads. Where
 * KELDRAN_SANITIZED_MEMORY is defined, allocations are counted by a sanitizer hook instead of by
 * replacements.
 */
#include "engine/audio/library_calls.h"

#include "engine/audio/watched_folder.h"
#include "sanitizer_hooks.h"

#include <dlfcn.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

thread_local std::uint64_t reads = 0;
thread_local std::uint64_t memory_requests = 0;

// The C library's own function of that name.
template <typename Function>
Function next(const char* name)
{
    // RTLD_NEXT searches past this program's own definitions; an ordinary lookup could find the
    // replacement, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Atomic because wait_if_held tests it before taking hold_mutex, which spares reads the lock while
// nothing is held.
std::atomic<bool> holding = false;
std::mutex hold_mutex;
std::condition_variable hold_ended;
std::string held_folder;
int waiting_reads = 0; // under hold_mutex

void wait_if_held(int file)
{
    if (!holding)
        return;
    // The link names the open file: descriptor 7 may lead to /tmp/t/asleep/a.flac, which starts
    // with the held folder /tmp/t/asleep. readlink adds no closing zero, so length bounds the
    // text, and a failure gives -1 and no wait.
    std::array<char, 4096> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(file);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    std::unique_lock lock(hold_mutex);
    if (length > 0 && std::string_view(target.data(), static_cast<std::size_t>(length)).starts_with(held_folder)) {
        ++waiting_reads;
        // Waiting releases the mutex, so the count can be read and the hold ended meanwhile. If
        // the hold ended before the lock was taken, the condition is already true and this returns
        // at once.
        hold_ended.wait(lock, [] { return !holding; });
        --waiting_reads;
    }
}

} // namespace

HeldReads::HeldReads(const std::filesystem::path& folder)
{
    const std::scoped_lock lock(hold_mutex);
    // The links under /proc hold resolved paths, so the folder must be resolved too. canonical
    // throws if the folder does not exist, and then nothing is held.
    held_folder = std::filesystem::canonical(folder).string();
    holding = true;
}

HeldReads::~HeldReads()
{
    {
        // Cleared under the mutex, so that no reader can test the flag, miss the notification and
        // then sleep on.
        const std::scoped_lock lock(hold_mutex);
        holding = false;
    }
    hold_ended.notify_all();
}

int waiting_read_count()
{
    const std::scoped_lock lock(hold_mutex);
    return waiting_reads;
}

std::uint64_t file_read_count()
{
    return reads;
}

std::uint64_t memory_request_count()
{
    return memory_requests;
}

extern "C" {

ssize_t read(int file, void* to, size_t count)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    ++reads;
    wait_if_held(file);
    note_read_of_watched_folder(file);
    return real(file, to, count);
}

ssize_t pread(int file, void* to, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    ++reads;
    wait_if_held(file);
    note_read_of_watched_folder(file);
    return real(file, to, count, offset);
}

ssize_t pread64(int file, void* to, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    ++reads;
    wait_if_held(file);
    note_read_of_watched_folder(file);
    return real(file, to, count, offset);
}

ssize_t readv(int file, const iovec* to, int count)
{
    static const auto real = next<ssize_t (*)(int, const iovec*, int)>("readv");
    ++reads;
    wait_if_held(file);
    note_read_of_watched_folder(file);
    return real(file, to, count);
}

size_t fread(void* to, size_t size, size_t count, FILE* file)
{
    static const auto real = next<size_t (*)(void*, size_t, size_t, FILE*)>("fread");
    ++reads;
    note_read_of_watched_folder(fileno(file));
    return real(to, size, count, file);
}

// A seek counts as a read, but does not wait on a held folder.
off_t lseek(int file, off_t offset, int whence) noexcept
{
    static const auto real = next<off_t (*)(int, off_t, int)>("lseek");
    ++reads;
    return real(file, offset, whence);
}

off64_t lseek64(int file, off64_t offset, int whence) noexcept
{
    static const auto real = next<off64_t (*)(int, off64_t, int)>("lseek64");
    ++reads;
    return real(file, offset, whence);
}

} // extern "C"

#ifdef KELDRAN_SANITIZED_MEMORY

namespace {

// The variable exists so that its initialiser installs the hook at program start.
const int counting = __sanitizer_install_malloc_and_free_hooks(
    [](const volatile void* /*block*/, std::size_t /*size*/) { ++memory_requests; }, nullptr);

} // namespace

#else

namespace {

using Malloc = void* (*)(size_t);
using Calloc = void* (*)(size_t, size_t);
using Realloc = void* (*)(void*, size_t);

std::atomic<Malloc> real_malloc = nullptr;
std::atomic<Calloc> real_calloc = nullptr;
std::atomic<Realloc> real_realloc = nullptr;

// Finding the library's functions may itself ask for a little memory, which is never given back.
thread_local bool finding = false;
constexpr std::size_t EARLY_MEMORY_BYTES = 16384;
alignas(std::max_align_t) char early_memory[EARLY_MEMORY_BYTES];
std::atomic<std::size_t> early_used = 0;

// Hands out pieces of early_memory, each rounded up to keep the next aligned: with an alignment of
// 16, 20 bytes take 32. fetch_add gives threads separate ranges.
void* early(size_t size)
{
    const std::size_t rounded =
        (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    const std::size_t at = early_used.fetch_add(rounded);
    return at + rounded <= sizeof early_memory ? early_memory + at : nullptr;
}

// Null tells the caller that this thread is already inside the lookup, so a nested malloc takes
// early memory instead of recursing. Two threads may both search, and store the same result.
template <typename Function>
Function find(std::atomic<Function>& real, const char* name)
{
    Function function = real.load();
    if (function || finding)
        return function;
    finding = true;
    function = next<Function>(name);
    finding = false;
    real.store(function);
    return function;
}

} // namespace

extern "C" {

void* malloc(size_t size) noexcept
{
    ++memory_requests;
    const Malloc real = find(real_malloc, "malloc");
    return real ? real(size) : early(size);
}

void* calloc(size_t count, size_t size) noexcept
{
    ++memory_requests;
    const Calloc real = find(real_calloc, "calloc");
    return real ? real(count, size) : early(count * size); // the early memory is zero
}

void* realloc(void* block, size_t size) noexcept
{
    ++memory_requests;
    const Realloc real = find(real_realloc, "realloc");
    return real ? real(block, size) : nullptr;
}

} // extern "C"

#endif
