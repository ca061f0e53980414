/*
 * Reads and writes a demo's strings: a length byte, then the text with its closing zero.
 */
#include "game/demo/stream.h"

std::string_view DemoInput::string()
{
    const ByteView bytes = in_.bytes(u8());
    if (converted_)
        converted_->bytes(bytes);
    const std::string_view text = text_of(bytes);
    return text.substr(0, text.find('\0'));
}

void nd_write_string(std::string_view text, ByteWriter& out)
{
    constexpr std::size_t LONGEST = 254;
    text = text.substr(0, LONGEST);
    // The zero is counted too: 254 characters give 255, the most that a byte holds.
    out.u8(std::ssize(text) + 1);
    out.terminated_text(text);
}
