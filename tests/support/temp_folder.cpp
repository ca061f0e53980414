/*
 * Makes a uniquely named folder for each object and removes it with the object; on top of that it
 * can run PhysFS there, or cap file sizes so that writes fail as on a full disk.
 */
#include "support/temp_folder.h"

#include "engine/util/log.h"

#include <physfs.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

std::size_t set_file_size_limit(std::size_t size)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const std::size_t old = limit.rlim_cur;
    // Only the soft limit changes. The hard limit stays as read, so the old value can be set again
    // without privileges.
    limit.rlim_cur = size;
    setrlimit(RLIMIT_FSIZE, &limit);
    return old;
}

} // namespace

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X's in place, so it needs a writable string.
    std::string pattern = fs::temp_directory_path() / "keldran-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::write(std::string_view name, ByteView contents) const
{
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text_of(contents);
}

Bytes TempFolder::read(std::string_view name) const
{
    std::ifstream file(path_ / name, std::ios::binary);
    // A file that did not open yields no characters, hence empty bytes.
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string TempFolder::read_text(std::string_view name) const
{
    return std::string(text_of(read(name)));
}

bool TempFolder::has(std::string_view name) const
{
    return fs::exists(path_ / name);
}

TempFileTree::TempFileTree()
{
    if (PHYSFS_init(nullptr) == 0 || PHYSFS_setWriteDir(path().c_str()) == 0 ||
        PHYSFS_mount(path().c_str(), nullptr, 0) == 0)
        throw std::runtime_error("cannot start PhysFS in a temporary folder");
    PHYSFS_permitSymbolicLinks(1);
}

TempFileTree::~TempFileTree()
{
    con_close();
    PHYSFS_deinit();
}

FullDisk::FullDisk(std::size_t largest_file) : old_limit_(set_file_size_limit(largest_file))
{
    // By default this signal kills the process; ignored, it lets the write fail with an error
    // instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

FullDisk::~FullDisk()
{
    set_file_size_limit(old_limit_);
}
