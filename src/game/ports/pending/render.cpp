// Inert bodies, until game/render provides these.
#include "game/ports/render.h"

#include "engine/util/error.h"

gr_bm& texmerge_get_cached_bitmap(int, int)
{
    Error("No renderer to merge textures");
}
void texmerge_flush() {}
