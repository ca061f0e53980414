/*
 * Compares, edits, splits and sorts text for the rest of the engine. Case folding goes through the
 * two ASCII helpers, and sorting builds on d_stricmp. The functions that return a string_view
 * point into the caller's text, which must outlive the result.
 */
#include "engine/util/strutil.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

int d_stricmp(std::string_view a, std::string_view b)
{
    const auto capital_at = [](std::string_view text, std::size_t i) {
        // Past its end a text yields -1, below any byte, so a prefix sorts first: "ab" against
        // "abc" compares -1 with 'C' and gives -1. The unsigned cast puts bytes above 127 after
        // the ASCII ones.
        return i < text.size() ? static_cast<unsigned char>(ascii_upper(text[i])) : -1;
    };
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (capital_at(a, i) != capital_at(b, i))
            return capital_at(a, i) > capital_at(b, i) ? 1 : -1;
    return 0;
}

int d_strnicmp(std::string_view a, std::string_view b, std::size_t count)
{
    return d_stricmp(a.substr(0, count), b.substr(0, count));
}

void d_strlwr(std::span<char> text)
{
    std::ranges::transform(text, text.begin(), ascii_lower);
}

void d_strupr(std::span<char> text)
{
    std::ranges::transform(text, text.begin(), ascii_upper);
}

void d_strrev(std::span<char> text)
{
    std::ranges::reverse(text);
}

int parse_int(std::string_view text)
{
    // The copy supplies the terminating zero that strtoll needs and a view may lack. "3000000000"
    // fits a long long and is then clamped to 2147483647.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string string_printf(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // The first pass only measures; a failed one, which is negative, counts as length 0.
    std::string text(std::max(std::vsnprintf(nullptr, 0, format, arguments), 0), '\0');
    va_end(arguments);

    // The first pass used up the argument list, so it has to be started again.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

std::string_view file_extension(std::string_view name)
{
    return name.substr(removeext(name).size());
}

std::string_view removeext(std::string_view name)
{
    // Without a dot rfind gives npos and the whole name stays. "a.b.c" becomes "a.b", which leaves
    // ".c" to file_extension.
    return name.substr(0, name.rfind('.'));
}

std::string change_filename_extension(std::string_view name, std::string_view extension)
{
    constexpr std::size_t LONGEST_BARE_NAME = 8;
    if (file_extension(name).empty() && name.size() > LONGEST_BARE_NAME)
        return std::string(name);
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    return std::string(removeext(name)).append(1, '.').append(extension);
}

std::string_view splitword(std::string_view& rest, char separator)
{
    const std::string_view word = rest.substr(0, rest.find(separator));
    // The separator goes too: "a,b" leaves "b". The minimum covers a last word, which has no
    // separator after it.
    rest.remove_prefix(std::min(word.size() + 1, rest.size()));
    return word;
}

bool string_array_sort_func(std::string_view a, std::string_view b)
{
    return d_stricmp(a, b) < 0;
}

void string_array_tidy(string_array& list, std::size_t offset, int (*compare)(std::string_view, std::string_view))
{
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(std::min(offset, list.size()));
    // Stable, so among names that differ only in case the earliest survives: "B", "a", "b" becomes
    // "a", "B".
    std::stable_sort(first, list.end(), string_array_sort_func);
    const auto equal = [compare](std::string_view a, std::string_view b) { return compare(a, b) == 0; };
    list.erase(std::unique(first, list.end(), equal), list.end());
}
