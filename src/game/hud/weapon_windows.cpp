/*
 * Draws the parts of the cockpit picture round the weapon windows again, with the windows
 * themselves transparent, so that what was drawn in the boxes shows only inside their curved
 * outlines. The tables give each window's outline by rows for both resolutions. A cut copy of the
 * picture is made on first use and kept until the picture changes or the copy is freed. Before any
 * cutting, the picture is checked to be large enough for the tables.
 */
#include "game/hud/weapon_windows.h"

#include "engine/graphics/rle.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/hud/layout.h"
#include "game/state/player_config.h"

#include <algorithm>

namespace {

// The rows of the cockpit picture down to the last one named, in which the window spans these columns, inclusive.
struct WindowBand {
    // A band starts after the last row of the band before it: {154, 66, 118} followed by {156, 66,
    // 119} makes the second one cover rows 155 and 156. The bands must therefore be in rising
    // order.
    int last_row;
    int left;
    int right;
};

// clang-format off
constexpr WindowBand WEAPON_WINDOW_LEFT[] = {
    {151, 71, 114}, {152, 69, 116}, {153, 68, 117}, {154, 66, 118}, {156, 66, 119}, {165, 65, 119},
    {174, 64, 119}, {175, 63, 119}, {187, 63, 118}, {189, 63, 117}, {190, 64, 116}, {191, 65, 115},
    {192, 66, 113}, {193, 68, 111},
};
constexpr WindowBand WEAPON_WINDOW_RIGHT[] = {
    {151, 208, 255}, {152, 206, 257}, {153, 205, 258}, {154, 204, 259}, {159, 203, 260}, {168, 203, 261},
    {176, 203, 262}, {188, 204, 263}, {189, 205, 263}, {190, 206, 262}, {191, 207, 261}, {192, 208, 260},
    {193, 211, 255},
};
constexpr WindowBand WEAPON_WINDOW_LEFT_HIRES[] = {
    {364, 141, 231}, {365, 139, 234}, {366, 137, 235}, {367, 136, 237}, {368, 135, 238}, {369, 134, 239},
    {370, 133, 240}, {371, 132, 240}, {373, 131, 241}, {374, 130, 242}, {376, 129, 242}, {377, 129, 243},
    {382, 128, 243}, {392, 127, 243}, {396, 126, 243}, {402, 126, 242}, {412, 125, 242}, {414, 124, 242},
    {423, 124, 241}, {435, 123, 241}, {437, 122, 241}, {445, 122, 240}, {452, 121, 240}, {455, 121, 239},
    {458, 121, 238}, {460, 122, 237}, {461, 123, 236}, {462, 123, 235}, {463, 124, 234}, {464, 125, 233},
    {465, 126, 232}, {466, 126, 231}, {467, 128, 230}, {468, 130, 228}, {469, 131, 226},
};
constexpr WindowBand WEAPON_WINDOW_RIGHT_HIRES[] = {
    {364, 416, 509}, {365, 413, 511}, {366, 412, 513}, {367, 410, 514}, {368, 409, 515}, {369, 408, 516},
    {370, 407, 517}, {371, 407, 518}, {373, 406, 519}, {374, 405, 520}, {376, 405, 521}, {377, 404, 521},
    {382, 404, 522}, {392, 404, 523}, {396, 404, 524}, {402, 405, 524}, {412, 405, 525}, {414, 405, 526},
    {422, 406, 526}, {435, 406, 527}, {437, 406, 528}, {444, 407, 528}, {452, 407, 529}, {455, 408, 529},
    {458, 409, 529}, {459, 410, 529}, {460, 410, 528}, {461, 411, 527}, {462, 412, 527}, {463, 413, 526},
    {464, 414, 525}, {465, 415, 524}, {466, 416, 524}, {467, 417, 522}, {468, 419, 521}, {469, 422, 519},
};
// clang-format on

struct WeaponWindow {
    BasePoint frame; // the piece of the picture that is drawn again
    int frame_width;
    int frame_height;
    // Where the first band starts, as it has no band before it. The frame begins two rows higher,
    // so some of the rim is drawn too.
    int first_row;
    std::span<const WindowBand> bands;
};

using WeaponWindows = std::array<WeaponWindow, 2>;

constexpr WeaponWindows LORES_WINDOWS{{
    {{61, 149}, 62, 46, 151, WEAPON_WINDOW_LEFT},
    {{200, 149}, 66, 46, 151, WEAPON_WINDOW_RIGHT},
}};
constexpr WeaponWindows HIRES_WINDOWS{{
    {{119, 362}, 124, 110, 364, WEAPON_WINDOW_LEFT_HIRES},
    {{401, 362}, 132, 110, 364, WEAPON_WINDOW_RIGHT_HIRES},
}};

// The cockpit picture with the windows cut out, and the pixels that it was made from.
gr_bm cut_picture;
// Only compared, never read through.
const std::uint8_t* cut_from = nullptr;

bool holds(const gr_bm& picture, const WeaponWindow& window)
{
    // The frame is not always the wider of the two: in the left high-resolution window it ends at
    // column 119 + 124 - 1 = 242, but a band reaches 243.
    const int right =
        std::max(window.frame.x + window.frame_width - 1, std::ranges::max(window.bands, {}, &WindowBand::right).right);
    return right < picture.w && window.frame.y + window.frame_height <= picture.h;
}

void cut_out(const WeaponWindow& window)
{
    // Declared outside the loop over the bands, because each band goes on at the row where the
    // last one stopped.
    int row = window.first_row;
    for (const auto [last_row, left, right] : window.bands) {
        // Both columns belong to the window, so 71 to 114 are 44 pixels.
        for (; row <= last_row; ++row)
            std::ranges::fill(gr_bitmap_row(cut_picture, row).subspan(left, right - left + 1), TRANSPARENT_COLOR);
    }
}

void cockpit_decode_alpha(const gr_bm& picture, const WeaponWindows& windows)
{
    // The copy is still good if it came from the same pixels at the same size, which spares the
    // work in most frames.
    if (picture.data == cut_from && picture.w == cut_picture.w && picture.h == cut_picture.h)
        return;
    // The picture may be run-length encoded, and then single columns cannot be overwritten.
    // Cutting a copy also leaves the loaded picture whole for others who draw it.
    const gr_bm pixels = rle_expand_bitmap(picture);
    cut_picture = gr_create_bitmap(picture.w, picture.h);
    for (int row = 0; row < picture.h; ++row)
        std::ranges::copy(gr_bitmap_row(pixels, row), gr_bitmap_row(cut_picture, row).begin());
    for (const WeaponWindow& window : windows)
        cut_out(window);
    // Without this the cut pixels would be painted over the boxes as a colour.
    gr_set_transparent(cut_picture, true);
    cut_from = picture.data;
}

} // namespace

void draw_wbu_overlay()
{
    const gr_bm& picture = resident_bitmap(cockpit_bitmap[CM_FULL_COCKPIT]);
    const WeaponWindows& windows = HiresGFXAvailable ? HIRES_WINDOWS : LORES_WINDOWS;
    // A picture too small for the tables gets no overlay, since cut_out would write past its rows.
    if (!std::ranges::all_of(windows, [&](const WeaponWindow& window) { return holds(picture, window); }))
        return;
    cockpit_decode_alpha(picture, windows);
    for (const WeaponWindow& window : windows) {
        const auto [x, y] = window.frame;
        // Each piece goes back to the place in the panel that it was taken from, so it joins the
        // rest of the cockpit without a seam.
        draw_panel_picture(window.frame,
                           gr_create_sub_bitmap(cut_picture, x, y, window.frame_width, window.frame_height));
    }
}

void free_wbu_overlay()
{
    // Copy and pointer go together. If the pointer stayed, a new picture of the same size at the
    // same address would pass for the one already cut.
    cut_picture = {};
    cut_from = nullptr;
}
