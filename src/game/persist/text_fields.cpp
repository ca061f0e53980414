/*
 * Turns a list of fields into key=value lines and back. parse_fields cuts the text into lines, and
 * parse_line looks up each key and lets its field store the value. A key that occurs twice leaves
 * the later value, and one that is missing leaves its variable untouched.
 */
#include "game/persist/text_fields.h"

#include <algorithm>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";

std::string_view without_leading(std::string_view characters, std::string_view text)
{
    // When nothing else is left, the search gives npos, which min turns into the size, for an
    // empty result.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

// The line still has its line feed, so that a key without "=" matches only at the very end of the file.
void parse_line(std::string_view line, const TextFields& fields)
{
    line = without_leading(WHITE_SPACE, line);
    const std::string_view key = splitword(line, '=');
    line = without_leading("=", line);
    if (const auto field = std::ranges::find(fields, key, &TextField::key); field != fields.end())
        field->parse(line.substr(0, line.find_first_of("=\n")));
}

} // namespace

std::string format_fields(const TextFields& fields)
{
    std::string text;
    for (const TextField& field : fields)
        text += field.key + '=' + field.format() + '\n';
    return text;
}

void parse_fields(std::string_view text, const TextFields& fields)
{
    while (!text.empty()) {
        // Counts the line feed. Without one, "a=1" gives min(npos, 2) + 1 = 3, the whole rest, so
        // the loop always moves on.
        const std::size_t length = std::min(text.find('\n'), text.size() - 1) + 1;
        parse_line(text.substr(0, length), fields);
        text.remove_prefix(length);
    }
}
