/*
 * Reads and writes files of the PhysFS tree, whole, in pieces or by line, and turns to the
 * operating system's own paths where a file has to be moved. A name to be read is first corrected
 * to the letter case it has in the tree, then checked to be a plain file, and only then opened; a
 * name to be written is taken as given. Open files are handles that close themselves, but that
 * drops the outcome, so a writer who needs it calls close_file(). Failed opens and moves leave
 * their cause with PhysFS, where last_file_error() picks it up.
 */
#include "engine/util/files.h"

#include "engine/util/error.h"
#include "engine/util/fixed_string.h"
#include "engine/util/log.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

constexpr std::size_t MAX_REAL_PATH_LENGTH = 257;
constexpr PHYSFS_uint64 WRITE_BUFFER_SIZE = 1 << 20;

// Corrects the last element of the name's first `length` characters; the elements before it are right already.
bool correct_element(std::string& name, std::size_t length)
{
    const std::string path = name.substr(0, length);
    if (PHYSFS_exists(path.c_str()) != 0)
        return true;

    // Without a slash rfind() gives npos, and npos + 1 wraps to 0, so the root of the tree is
    // listed.
    const std::size_t start = path.rfind('/') + 1;
    for (const std::string& entry : list_directory(path.substr(0, start))) {
        if (d_stricmp(entry, std::string_view(path).substr(start)) == 0) {
            // Takes out as many characters as it puts in, so the slash positions that the caller
            // is walking along stay valid.
            name.replace(start, entry.size(), entry);
            return true;
        }
    }
    return false;
}

std::string with_correct_case(std::string_view name)
{
    std::string corrected(name);
    // The result is dropped on purpose: elements before a missing one are corrected, the rest
    // stays as given, and the caller's own PhysFS call finds out that nothing is there.
    PHYSFSEXT_locateCorrectCase(corrected);
    return corrected;
}

std::string join_real_path(std::string path, std::string_view name)
{
    const std::string_view separator = PHYSFS_getDirSeparator();
    if (!path.ends_with(separator))
        path += separator;
    // The separator is in place already, so a leading slash would double it. With "\" as the
    // separator, "C:\g" and "/a/b" become "C:\g\a\b".
    if (name.starts_with('/'))
        name.remove_prefix(1);
    for (const char& c : name)
        path += c == '/' ? separator : std::string_view(&c, 1);
    return path;
}

// An existing target is replaced, which replace_file() relies on and PHYSFSX_rename() rules out
// beforehand. The system's error becomes a PhysFS one, so that last_file_error() has something to
// report.
bool move_real_file(const std::string& from, const std::string& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        PHYSFS_setErrorCode(PHYSFS_ERR_IO);
    return !error;
}

// The caller's message names the file; this says where it came from, which for an archive is the file to replace.
void note_unreadable(std::string_view name)
{
    const std::string corrected = with_correct_case(name);
    const char* source = PHYSFS_getRealDir(corrected.c_str());
    con_printf(CON_URGENT, "Cannot read %s from %s: %s\n", corrected.c_str(), source ? source : "the file tree",
               last_file_error());
}

// An archive's link leads to another of its entries. In a folder the system follows it, wherever it leads.
bool link_leads_to_plain_file(const std::string& name)
{
    const char* home = PHYSFS_getRealDir(name.c_str());
    std::error_code ignored;
    return home == nullptr || !std::filesystem::is_directory(home, ignored) || is_real_file(join_real_path(home, name));
}

void set_largest_buffer(const File& file, PHYSFS_uint64 size)
{
    // A size that is refused is halved and tried again, if need be down to 0, which means no
    // buffer at all.
    while (PHYSFS_setBuffer(file.get(), size) == 0 && size > 0)
        size /= 2;
}

// The return type of the chosen ByteReader method sets Integer, and with it the number of bytes
// taken from the file, so the two cannot disagree.
template <typename Integer>
Integer read_or_die(const File& file, Integer (ByteReader::*field)(), const char* message)
{
    std::array<std::uint8_t, sizeof(Integer)> bytes{};
    if (!read_bytes(file, bytes))
        Error("%s", message);
    ByteReader reader(bytes);
    return (reader.*field)();
}

