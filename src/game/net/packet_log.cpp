#include "game/net/packet_log.h"

#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

#include <chrono>
#include <cstdlib>

namespace {

using LogClock = std::chrono::steady_clock;
using LogText = FixedString<199>;

File log_file;
LogClock::time_point opened_at;

// The file is made on first use, and only one attempt is made.
bool net_log_init()
{
    static bool attempted = false;
    if (GameArg.netlog && !attempted) {
        attempted = true;
        log_file = PHYSFSX_openWriteBuffered("netlog.txt");
        opened_at = LogClock::now();
        std::atexit(net_log_close);
    }
    return log_file != nullptr;
}

void write_time_stamp()
{
    constexpr int MICROSECONDS = 1'000'000;
    const auto elapsed = (LogClock::now() - opened_at) / std::chrono::microseconds(1);
    PHYSFSX_printf(log_file, "%d.%06d ", static_cast<int>(elapsed / MICROSECONDS),
                   static_cast<int>(elapsed % MICROSECONDS));
}

} // namespace

// Odd, and kept: the tokens are written too, since showing whole packets is what this log is asked for.
void net_log_log(Direction direction, ByteView data, const os::SocketAddress& address)
{
    if (!net_log_init())
        return;
    write_time_stamp();
    PHYSFSX_printf(log_file, "%s %zu bytes  %s:%d  %s\n", direction == Direction::sent ? "Tx" : "Rx", data.size(),
                   dotted_address(address).c_str(), address.port, packet_name(data.empty() ? 0 : data[0]));
    for (const std::uint8_t byte : data)
        PHYSFSX_printf(log_file, "%03d ", byte);
    PHYSFSX_printf(log_file, "\n");
}

void net_log_comment(const char* format, ...)
{
    if (!net_log_init())
        return;
    std::va_list arguments;
    va_start(arguments, format);
    const LogText text = LogText::vformat(format, arguments);
    va_end(arguments);
    write_time_stamp();
    PHYSFSX_printf(log_file, "%s\n", text.c_str());
}

void net_log_close()
{
    log_file.reset();
}

void drop_rx_packet(const Packet& packet, const char* reason_format, ...)
{
    std::va_list arguments;
    va_start(arguments, reason_format);
    const LogText reason = LogText::vformat(reason_format, arguments);
    va_end(arguments);
    const LogText line = LogText::format("Dropped %s: %s\n", packet_name(packet.id()), reason.c_str());
    net_log_comment("%s", line.c_str());
    con_printf(CON_URGENT, "%s", line.c_str());
}

void drop_malformed_packet(const Packet& packet)
{
    drop_rx_packet(packet, "wrong length, invalid player number or other value out of range");
}
