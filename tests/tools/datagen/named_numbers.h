// Reads the numbers that the program names from its own headers, so that no test keeps a second list of them.
#pragma once

#include <string>
#include <vector>

struct NamedNumber {
    std::string name;
    int number = 0;
    std::string comment;
};

// The enumerators of a header in game/assets. One whose comment says "+ ... 0 to n" stands for the whole run.
std::vector<NamedNumber> numbers_named_in(const std::string& header);
