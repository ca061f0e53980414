// Which texel of a side's texture lies at a point: shots pass through the holes of gratings, and break a
// monitor only where its picture is solid.
#include "engine/graphics/draw2d.h"
#include "engine/graphics/rle.h"
#include "game/assets/piggy.h"
#include "game/assets/textures.h"
#include "game/ports/render.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"

#include <utility>

namespace {

struct FlatPoint {
    fix i = 0;
    fix j = 0;
};

// Drops the coordinate along the normal's main axis.
FlatPoint flatten(const vms_vector& v, const vms_vector& normal)
{
    // The largest component of the normal marks the axis the face is most square to. Dropping that
    // axis keeps the flattened face from shrinking to a line, which would make the divisor in
    // find_hitpoint_uv() zero.
    const fix x = fix_abs(normal.x);
    const fix y = fix_abs(normal.y);
    const fix z = fix_abs(normal.z);
    if (x >= y && x >= z)
        return {v.y, v.z};
    return y >= z ? FlatPoint{v.x, v.z} : FlatPoint{v.x, v.y};
}

// Textures repeat.
int texel_index(fix coordinate, int size)
{
    // With a size of 64, a coordinate of 1.25 gives 80 and wraps to texel 16.
    return static_cast<int>(static_cast<unsigned>(fix_to_int(coordinate * size)) % static_cast<unsigned>(size));
}

bool is_transparent_at(const gr_bm& bitmap, const uvl& at, int quarter_turns)
{
    // An empty bitmap counts as a hole. Leaving here also keeps texel_index() from dividing by
    // zero.
    if (bitmap.w <= 0 || bitmap.h <= 0)
        return true;

    const int x = texel_index(at.u, bitmap.w);
    const int y = texel_index(at.v, bitmap.h);
    const int right = bitmap.w - 1;
    const int bottom = bitmap.h - 1;
    // Entry n is the texel to read after n quarter turns. In a 64 by 64 bitmap the point (10, 20)
    // becomes (43, 10), (53, 43) or (20, 53) after one, two or three. The number of turns must be
    // 0 to 3.
    const std::array<std::pair<int, int>, 4> turned{{{x, y}, {right - y, x}, {right - x, bottom - y}, {y, bottom - x}}};
    const auto [column, row] = turned[quarter_turns];
    const std::uint8_t texel = bitmap.flags & BMF_RLE ? rle_pixel(bitmap, column, row) : gr_gpixel(bitmap, column, row);
    return texel == TRANSPARENT_COLOR;
}

const gr_bm& shown_bitmap(const side& s)
{
    if (s.tmap_num2 != 0)
        return texmerge_get_cached_bitmap(s.tmap_num, s.tmap_num2);
    return resident_bitmap(Textures[s.tmap_num]);
}

} // namespace

uvl find_hitpoint_uv(const vms_vector& point, const segment& seg, int sidenum, int facenum)
{
    const side& s = seg.sides[sidenum];
    // The first lists index the mine's Vertices, the second the side's own uvls. Both are read
    // with the same n, so a position and its texture coordinates belong to the same corner.
    const SideFaces vertices = create_abs_vertex_lists(segment_number(seg), sidenum);
    const SideFaces corners = create_all_vertnum_lists(segment_number(seg), sidenum);
    const auto corner = [&](int n) { return flatten(Vertices[vertices.face(facenum)[n]], s.normals[facenum]); };

    // Solves p = b + k0 * a + k1 * c, where b is the face's second corner and a and c are its edges from there.
    const FlatPoint p = flatten(point, s.normals[facenum]);
    const FlatPoint b = corner(1);
    const FlatPoint a{corner(0).i - b.i, corner(0).j - b.j};
    const FlatPoint c{corner(2).i - b.i, corner(2).j - b.j};
    // With corners (4, 0), (0, 0) and (0, 8) and p at (1, 2), k1 = -(-8 / 32) = 0.25 and k0 = 1 /
    // 4 = 0.25.
    const fix k1 = -fixdiv(fixmul(a.i, b.j) + fixmul(p.i, a.j) - fixmul(p.j, a.i) - fixmul(a.j, b.i),
                           fixmul(a.i, c.j) - fixmul(a.j, c.i));
    // Either coordinate's equation yields k0. The second one is used when the edge a has no extent
    // in i, which would mean a division by zero.
    const fix k0 = a.i == 0 ? fixdiv(p.j - b.j - fixmul(k1, c.j), a.j) : fixdiv(p.i - b.i - fixmul(k1, c.i), a.i);

    const auto blend = [&](fix uvl::*coordinate) {
        const auto at = [&](int n) { return s.uvls[corners.face(facenum)[n]].*coordinate; };
        return at(1) + fixmul(k0, at(0) - at(1)) + fixmul(k1, at(2) - at(1));
    };
    return {blend(&uvl::u), blend(&uvl::v)};
}

bool check_trans_wall(const vms_vector& point, const segment& seg, int sidenum, int facenum)
{
    // No turn is passed, because a merged bitmap was made from the whole of tmap_num2, its
    // rotation included.
    return is_transparent_at(shown_bitmap(seg.sides[sidenum]), find_hitpoint_uv(point, seg, sidenum, facenum), 0);
}

bool overlay_is_transparent_at(const vms_vector& point, const segment& seg, int sidenum)
{
    const int overlay = seg.sides[sidenum].tmap_num2;
    // Here the overlay's bitmap is read by itself, so its number must be masked out of tmap_num2
    // and its rotation applied to the lookup. The point is always placed by face 0.
    return is_transparent_at(resident_bitmap(Textures[overlay & OVERLAY_TEXTURE_MASK]),
                             find_hitpoint_uv(point, seg, sidenum, 0), overlay_rotation(overlay));
}
