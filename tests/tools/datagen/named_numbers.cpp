/*
 * Scans a header line by line and keeps only enumerators with a literal number and a comma; a
 * header that cannot be opened gives an empty list, which callers must rule out.
 */
#include "named_numbers.h"

#include <fstream>
#include <regex>

std::vector<NamedNumber> numbers_named_in(const std::string& header)
{
    const std::regex enumerator(R"(^ +(\w+) = (\d+),(.*))");
    const std::regex run(R"(\+ .*0 .*to (\d))");
    std::ifstream file(KELDRAN_SOURCE_FOLDER "/game/assets/" + header);
    std::vector<NamedNumber> numbers;
    for (std::string line; std::getline(file, line);) {
        std::smatch parts;
        if (!std::regex_match(line, parts, enumerator))
            continue;
        std::smatch end;
        // With value 10 and the comment "+ level, 0 to 4", the entries are 10 to 14. Without such
        // a comment there is just one.
        const int last = std::regex_search(line, end, run) ? std::stoi(end[1]) : 0;
        for (int i = 0; i <= last; ++i)
            numbers.push_back({parts[1], std::stoi(parts[2]) + i, parts[3]});
    }
    return numbers;
}
