#include "engine/util/log.h"

#include "engine/os/clock.h"
#include "engine/util/args.h"
#include "engine/util/files.h"

#include <cstdlib>

namespace {

constexpr const char* LOG_FILE_NAME = "gamelog.txt";

std::array<ConsoleLine, CON_LINES_MAX> con_buffer;
int oldest_line = 0;
File gamelog_fp;

// The font's colour and spacing codes take the next byte with them; the underline code stands alone.
ConsoleText without_font_codes(const ConsoleText& message)
{
    ConsoleText text = message;
    const std::string_view source = message;
    std::size_t length = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        if (source[i] == '\1' || source[i] == '\2')
            ++i;
        else if (source[i] != '\3')
            text.begin()[length++] = source[i];
    }
    text.truncate(length);
    return text;
}

void write_to_file(std::string_view line, bool ends_line)
{
    const os::LocalTime now = os::local_time();
    PHYSFSX_printf(gamelog_fp, "%02i:%02i:%02i ", now.hour, now.minute, now.second);
    write_bytes(gamelog_fp, bytes_of(line));
    if (ends_line)
        write_bytes(gamelog_fp, bytes_of("\r\n"));
}

} // namespace

void con_init()
{
    // Only the lines in use: the untouched rest of the ring would otherwise cost its quarter megabyte of memory.
    for (ConsoleLine& line : con_buffer) {
        if (!line.text.empty())
            line.text.clear();
    }
    gamelog_fp = GameArg.safelog ? File(PHYSFS_openWrite(LOG_FILE_NAME)) : PHYSFSX_openWriteBuffered(LOG_FILE_NAME);
    std::atexit(con_close);
}

void con_close()
{
    gamelog_fp.reset();
}

namespace {

void keep(con_priority priority, const ConsoleText& message, bool on_terminal)
{
    const ConsoleText text = without_font_codes(message);
    std::string_view line = text;
    const bool ends_line = line.ends_with('\n');
    line.remove_suffix(ends_line ? 1 : 0);

    con_buffer[oldest_line] = {line, priority};
    oldest_line = (oldest_line + 1) % CON_LINES_MAX;

    if (on_terminal)
        std::fputs(text.c_str(), stdout);
    if (gamelog_fp)
        write_to_file(line, ends_line);
}

} // namespace

void con_printf(con_priority priority, const char* format, ...)
{
    if (priority > GameArg.verbosity)
        return;

    std::va_list arguments;
    va_start(arguments, format);
    const ConsoleText text = ConsoleText::vformat(format, arguments);
    va_end(arguments);
    keep(priority, text, true);
}

void con_keep_printed(con_priority priority, std::string_view text)
{
    if (priority <= GameArg.verbosity)
        keep(priority, ConsoleText(text), false);
}

const ConsoleLine& con_line(int index)
{
    return con_buffer[(oldest_line + index) % CON_LINES_MAX];
}
