// Small string helpers: comparison without regard to case, file extensions, splitting, formatting and sorted lists.
// Case means that of the ASCII letters, whatever the locale.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr char ascii_upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// -1, 0 or 1, comparing as capitals.
int d_stricmp(std::string_view a, std::string_view b);
int d_strnicmp(std::string_view a, std::string_view b, std::size_t count);

// In place; they take a std::string or a FixedString.
void d_strlwr(std::span<char> text);
void d_strupr(std::span<char> text);
void d_strrev(std::span<char> text);

// As atoi reads it (blanks, a sign, digits; 0 when there are none), but a number too large for an int saturates.
int parse_int(std::string_view text);

[[gnu::format(printf, 1, 2)]] std::string string_printf(const char* format, ...);

// From the last dot on, or empty.
std::string_view file_extension(std::string_view name);
std::string_view removeext(std::string_view name);

// The extension may come with its dot. A name without one gets it only when it has at most 8 characters.
std::string change_filename_extension(std::string_view name, std::string_view extension);

// Takes the text before the first separator off the front of rest, or all of it when there is none.
std::string_view splitword(std::string_view& rest, char separator);

using string_array = std::vector<std::string>;

bool string_array_sort_func(std::string_view a, std::string_view b);

// Sorts the entries from offset on without regard to case, and drops each that compares equal to the one before.
void string_array_tidy(string_array& list, std::size_t offset,
                       int (*compare)(std::string_view, std::string_view) = d_stricmp);
