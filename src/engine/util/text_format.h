// Formatting for texts that come from data files, which must never reach printf as its format.
// The result lives on the stack, so this is fit for use in a frame.
#pragma once

#include "engine/util/fixed_string.h"

#include <initializer_list>
#include <string_view>
#include <variant>

using FormattedText = FixedString<1023>;
using TextArgument = std::variant<int, std::string_view>;

FormattedText format_text_list(std::string_view text, std::initializer_list<TextArgument> arguments);

// Fills the text's conversions from the arguments, in order: %d, %i, %u, %x or %c for an int and %s for a string, with
// printf's flags, width and precision. A text may leave the last arguments unused. One that asks for anything else
// is returned as it stands.
template <typename... Arguments>
FormattedText format_text(std::string_view text, const Arguments&... arguments)
{
    return format_text_list(text, {TextArgument(arguments)...});
}
