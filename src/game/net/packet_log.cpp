#include "game/net/packet_log.h"

#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using LogClock = std::chrono::steady_clock;
using LogText = FixedString<199>;

// What may wait for the disk, twice: the frame fills one half while the log's thread writes the other.
constexpr std::size_t HALF_BYTES = std::size_t{4} << 20;
// The thread is woken before its time once this much waits.
constexpr std::size_t WAKE_BYTES = HALF_BYTES / 4;
// What was logged is on the disk by then, so that a crash loses no more.
constexpr auto LONGEST_WAIT = std::chrono::milliseconds(250);
// Beyond a time stamp and a packet's header line.
constexpr std::size_t HEADER_BYTES = 160;
constexpr std::size_t BYTES_PER_PACKET_BYTE = 4; // "%03d "

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
// A file of the operating system's own, not of the file tree, which the main thread may close while the log's thread
// still writes.
using LogFile = std::unique_ptr<std::FILE, FileCloser>;

// Lines are written into memory in the frame, and to the file by a thread of the log's own, which the frame never
// waits for. A frame that finds no room leaves its lines out, and the log says where. Lines that the disk refuses are
// reported once, by the frame, since the console is the main thread's.
class LogWriter {
public:
    explicit LogWriter(LogFile file)
        : file_(std::move(file)), filling_(std::make_unique<char[]>(HALF_BYTES)),
          writing_(std::make_unique<char[]>(HALF_BYTES)), thread_([this] { run(); })
    {
    }

    // Everything logged reaches the file.
    ~LogWriter()
    {
        {
            const std::scoped_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
        report_failure();
    }

    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // `write` puts at most `most` characters into the span that it is given, and says how many it wrote. One entry goes
    // in whole or not at all, and once one is left out so is everything until the thread has taken the lines.
    template <typename Write>
    void add(std::size_t most, const Write& write)
    {
        bool wake_thread = false;
        {
            const std::scoped_lock lock(mutex_);
            if (left_out_ > 0 || HALF_BYTES - filled_ < most) {
                ++left_out_;
                return;
            }
            filled_ += std::min(most, write(std::span<char>(filling_.get() + filled_, most)));
            wake_thread = filled_ >= WAKE_BYTES;
        }
        if (wake_thread)
            wake_.notify_one();
        report_failure();
    }

private:
    void report_failure()
    {
        bool failed = false;
        {
            const std::scoped_lock lock(mutex_);
            failed = write_failed_ && !std::exchange(failure_reported_, true);
        }
        if (failed)
            con_printf(CON_URGENT, "The packet log could not be written to the disk, and lacks lines from here on.\n");
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (bool stopping = false; !stopping;) {
            wake_.wait_for(lock, LONGEST_WAIT, [this] { return stopping_ || filled_ >= WAKE_BYTES; });
            std::swap(filling_, writing_);
            const std::size_t length = std::exchange(filled_, 0);
            const std::size_t left_out = std::exchange(left_out_, 0);
            stopping = stopping_;
            lock.unlock();
            write_out({writing_.get(), length}, left_out);
            lock.lock();
        }
    }

    void write_out(std::string_view lines, std::size_t left_out);
    void write_piece(std::string_view piece);

    LogFile file_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<char[]> filling_; // the frame's
    std::unique_ptr<char[]> writing_; // the thread's
    std::size_t filled_ = 0;
    std::size_t left_out_ = 0; // entries since the last lines were taken
    bool stopping_ = false;
    bool write_failed_ = false;
    bool failure_reported_ = false;
    std::thread thread_;
};

std::optional<LogWriter> log_writer;
LogClock::time_point opened_at;

enum class Opening { not_tried, open, failed };
Opening opening = Opening::not_tried;

LogFile open_log_file()
{
    const char* const directory = PHYSFS_getWriteDir();
    if (directory == nullptr)
        return nullptr;
    const std::filesystem::path path = std::filesystem::path(directory) / "netlog.txt";
    LogFile file(std::fopen(path.c_str(), "w"));
    // Unbuffered, since the log's thread writes large pieces and the lines should be on the disk at once.
    if (file)
        std::setvbuf(file.get(), nullptr, _IONBF, 0);
    return file;
}

bool start_log()
{
    LogFile file = open_log_file();
    if (!file)
        return false;
    opened_at = LogClock::now();
    try {
        log_writer.emplace(std::move(file));
    } catch (const std::system_error&) {
        con_printf(CON_URGENT, "The packet log has no thread to write it, and stays empty.\n");
        return false;
    }
    return true;
}

// The file is made on first use, and only one attempt is made until the log is closed.
bool net_log_init()
{
    if (!GameArg.netlog || opening != Opening::not_tried)
        return opening == Opening::open;
    static const bool closes_at_exit = std::atexit(net_log_close) == 0;
    (void)closes_at_exit;
    opening = start_log() ? Opening::open : Opening::failed;
    return log_writer.has_value();
}

// Writes what fits, and says how much that was.
[[gnu::format(printf, 2, 3)]] std::size_t print_into(std::span<char> destination, const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(destination.data(), destination.size(), format, arguments);
    va_end(arguments);
    if (length < 0 || destination.empty())
        return 0;
    return std::min(static_cast<std::size_t>(length), destination.size() - 1);
}

std::size_t print_time_stamp(std::span<char> destination)
{
    constexpr int MICROSECONDS = 1'000'000;
    const auto elapsed = (LogClock::now() - opened_at) / std::chrono::microseconds(1);
    return print_into(destination, "%d.%06d ", static_cast<int>(elapsed / MICROSECONDS),
                      static_cast<int>(elapsed % MICROSECONDS));
}

// As "%03d " would, without the cost of a format for every byte, and a line's end; as many bytes as fit.
std::size_t print_bytes(std::span<char> destination, ByteView data)
{
    constexpr int HUNDRED = 100;
    constexpr int TEN = 10;
    if (destination.empty())
        return 0;
    char* out = destination.data();
    for (const std::uint8_t byte :
         data.first(std::min(data.size(), (destination.size() - 1) / BYTES_PER_PACKET_BYTE))) {
        *out++ = static_cast<char>('0' + byte / HUNDRED);
        *out++ = static_cast<char>('0' + byte / TEN % TEN);
        *out++ = static_cast<char>('0' + byte % TEN);
        *out++ = ' ';
    }
    *out++ = '\n';
    return static_cast<std::size_t>(out - destination.data());
}

void LogWriter::write_piece(std::string_view piece)
{
    if (std::fwrite(piece.data(), 1, piece.size(), file_.get()) == piece.size())
        return;
    const std::scoped_lock lock(mutex_);
    write_failed_ = true;
}

void LogWriter::write_out(std::string_view lines, std::size_t left_out)
{
    if (!lines.empty())
        write_piece(lines);
    if (left_out > 0) {
        std::array<char, HEADER_BYTES> note{};
        std::size_t length = print_time_stamp(note);
        length +=
            print_into(std::span(note).subspan(length),
                       "Left out %zu packets and comments here, since the log could not keep up with them\n", left_out);
        write_piece(std::string_view(note.data(), length));
    }
}

} // namespace

