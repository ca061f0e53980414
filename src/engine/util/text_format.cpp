/*
 * Copies a text piece by piece and replaces each conversion with an argument formatted on its own.
 * printf gets one short conversion at a time, and only after its letter has been matched to the
 * argument's type. The first mismatch discards the work and returns the text unchanged.
 */
#include "engine/util/text_format.h"

#include <optional>

namespace {

// Takes up to `most` characters of the given kinds off the front.
void skip_any_of(std::string_view& text, std::string_view kinds, std::size_t most)
{
    text.remove_prefix(std::min({text.find_first_not_of(kinds), text.size(), most}));
}

// The conversion at the start of the text, from its percent sign to the character that should be its letter.
std::string_view leading_conversion(std::string_view text)
{
    constexpr std::string_view DIGITS = "0123456789";
    std::string_view rest = text.substr(1);
    skip_any_of(rest, "-+ 0", 4);
    skip_any_of(rest, DIGITS, 3);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        skip_any_of(rest, DIGITS, 3);
    }
    // At most 1 + 4 + 3 + 1 + 3 + 1 = 13 characters, which fits the 15 that convert has room for.
    // In a text that ends early, such as "%5", substr stops at the end, and the last character is
    // then no accepted letter.
    return text.substr(0, text.size() - rest.size() + 1);
}

std::optional<FormattedText> convert(std::string_view conversion, const TextArgument& argument)
{
    const FixedString<15> format = conversion;
    const char letter = conversion.back();
    if (const int* number = std::get_if<int>(&argument)) {
        if (std::string_view("diuxXc").find(letter) != std::string_view::npos)
            return FormattedText::format(format.c_str(), *number);
    } else if (letter == 's') {
        // The copy gives the string the terminating zero that %s relies on.
        return FormattedText::format(format.c_str(), FormattedText(std::get<std::string_view>(argument)).c_str());
    }
    return std::nullopt;
}

} // namespace

FormattedText format_text_list(std::string_view text, std::initializer_list<TextArgument> arguments)
{
    FormattedText result;
    const TextArgument* next = arguments.begin();
    std::string_view rest = text;
    for (std::size_t percent = rest.find('%'); percent != std::string_view::npos; percent = rest.find('%')) {
        result.append(rest.substr(0, percent));
        const std::string_view conversion = leading_conversion(rest.substr(percent));
        rest.remove_prefix(percent + conversion.size());
        // Takes no argument: "%d%% %s" with 40 and "x" gives "40% x".
        if (conversion == "%%") {
            result.push_back('%');
            continue;
        }
        const auto converted = next != arguments.end() ? convert(conversion, *next++) : std::nullopt;
        if (!converted)
            return text;
        result.append(*converted);
    }
    result.append(rest);
    return result;
}
