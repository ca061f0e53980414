// One line of the table definitions, taken apart token by token. Its errors are fatal and give the line's number.
#pragma once

#include "engine/fixmath/fix.h"

#include <string>
#include <string_view>

class DefinitionLine {
public:
    // The text must outlive the line, and has lost its comment.
    DefinitionLine(std::string_view text, int number, bool shareware);

    int number() const { return number_; }

    // Whether what the line names is left out of this edition, and replaced by placeholders.
    bool skip() const { return skip_; }

    // The palette index that cuts holes in this line's pictures; -1 for none.
    int super_transparent_color() const { return super_transparent_color_; }

    // Both are empty at the end of the line. A word ends at a blank, a key also at an equal sign.
    std::string_view next_word();
    std::string_view next_key();

    // The next word, which must be there.
    std::string_view get_word();
    int get_int();
    fix get_fix();

    // Cuts toward zero.
    fix to_fix(std::string_view decimal) const;

    void clear_to_end_of_line() { rest_ = {}; }

    [[noreturn, gnu::format(printf, 2, 3)]] void fail(const char* format, ...) const;
    void fail_on(std::string_view fault) const;

    // Returns the number, if a table of that size has such an entry.
    int check_index(int index, int capacity, const char* what) const;

    // Stores a name that must fit.
    void store_name(auto& destination, std::string_view name) const
    {
        if (name.size() > destination.capacity())
            fail("the name <%s> is too long", std::string(name).c_str());
        destination = name;
    }

private:
    std::string_view next_token(std::string_view separators);

    std::string_view rest_;
    int number_;
    bool skip_ = false;
    int super_transparent_color_ = -1;
};

// Keywords match in any letter case.
bool is_keyword(std::string_view token, std::string_view keyword);
