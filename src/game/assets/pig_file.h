// The PIG file: its edition, its table block and its directory are read at start-up, and it then stays open so that
// bitmaps and sounds can be fetched from it.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/assets/pig_format.h"

#include <span>

enum class TableSource { table_block, definitions, shareware_definitions };

extern pig_variant Pig_edition;

// Fills the registries from the directory. Returns where the tables come from; a table block has been read by then.
TableSource properties_init();

// Whether that many bytes lie at the offset.
bool pig_holds(std::int64_t offset, std::int64_t size);
[[nodiscard]] bool read_from_pig(std::int64_t offset, std::span<std::uint8_t> destination);

void piggy_close();