// Odd, and kept: the tokens are written too, since showing whole packets is what this log is asked for.
void net_log_log(Direction direction, ByteView data, const os::SocketAddress& address, std::size_t datagram_length)
{
    if (!net_log_init())
        return;
    log_writer->add(HEADER_BYTES + data.size() * BYTES_PER_PACKET_BYTE + 1, [&](std::span<char> room) {
        std::size_t length = print_time_stamp(room);
        length += print_into(room.subspan(length), "%s %zu bytes  %s:%d  %s\n",
                             direction == Direction::sent ? "Tx" : "Rx", datagram_length,
                             dotted_address(address).c_str(), address.port, packet_name(data.empty() ? 0 : data[0]));
        return length + print_bytes(room.subspan(length), data);
    });
}

void net_log_comment(const char* format, ...)
{
    if (!net_log_init())
        return;
    std::va_list arguments;
    va_start(arguments, format);
    const LogText text = LogText::vformat(format, arguments);
    va_end(arguments);
    log_writer->add(HEADER_BYTES + text.size() + 1, [&](std::span<char> room) {
        const std::size_t length = print_time_stamp(room);
        return length + print_into(room.subspan(length), "%s\n", text.c_str());
    });
}

void net_log_close()
{
    log_writer.reset();
    opening = Opening::not_tried;
}

namespace {

// One player can have thousands of packets a second dropped: the console, and with it gamelog.txt, is told of the first
// few of each second and then of how many more there were. The packet log, which a player asks for, has every one.
constexpr int DROPS_TOLD_A_SECOND = 16;

struct DropsTold {
    fix64 second_began = 0;
    int told = 0;
    int untold = 0;
};

DropsTold drops_told;

// A clock that went back, as a test's does when it starts afresh, begins a second too.
bool second_is_over(fix64 now)
{
    return now - drops_told.second_began >= 1_fix || now < drops_told.second_began;
}

} // namespace

void tell_console_of_drop(const char* format, ...)
{
    const fix64 now = timer_query();
    net_log_tell_untold_drops(now);
    if (second_is_over(now))
        drops_told = {.second_began = now};
    if (drops_told.told == DROPS_TOLD_A_SECOND) {
        ++drops_told.untold;
        return;
    }
    ++drops_told.told;
    std::va_list arguments;
    va_start(arguments, format);
    const LogText line = LogText::vformat(format, arguments);
    va_end(arguments);
    con_printf(CON_URGENT, "%s", line.c_str());
}

void net_log_tell_untold_drops(fix64 now)
{
    if (drops_told.untold == 0 || !second_is_over(now))
        return;
    con_printf(CON_URGENT, "%i more lines on dropped packets in that second were not shown.\n", drops_told.untold);
    drops_told = {.second_began = now};
}

void drop_rx_packet(const Packet& packet, const char* reason_format, ...)
{
    std::va_list arguments;
    va_start(arguments, reason_format);
    const LogText reason = LogText::vformat(reason_format, arguments);
    va_end(arguments);
    const LogText line = LogText::format("Dropped %s: %s\n", packet_name(packet.id()), reason.c_str());
    net_log_comment("%s", line.c_str());
    tell_console_of_drop("%s", line.c_str());
}

void drop_malformed_packet(const Packet& packet)
{
    drop_rx_packet(packet, "wrong length, invalid player number or other value out of range");
}
