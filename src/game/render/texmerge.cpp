/*
 * Merges an overlay into a base texture pixel by pixel and keeps the results in a fixed array,
 * where the entry unused for longest gives way. texmerge_get_cached_bitmap turns the texture
 * numbers into a key of bitmaps and a rotation, searches the entries in use, and has
 * merge_textures paint a new bitmap when none matches.
 */
#include "game/render/texmerge.h"

#include "engine/graphics/rle.h"
#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/model_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/world/mine/segment.h"

#include <algorithm>

namespace {

constexpr int MAX_CACHE_ENTRIES = 200;
// Lower than any time from 0 up, so a free entry is taken before one that holds a merged bitmap in
// use.
constexpr fix64 NEVER_USED = -1;

// Bitmaps and not texture numbers, since an animated texture keeps its number from frame to frame.
struct MergeKey {
    bitmap_index base = 0;
    bitmap_index overlay = 0;
    int turns = 0;

    bool operator==(const MergeKey&) const = default;
};

struct texmerge_cache_entry {
    gr_bm bitmap;
    MergeKey key;
    fix64 last_time_used = NEVER_USED;
};

std::array<texmerge_cache_entry, MAX_CACHE_ENTRIES> Cache;
int num_cache_entries = 0;

bitmap_index texture_bitmap(int texture)
{
    return Textures[is_index_of(texture, Textures) ? texture : TEXTURE_FALLBACK];
}

// Finds the overlay's pixel for a place in the result. In a 64-pixel square with one turn, (0, 0)
// reads row 0, column 63: the top right corner comes to the top left.
std::uint8_t turned_pixel(const gr_bm& square, int turns, int x, int y)
{
    const int last = square.w - 1;
    switch (turns) {
    case 1:
        return gr_bitmap_row(square, x)[last - y];
    case 2:
        return gr_bitmap_row(square, last - y)[last - x];
    case 3:
        return gr_bitmap_row(square, last - x)[y];
    default:
        return gr_bitmap_row(square, y)[x];
    }
}

const gr_bm& plain_pixels(const gr_bm& bm)
{
    // Pixels can be picked by column only from rows that are not run-length coded.
    return bm.flags & BMF_RLE ? rle_expand_texture(bm) : bm;
}

void merge_pixels(gr_bm& merged, const gr_bm& base, const gr_bm& overlay, int turns, bool cuts_holes)
{
    for (int y = 0; y < merged.h; ++y) {
        for (int x = 0; x < merged.w; ++x) {
            std::uint8_t pixel = turned_pixel(overlay, turns, x, y);
            if (pixel == TRANSPARENT_COLOR)
                pixel = gr_bitmap_row(base, y)[x];
            else if (pixel == SUPER_TRANSPARENT_COLOR && cuts_holes)
                pixel = TRANSPARENT_COLOR;
            gr_bitmap_row(merged, y)[x] = pixel;
        }
    }
}

gr_bm merge_textures(const MergeKey& key)
{
    const auto [overlay, base] = resident_pair(key.overlay, key.base);
    // A quarter turn swaps rows and columns, which stays within the bitmap only if it is square.
    if (base.w != base.h || overlay.w != overlay.h)
        Error("Texture width != texture height!\n");
    if (base.w != overlay.w)
        Error("Top and Bottom textures have different size!\n");

    const bool cuts_holes = overlay.flags & BMF_SUPER_TRANSPARENT;
    gr_bm merged = gr_create_bitmap(base.w, base.h);
    merge_pixels(merged, plain_pixels(base), plain_pixels(overlay), key.turns, cuts_holes);
    // The merged pixels are stored plain, so the base's run-length flag must not be carried over.
    gr_set_bitmap_flags(merged, cuts_holes ? BMF_TRANSPARENT : base.flags & ~BMF_RLE);
    merged.avg_color = cuts_holes ? overlay.avg_color : base.avg_color;
    return merged;
}

} // namespace

void texmerge_init(int entries)
{
    Cache.fill({});
    num_cache_entries = std::clamp(entries, 0, MAX_CACHE_ENTRIES);
}

void texmerge_flush()
{
    // The old bitmaps stay in memory until replaced, but no longer match. The key holds only
    // bitmap numbers, so it cannot tell when a number has come to stand for other pixels.
    for (texmerge_cache_entry& entry : Cache)
        entry.last_time_used = NEVER_USED;
}

void texmerge_close()
{
    Cache.fill({});
}

gr_bm& texmerge_get_cached_bitmap(int tmap_bottom, int tmap_top)
{
    const MergeKey key{texture_bitmap(tmap_bottom), texture_bitmap(tmap_top & OVERLAY_TEXTURE_MASK),
                       overlay_rotation(tmap_top)};
    // With no entries in use the loop is skipped, and each call merges into the first entry, over
    // the previous result.
    texmerge_cache_entry* stalest = &Cache.front();
    for (texmerge_cache_entry& entry : std::span(Cache).first(num_cache_entries)) {
        // A flushed entry still has its old key, so the key alone does not prove a match.
        if (entry.last_time_used != NEVER_USED && entry.key == key) {
            entry.last_time_used = timer_query();
            return entry.bitmap;
        }
        if (entry.last_time_used < stalest->last_time_used)
            stalest = &entry;
    }
    *stalest = {merge_textures(key), key, timer_query()};
    // Good only until a later merge takes this entry.
    return stalest->bitmap;
}
