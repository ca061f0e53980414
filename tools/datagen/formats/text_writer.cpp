/*
 * Escapes entries into lines, and scrambles text one byte at a time, so that its length stays the
 * same.
 */
#include "datagen/formats/text_writer.h"

#include "game/assets/text.h"

#include <bit>

namespace datagen {

std::string write_text_table(std::span<const std::string> entries)
{
    std::string file;
    for (const std::string& entry : entries) {
        for (const char c : entry) {
            if (c == '\n' || c == '\t' || c == '\\')
                file += '\\';
            // A backslash comes out twice, since only line feeds and tabs turn into a letter.
            file += c == '\n' ? 'n' : c == '\t' ? 't' : c;
        }
        file += '\n';
    }
    return file;
}

Bytes scramble_text(std::string_view text)
{
    Bytes scrambled;
    // Undone by turning left, applying the key and turning left again.
    for (const std::uint8_t c : bytes_of(text))
        scrambled.push_back(c == '\n' ? c : std::rotr<std::uint8_t>(std::rotr(c, 1) ^ TEXT_SCRAMBLING_KEY, 1));
    return scrambled;
}

} // namespace datagen
