#include "datagen/models/mapping.h"

#include <array>

namespace datagen::models {
namespace {

// The corners' places in a patch, 0 to 1 each way, and the lengths that the patch then has on the model.
struct Layout {
    std::vector<TexturePoint> points;
    fix length = 0;
    fix width = 0;
    bool is_even = false; // a picture on it is not noticeably bent
};

vms_vector edge(const Facet& facet, std::size_t i)
{
    const std::size_t count = facet.corners.size();
    return vm_vec_sub(facet.corners[(i + 1) % count], facet.corners[i % count]);
}

std::size_t longest_edge(const Facet& facet)
{
    std::size_t longest = 0;
    for (std::size_t i = 1; i < facet.corners.size(); ++i) {
        if (vm_vec_mag(edge(facet, i)) > vm_vec_mag(edge(facet, longest)))
            longest = i;
    }
    return longest;
}

// A triangle or a quadrilateral, with its corners in those of the patch and its longest edge along the top.
Layout pinned(const Facet& facet)
{
    constexpr std::array<TexturePoint, 4> CORNERS{{{0, 0}, {FIX_ONE, 0}, {FIX_ONE, FIX_ONE}, {0, FIX_ONE}}};
    const std::size_t count = facet.corners.size();
    const std::size_t first = longest_edge(facet);
    const auto side = [&](std::size_t i) { return vm_vec_mag(edge(facet, first + i)); };
    const auto are_alike = [](fix a, fix b) { return std::min(a, b) * 4 >= std::max(a, b) * 3; };

    Layout layout{.points = std::vector<TexturePoint>(count),
                  .length = side(0),
                  .width = std::min(side(1), side(count - 1)),
                  .is_even = count == 4 && are_alike(side(0), side(2)) && are_alike(side(1), side(3))};
    for (std::size_t i = 0; i < count; ++i)
        layout.points[(first + i) % count] = CORNERS[i];
    return layout;
}

// Any facet, seen square on and as nearly level as can be, in the rectangle that just holds it.
Layout projected(const Facet& facet)
{
    vms_matrix axes = vmd_identity_matrix;
    const vms_vector normal = normal_of(facet);
    const bool lies_flat = fix_abs(normal.y) > 0.9_fix;
    vm_vector_2_matrix(axes, vm_vec_negated(normal), lies_flat ? &vmd_identity_matrix.fvec : &vmd_identity_matrix.uvec);

    Layout layout;
    for (const vms_vector& corner : facet.corners)
        layout.points.push_back({vm_vec_dotprod(corner, axes.rvec), -vm_vec_dotprod(corner, axes.uvec)});
    const auto [left, right] = std::ranges::minmax(layout.points, {}, &TexturePoint::u);
    const auto [top, bottom] = std::ranges::minmax(layout.points, {}, &TexturePoint::v);
    layout.length = right.u - left.u;
    layout.width = bottom.v - top.v;
    for (TexturePoint& point : layout.points)
        point = {fixdiv(point.u - left.u, layout.length), fixdiv(point.v - top.v, layout.width)};
    return layout;
}

Patch panel_for(const Layout& layout)
{
    constexpr fix FINEST_DETAIL = 0.7_fix; // a narrower facet stays plain
    const auto [narrow, wide] = std::minmax(layout.length, layout.width);
    const bool has_room = narrow >= FINEST_DETAIL;
    if (layout.points.size() > 4)
        return has_room && wide * 3 < narrow * 4 ? HUB_PANEL : PLAIN_PANEL;
    if (wide > narrow * 3)
        return layout.is_even && narrow >= FINEST_DETAIL / 2 ? RIVETED_STRIP : PLAIN_STRIP;
    if (!layout.is_even || !has_room)
        return PLAIN_PANEL;
    if (wide * 2 < narrow * 3)
        return narrow >= FINEST_DETAIL * 3 / 2 ? HATCH_PANEL : PLAIN_PANEL;
    return wide < narrow * 2 ? SLOTTED_PANEL : STRIPED_PANEL;
}

} // namespace

std::vector<TexturePoint> map_skin(const Facet& facet)
{
    Layout layout = facet.corners.size() > 4 ? projected(facet) : pinned(facet);
    const Patch sheet = whole_sheet(facet.skin.sheet);
    const Patch patch = is_paint(facet.skin.sheet) ? panel_for(layout) : patch_of(facet.skin);
    // From the middle of the first pixel to that of the last, so that filtering brings in no neighbour.
    const auto place = [](fix share, int start, int size, int whole) {
        return (int_to_fix(start) + FIX_ONE / 2 + share * (size - 1)) / whole;
    };
    for (TexturePoint& point : layout.points)
        point = {place(point.u, patch.left, patch.width, sheet.width),
                 place(point.v, patch.top, patch.height, sheet.height)};
    return layout.points;
}

} // namespace datagen::models