// Never past the length that the file gives itself, which is 0 for a device that would never end.
std::optional<char> read_char(const File& file)
{
    char c = 0;
    if (PHYSFS_eof(file.get()) != 0)
        return std::nullopt;
    return PHYSFS_readBytes(file.get(), &c, 1) == 1 ? std::optional(c) : std::nullopt;
}

void skip_line_feed(const File& file)
{
    // One character is read ahead and, if it is no line feed, the position moves back over it. At
    // the end of the file nothing was read, so nothing is undone.
    if (const std::optional<char> next = read_char(file); next && next != '\n')
        PHYSFS_seek(file.get(), PHYSFS_tell(file.get()) - 1);
}

} // namespace

void FileCloser::operator()(PHYSFS_File* file) const
{
    // A file that outlives PhysFS was closed with it.
    if (PHYSFS_isInit() != 0)
        PHYSFS_close(file);
}

const char* last_file_error()
{
    // PhysFS forgets the code once it has been asked for, so a second call in a row no longer
    // knows the cause.
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

CaseFixResult PHYSFSEXT_locateCorrectCase(std::string& name)
{
    const std::size_t start = name.find_first_not_of('/');
    // An empty name, or one of slashes only, is the root and needs no correction.
    if (start == std::string::npos)
        return CASE_FOUND;
    // From left to right, because each element is looked up in a directory whose own name must be
    // right by then. For "DATA/Maps/a.txt" the prefixes "DATA" and "DATA/Maps" come first and the
    // whole name last.
    for (std::size_t slash = name.find('/', start); slash != std::string::npos; slash = name.find('/', slash + 1))
        if (!correct_element(name, slash))
            return CASE_NO_DIRECTORY;
    return correct_element(name, name.size()) ? CASE_FOUND : CASE_NO_FILE;
}

bool PHYSFSX_exists(std::string_view name, bool fix_case)
{
    return PHYSFS_exists((fix_case ? with_correct_case(name) : std::string(name)).c_str()) != 0;
}

std::int64_t PHYSFSX_fsize(std::string_view name)
{
    const File file = open_read_unbuffered(name);
    // PhysFS also answers -1 when it cannot tell the length, so an opened file can give that
    // result too.
    return file ? PHYSFS_fileLength(file.get()) : -1;
}

std::optional<std::string> PHYSFSX_getRealPath(std::string_view name)
{
    // The name is looked up without correcting its case. For a file inside an archive the
    // directory is the archive itself, and the joined path is then not one that the system can
    // open.
    const char* directory = PHYSFS_getRealDir(std::string(name).c_str());
    if (directory == nullptr)
        directory = PHYSFS_getWriteDir();
    if (directory == nullptr)
        return std::nullopt;

    std::string path = join_real_path(directory, name);
    if (path.size() > MAX_REAL_PATH_LENGTH)
        return std::nullopt;
    return path;
}

bool PHYSFSX_rename(std::string_view from, std::string_view to)
{
    const std::optional<std::string> source = PHYSFSX_getRealPath(from);
    const std::optional<std::string> target = PHYSFSX_getRealPath(to);
    std::error_code error;
    // Both paths are tested before they are dereferenced. An error while looking for the target
    // counts as "not there", and the move itself then decides.
    return source && target && !std::filesystem::exists(*target, error) && move_real_file(*source, *target);
}

bool is_real_file(const std::filesystem::path& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool is_plain_file(const std::string& name)
{
    PHYSFS_Stat about;
    if (PHYSFS_stat(name.c_str(), &about) == 0)
        return true; // nothing there: opening says so
    const bool plain = about.filetype == PHYSFS_FILETYPE_SYMLINK ? link_leads_to_plain_file(name)
                                                                 : about.filetype == PHYSFS_FILETYPE_REGULAR;
    if (!plain)
        con_printf(CON_URGENT, "Cannot read %s: not a regular file\n", name.c_str());
    return plain;
}

bool delete_file(std::string_view name)
{
    return PHYSFS_delete(with_correct_case(name).c_str()) != 0;
}

string_array list_directory(std::string_view directory)
{
    // PhysFS allocates the list and ends it with a null pointer. The unique_ptr returns it through
    // PHYSFS_freeList even if copying a name throws; a null list simply yields no names.
    const std::unique_ptr<char*, decltype(&PHYSFS_freeList)> list(PHYSFS_enumerateFiles(std::string(directory).c_str()),
                                                                  PHYSFS_freeList);
    string_array names;
    for (char** entry = list.get(); entry != nullptr && *entry != nullptr; ++entry)
        names.emplace_back(*entry);
    return names;
}

string_array PHYSFSX_findFiles(std::string_view directory, Extensions extensions)
{
    string_array names = list_directory(directory);
    std::erase_if(names, [&](const std::string& name) {
        // With no extensions given, none_of holds for every name and the result is empty.
        return std::ranges::none_of(
            extensions, [&](std::string_view extension) { return d_stricmp(file_extension(name), extension) == 0; });
    });
    return names;
}

string_array PHYSFSX_findabsoluteFiles(std::string_view directory, std::string_view real_directory,
                                       Extensions extensions)
{
    string_array names = PHYSFSX_findFiles(directory, extensions);
    std::erase_if(names, [&](const std::string& name) {
        const char* home = PHYSFS_getRealDir(name.c_str());
        // Compared as text, so real_directory must be spelled just as it is on the search path.
        return home == nullptr || home != real_directory;
    });
    return names;
}

File open_read_unbuffered(std::string_view name)
{
    // Data files mark a name with this byte to say "from the main archive", which is on the search path anyway.
    if (name.starts_with('\1'))
        name.remove_prefix(1);
    const std::string path = with_correct_case(name);

    if (!is_plain_file(path)) {
        // Nothing was opened, so PhysFS has no cause of its own to give for this refusal.
        PHYSFS_setErrorCode(PHYSFS_ERR_NOT_A_FILE);
        return nullptr;
    }
    return File(PHYSFS_openRead(path.c_str()));
}

File PHYSFSX_openReadBuffered(std::string_view name)
{
    File file = open_read_unbuffered(name);
    // An unknown length is -1, which would turn into an enormous unsigned size; max() makes it 0.
    if (file)
        set_largest_buffer(file, std::max<PHYSFS_sint64>(PHYSFS_fileLength(file.get()), 0));
    return file;
}

File PHYSFSX_openWriteBuffered(std::string_view name)
{
    File file(PHYSFS_openWrite(std::string(name).c_str()));
    if (file)
        set_largest_buffer(file, WRITE_BUFFER_SIZE);
    return file;
}

std::optional<Bytes> read_whole_file(std::string_view name)
{
    const File file = open_read_unbuffered(name);
    if (!file)
        return std::nullopt;

    // In steps, because an archive can claim any length for a file that it does not hold.
    constexpr PHYSFS_sint64 STEP = 1 << 22;
    Bytes contents;
    // 10 MiB are read as 4, 4 and 2 MiB, so memory grows by one step at most beyond the data that
    // has really arrived. A length of 0 or -1 skips the loop and gives empty contents, not
    // nullopt.
    for (PHYSFS_sint64 left = PHYSFS_fileLength(file.get()); left > 0; left -= STEP) {
        const auto count = static_cast<std::size_t>(std::min(left, STEP));
        contents.resize(contents.size() + count);
        if (!read_bytes(file, std::span(contents).last(count))) {
            note_unreadable(name);
            return std::nullopt;
        }
    }
    return contents;
}

bool read_bytes(const File& file, std::span<std::uint8_t> destination)
{
    // A failed read gives -1, which no size equals. An empty destination counts as success.
    return PHYSFS_readBytes(file.get(), destination.data(), destination.size()) == std::ssize(destination);
}

bool write_bytes(const File& file, ByteView bytes)
{
    // The system may take only a part at a time.
    while (!bytes.empty()) {
        const PHYSFS_sint64 written = PHYSFS_writeBytes(file.get(), bytes.data(), bytes.size());
        // Stopping at 0 as well keeps a write that makes no progress from looping for ever.
        if (written <= 0)
            return false;
        bytes = bytes.subspan(written);
    }
    return true;
}

bool close_file(File file)
{
    // PhysFS takes a short write of its buffer for success, so the length has the last word.
    const PHYSFS_sint64 written = PHYSFS_tell(file.get());
    // The position also counts bytes that were still in the buffer, so a file that is shorter
    // after the flush has lost some of them.
    const bool whole = PHYSFS_flush(file.get()) != 0 && PHYSFS_fileLength(file.get()) >= written;
    // The close stands first so that it runs even when the flush failed, and release() keeps the
    // deleter from closing the file a second time.
    return PHYSFS_close(file.release()) != 0 && whole;
}

bool replace_file(std::string_view name, ByteView contents)
{
    const std::string temporary = std::string(name) + ".tmp";
    File file(PHYSFS_openWrite(temporary.c_str()));
    if (!file)
        return false;

    // Closing a PhysFS file also syncs it to the disk.
    const bool written = write_bytes(file, contents);
    // Done even when writing failed, and before the line that may skip it: the handle has to be
    // closed before the temporary file is moved or deleted.
    const bool closed = close_file(std::move(file));
    const char* directory = PHYSFS_getWriteDir();
    if (written && closed && move_real_file(join_real_path(directory, temporary), join_real_path(directory, name)))
        return true;

    // Fetched before the deletion, which can set a code of its own.
    const PHYSFS_ErrorCode cause = PHYSFS_getLastErrorCode();
    PHYSFS_delete(temporary.c_str());
    // A write that fell short without an I/O error is reported as lack of space. If all bytes were
    // written, closing or moving went wrong, and that is reported as an I/O error.
    PHYSFS_setErrorCode(written || cause == PHYSFS_ERR_IO ? PHYSFS_ERR_IO : PHYSFS_ERR_NO_SPACE);
    return false;
}

std::uint8_t PHYSFSX_readByte(const File& file)
{
    return read_or_die(file, &ByteReader::u8, "Error reading byte in PHYSFSX_readByte()");
}

std::int16_t PHYSFSX_readShort(const File& file)
{
    return read_or_die(file, &ByteReader::i16, "Error reading short in PHYSFSX_readShort()");
}

std::int32_t PHYSFSX_readInt(const File& file)
{
    return read_or_die(file, &ByteReader::i32, "Error reading int in PHYSFSX_readInt()");
}

fix PHYSFSX_readFix(const File& file)
{
    return read_or_die(file, &ByteReader::i32, "Error reading fix in PHYSFSX_readFix()");
}

fixang PHYSFSX_readFixAng(const File& file)
{
    return read_or_die(file, &ByteReader::i16, "Error reading fixang in PHYSFSX_readFixAng()");
}

bool PHYSFSX_printf(const File& file, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // A longer text is cut without notice; the result tells only whether the writing succeeded.
    const auto text = FixedString<1023>::vformat(format, arguments);
    va_end(arguments);
    return write_bytes(file, bytes_of(text));
}

bool PHYSFSX_fgets(std::string& line, std::size_t size, const File& file)
{
    line.clear();
    // As with C's fgets, size leaves room for a terminator: 80 takes up to 79 characters, and the
    // rest of a longer line comes with the next call. From "ab", CR, LF, "cd" the first call gives
    // "ab" and true, the second "cd" and false, so a caller must look at line before it stops on
    // false.
    while (line.size() + 1 < size) {
        const std::optional<char> c = read_char(file);
        if (!c)
            return false;
        if (*c == '\r')
            skip_line_feed(file);
        if (*c == '\r' || *c == '\n')
            break;
        line.push_back(*c);
    }
    return true;
}
