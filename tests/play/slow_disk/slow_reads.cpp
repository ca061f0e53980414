// Loaded into the program by LD_PRELOAD, this makes each read of a file under $KELDRAN_SLOW_FOLDER take 200 ms longer,
// as on a slow, sleeping or network disk. Other files read as usual. With $KELDRAN_SLOW_READS_ON_MAIN set, each such
// read by the program's main thread, the game's own, adds a line to the file that it names.
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr std::chrono::milliseconds SLOWNESS{200};

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool is_slow(int file)
{
    static const char* const folder = std::getenv("KELDRAN_SLOW_FOLDER");
    if (!folder)
        return false;
    std::array<char, 4096> target{};
    const std::string fd_link = "/proc/self/fd/" + std::to_string(file);
    const ssize_t length = readlink(fd_link.c_str(), target.data(), target.size());
    return length > 0 && std::string_view(target.data(), static_cast<std::size_t>(length)).starts_with(folder);
}

void note_if_on_main_thread()
{
    static const char* const log = std::getenv("KELDRAN_SLOW_READS_ON_MAIN");
    if (!log || gettid() != getpid())
        return;
    if (std::FILE* file = std::fopen(log, "a")) {
        std::fputs("a slow read on the main thread\n", file);
        std::fclose(file);
    }
}

void wait_if_slow(int file)
{
    if (!is_slow(file))
        return;
    note_if_on_main_thread();
    std::this_thread::sleep_for(SLOWNESS);
}

} // namespace

extern "C" {

ssize_t read(int file, void* to, size_t count)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    wait_if_slow(file);
    return real(file, to, count);
}

ssize_t pread(int file, void* to, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    wait_if_slow(file);
    return real(file, to, count, offset);
}

ssize_t pread64(int file, void* to, size_t count, off64_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    wait_if_slow(file);
    return real(file, to, count, offset);
}

} // extern "C"
