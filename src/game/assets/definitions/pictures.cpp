/*
 * Turns the picture names of table lines into bitmap indices. Both loaders first look for a
 * registered bitmap of that name; only when there is none do they read the IFF file, remap it to
 * the game palette, work out its average colour and register it. Animation frames take the same
 * path under numbered names.
 */
#include "game/assets/definitions/pictures.h"

#include "engine/graphics/iff.h"
#include "engine/util/error.h"
#include "engine/util/strutil.h"
#include "game/assets/clips.h"
#include "game/assets/registry.h"

namespace {

// Adds up game palette colours, so the bitmap must already be remapped to that palette.
std::uint8_t compute_average_pixel(const gr_bm& bm)
{
    std::int64_t red = 0;
    std::int64_t green = 0;
    std::int64_t blue = 0;
    for (int y = 0; y < bm.h; ++y) {
        for (const std::uint8_t pixel : gr_bitmap_row(bm, y)) {
            red += gr_palette[pixel].r;
            green += gr_palette[pixel].g;
            blue += gr_palette[pixel].b;
        }
    }
    // Dividing by at least 1 lets an empty bitmap through. Clearing the lowest bit rounds the mean
    // down to an even number: a sum of 1000 over 64 pixels gives 15, then 14.
    const auto even_mean = [&](std::int64_t sum) { return static_cast<int>(sum / std::max(bm.w * bm.h, 1)) & ~1; };
    return static_cast<std::uint8_t>(gr_find_closest_color(even_mean(red), even_mean(green), even_mean(blue)));
}

void check_iff_result(iff_error result, std::string_view filename)
{
    if (result != IFF_OK)
        Error("File %s - IFF error: %s", std::string(filename).c_str(), iff_errormsg(result));
}

bitmap_index register_from_memory(const DefinitionLine& line, gr_bm bm, std::string_view name)
{
    line.check_index(Num_bitmap_files, MAX_BITMAP_FILES, "bitmap");
    AssetName stored_name;
    line.store_name(stored_name, name);
    return piggy_register_bitmap(std::move(bm), stored_name, false);
}

bitmap_index register_picture(const DefinitionLine& line, gr_bm bm, const Palette& palette, std::string_view name)
{
    // The iff_ values are globals that the IFF reader leaves behind, so this has to run before
    // another file is read.
    gr_remap_bitmap_good(bm, palette, iff_has_transparency ? iff_transparent_color : -1,
                         line.super_transparent_color());
    bm.avg_color = compute_average_pixel(bm);
    return register_from_memory(line, std::move(bm), name);
}

} // namespace

bitmap_index bm_load_sub(const DefinitionLine& line, std::string_view filename)
{
    if (line.skip())
        return PLACEHOLDER_BITMAP;
    const std::string_view name = removeext(filename);
    if (const int known = registered_bitmap(name); known >= 0)
        return static_cast<bitmap_index>(known);

    gr_bm bm;
    Palette palette;
    check_iff_result(iff_read_bitmap(filename, bm, &palette), filename);
    return register_picture(line, std::move(bm), palette, name);
}

std::vector<bitmap_index> ab_load(const DefinitionLine& line, std::string_view filename)
{
    // The caller is promised at least one frame, so a skipped line still registers one
    // placeholder, which needs a free bitmap slot.
    if (line.skip())
        return {register_from_memory(line, make_placeholder_bitmap(), "bogus")};

    std::vector<bitmap_index> frames;
    // Counts up from frame 0 and stops at the first number not registered: with door#0, door#1 and
    // door#3 the result has two frames.
    for (int i = 0; i < MAX_VCLIP_FRAMES; ++i) {
        const int known = registered_bitmap(frame_name(filename, i));
        if (known < 0)
            break;
        frames.push_back(static_cast<bitmap_index>(known));
    }
    if (!frames.empty())
        return frames;

    std::vector<gr_bm> pictures;
    Palette palette;
    check_iff_result(iff_read_animbrush(filename, pictures, MAX_VCLIP_FRAMES, &palette), filename);
    if (pictures.empty())
        line.fail("<%s> has no frames", std::string(filename).c_str());
    for (int i = 0; gr_bm & picture : pictures)
        frames.push_back(register_picture(line, std::move(picture), palette, frame_name(filename, i++)));
    return frames;
}

std::string frame_name(std::string_view filename, int frame)
{
    return std::string(removeext(filename)) + '#' + std::to_string(frame);
}

void set_full_brightness(bitmap_index bitmap, bool full)
{
    const auto lit = [full](int flags) { return full ? flags | BMF_NO_LIGHTING : flags & ~BMF_NO_LIGHTING; };
    gr_bm& bm = GameBitmaps[bitmap];
    gr_set_bitmap_flags(bm, lit(bm.flags));
    // A bitmap of the PIG file takes these anew whenever it is paged in.
    GameBitmapFlags[bitmap] = static_cast<std::uint8_t>(lit(GameBitmapFlags[bitmap]));
}
