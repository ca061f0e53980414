// Writes the text table, and scrambles text files into their ".txb" form.
#pragma once

#include "engine/util/byte_stream.h"

#include <span>
#include <string>
#include <string_view>

namespace datagen {

// One line an entry, with line feeds, tabs and backslashes escaped.
std::string write_text_table(std::span<const std::string> entries);

// Line feeds stay as they are.
Bytes scramble_text(std::string_view text);

} // namespace datagen
