/*
 * Cuts one definition line into words, keys and numbers, always from the front of the text that is
 * left, and stops with a fatal error when a value is missing or out of range. The constructor
 * settles what holds for the whole line before the first token is read.
 */
#include "game/assets/definitions/line.h"

#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "engine/util/fixed_string.h"
#include "engine/util/strutil.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::string_view BLANKS = " \t";
constexpr std::string_view BLANKS_AND_EQUALS = " \t=";
constexpr double FIX_LIMIT = 32768;

} // namespace

DefinitionLine::DefinitionLine(std::string_view text, int number, bool shareware) : rest_(text), number_(number)
{
    constexpr std::string_view SUPERX = "superx=";
    // Looked up ahead because it applies to the whole line wherever it stands; unlike keywords, it
    // must be in lower case.
    if (const std::size_t found = text.find(SUPERX); found != std::string_view::npos)
        super_transparent_color_ = parse_int(text.substr(found + SUPERX.size()));

    rest_.remove_prefix(std::min(rest_.find_first_not_of(BLANKS), rest_.size()));
    if (rest_.starts_with('@')) {
        rest_.remove_prefix(1);
        skip_ = shareware;
        // A mark with a blank after it drops the rest of the line in every edition.
        if (rest_.find_first_of(BLANKS) == 0)
            clear_to_end_of_line();
    }
}

std::string_view DefinitionLine::next_token(std::string_view separators)
{
    rest_.remove_prefix(std::min(rest_.find_first_not_of(separators), rest_.size()));
    const std::string_view token = rest_.substr(0, rest_.find_first_of(separators));
    // The separator goes too: from "hp=5", next_key returns "hp" and leaves "5".
    rest_.remove_prefix(std::min(token.size() + 1, rest_.size()));
    return token;
}

std::string_view DefinitionLine::next_word()
{
    return next_token(BLANKS);
}

std::string_view DefinitionLine::next_key()
{
    return next_token(BLANKS_AND_EQUALS);
}

std::string_view DefinitionLine::get_word()
{
    const std::string_view word = next_word();
    if (word.empty())
        fail("a value is missing");
    return word;
}

int DefinitionLine::get_int()
{
    return parse_int(get_word());
}

fix DefinitionLine::get_fix()
{
    return to_fix(get_word());
}

fix DefinitionLine::to_fix(std::string_view decimal) const
{
    const std::string text(decimal);
    const double value = std::strtod(text.c_str(), nullptr);
    // Written as a negation so that "nan", which strtod accepts, fails as well.
    if (!(std::abs(value) < FIX_LIMIT))
        fail("the value %s is out of range", text.c_str());
    return float_to_fix(value);
}

void DefinitionLine::fail(const char* format, ...) const
{
    std::va_list arguments;
    va_start(arguments, format);
    const auto problem = FixedString<200>::vformat(format, arguments);
    va_end(arguments);
    Error("BITMAPS.TBL, line %d: %s", number_, problem.c_str());
}

void DefinitionLine::fail_on(std::string_view fault) const
{
    // Passed as an argument, so that a percent sign in the fault is not taken as a format.
    if (!fault.empty())
        fail("%s", std::string(fault).c_str());
}

int DefinitionLine::check_index(int index, int capacity, const char* what) const
{
    if (!in_range(index, capacity))
        fail("%s %d is out of range; there is room for %d", what, index, capacity);
    return index;
}

bool is_keyword(std::string_view token, std::string_view keyword)
{
    return d_stricmp(token, keyword) == 0;
}
