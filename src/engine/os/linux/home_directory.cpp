/*
 * Builds the home directory's path from HOME; when unset, it gives "/".
 */
#include "engine/os/home_directory.h"

#include <cstdlib>

namespace os {

std::string home_directory()
{
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + '/';
}

} // namespace os
