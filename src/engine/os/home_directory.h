// Where the user's own files are, for paths that begin with "~".
#pragma once

#include <string>

namespace os {

// Ends with a directory separator.
std::string home_directory();

} // namespace os
