// An object as a demo stores it: only what is needed to draw it. The rest comes from the game's tables.
#pragma once

#include "game/demo/stream.h"
#include "game/world/objects/object.h"

#include <optional>

void nd_write_object(const object& obj, ByteWriter& out);

// The object is linked and attached to nothing; its segment is -1 when the loaded mine lacks it.
// Nothing for an object that the game's data cannot draw. If that leaves the record's length unknown, the input fails.
std::optional<object> nd_read_object(DemoInput& in);
