// The key=value lines of the settings files. A list of fields ties each key to its variable, and serves for reading
// and for writing alike.
#pragma once

#include "engine/util/fixed_string.h"
#include "engine/util/strutil.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The version that the pilot's text files end with.
constexpr const char* TEXT_FILE_VERSION = "0.58.1";

struct TextField {
    std::string key;
    std::function<std::string()> format;
    std::function<void(std::string_view value)> parse;
};
using TextFields = std::vector<TextField>;

// Decimal; a narrow variable keeps the low bits.
template <typename Number>
TextField number_field(std::string key, Number& number)
{
    return {std::move(key), [&number] { return std::to_string(static_cast<int>(number)); },
            [&number](std::string_view value) { number = static_cast<Number>(parse_int(value)); }};
}

template <std::size_t Capacity>
TextField text_field(std::string key, FixedString<Capacity>& text)
{
    return {std::move(key), [&text] { return std::string(text); }, [&text](std::string_view value) { text = value; }};
}

// A line for each field, in order.
std::string format_fields(const TextFields& fields);

// Keys match exactly, after leading white space; others are skipped. A value ends at a second "=" or the line feed.
void parse_fields(std::string_view text, const TextFields& fields);
