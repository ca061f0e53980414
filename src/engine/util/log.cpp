#include "engine/util/log.h"

#include "engine/os/clock.h"
#include "engine/util/args.h"
#include "engine/util/files.h"

#include <array>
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

// The length of the UTF-8 sequence that starts the text, or 0 when it starts with a byte that begins none.
std::size_t utf8_sequence_at(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    // Neither a longer form of a shorter sequence, nor a surrogate, nor beyond U+10FFFF.
    const bool refused = (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) ||
                         (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90);
    return refused ? 0 : length;
}

// A message may hold bytes of another character set: a peer's chat line, a name from an old file. The log stays UTF-8,
// and takes each byte that begins no sequence as the character of that number, which is what a keyboard typed by it.
void write_as_utf8(std::string_view text)
{
    std::size_t written = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (const std::size_t length = utf8_sequence_at(text.substr(at)); length != 0) {
            at += length;
            continue;
        }
        write_bytes(gamelog_fp, bytes_of(text.substr(written, at - written)));
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::array<char, 2> encoded = {static_cast<char>(0xC0 | byte >> 6),
                                             static_cast<char>(0x80 | (byte & 0x3F))};
        write_bytes(gamelog_fp, bytes_of(std::string_view(encoded.data(), encoded.size())));
        written = ++at;
    }
    if (written < text.size())
        write_bytes(gamelog_fp, bytes_of(text.substr(written)));
}

void write_to_file(std::string_view line, bool ends_line)
{
    const os::LocalTime now = os::local_time();
    PHYSFSX_printf(gamelog_fp, "%02i:%02i:%02i ", now.hour, now.minute, now.second);
    write_as_utf8(line);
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
