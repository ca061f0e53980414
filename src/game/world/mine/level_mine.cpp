// The mine section of a level file: vertices and segments.
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/world/mine/level_format.h"
#include "game/world/mine/level_sections.h"

namespace {

// The old layout stores no masks; this stands in for them and has all six side bits as well as
// LEVEL_HAS_SPECIAL set.
constexpr unsigned EVERY_FIELD = 0xff;

// Where a header version keeps a segment's station data. Versions 2 to 4 have none.
constexpr int LAST_VERSION_WITH_SPECIAL_LAST = 1;
constexpr int VERSION_WITH_SPECIAL_FIRST = 5;
constexpr int FIRST_VERSION_WITH_EXTENSIONS = 6; // in records of their own, with the static light

// Consumes a byte only in the newer layout, so each call must stand exactly where the file has a
// mask.
unsigned read_mask(ByteReader& in, const MineLayout& layout)
{
    return layout.old_layout ? EVERY_FIELD : in.u8();
}

// A side whose bit is clear takes no bytes and keeps the child that a new segment starts with.
void read_children(segment& seg, unsigned mask, ByteReader& in)
{
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if (mask & (1U << sidenum))
            seg.children[sidenum] = in.i16();
    }
}

void read_verts(segment& seg, ByteReader& in)
{
    for (int& vertex : seg.verts)
        vertex = in.u16();
}

void read_special(segment& seg, unsigned mask, ByteReader& in)
{
    if (mask & LEVEL_HAS_SPECIAL) {
        // The type is taken as it is; check_segment refuses an unknown one once all segments are
        // read.
        seg.special = segment_special{in.u8()};
        seg.matcen_num = in.i8();
        seg.value = in.i16();
    }
}

void read_wall_numbers(segment& seg, unsigned mask, ByteReader& in)
{
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        // A clear bit and a stored 255 both mean that the side has no wall, so 254 is the highest
        // wall number a file can name.
        const int wall_num = mask & (1U << sidenum) ? in.u8() : LEVEL_NO_WALL;
        seg.sides[sidenum].wall_num = static_cast<std::int16_t>(wall_num == LEVEL_NO_WALL ? -1 : wall_num);
    }
}

void read_textures(side& s, ByteReader& in, const MineLayout& layout)
{
    const int texture = in.u16();
    // The top bit only announces an overlay: 0x8005 is texture 5 with an overlay number after it.
    // It must be removed before convert_tmap wraps the number.
    s.tmap_num = static_cast<std::int16_t>(convert_tmap(texture & ~LEVEL_HAS_OVERLAY));
    if (layout.old_layout || (texture & LEVEL_HAS_OVERLAY)) {
        const int overlay = in.u16();
        // Only the texture part is wrapped; the rotation bits are put back unchanged.
        s.tmap_num2 =
            static_cast<std::int16_t>(convert_tmap(overlay & OVERLAY_TEXTURE_MASK) | (overlay & OVERLAY_ROTATION_MASK));
    }
    // The shifts restore the scale but not the dropped low bits: a stored u of 64 becomes 2048,
    // and a light of 32768 becomes 65536. Coordinates are signed, light is not.
    for (uvl& corner : s.uvls)
        corner = {in.i16() << LEVEL_UV_SHIFT, in.i16() << LEVEL_UV_SHIFT, in.u16() << LEVEL_CORNER_LIGHT_SHIFT};
}

// Fields have no tags, so a single read out of order would shift everything after it. Version 5
// puts the station data first, versions up to 1 put it after the vertices, and from 6 on
// segment2_read supplies it.
segment read_segment(ByteReader& in, const MineLayout& layout)
{
    segment seg;
    const unsigned mask = read_mask(in, layout);
    if (layout.version == VERSION_WITH_SPECIAL_FIRST) {
        read_special(seg, mask, in);
        read_verts(seg, in);
        read_children(seg, mask, in);
    } else {
        read_children(seg, mask, in);
        read_verts(seg, in);
        if (layout.version <= LAST_VERSION_WITH_SPECIAL_LAST)
            read_special(seg, mask, in);
    }
    if (layout.version < FIRST_VERSION_WITH_EXTENSIONS)
        seg.static_light = in.u16() << LEVEL_STATIC_LIGHT_SHIFT;

    // The walls have a mask of their own, separate from the one for children.
    read_wall_numbers(seg, read_mask(in, layout), in);
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        // Textures are stored only for sides that can be seen: those that lead nowhere and those
        // with a wall. The children and wall numbers must therefore be known by now.
        if (seg.children[sidenum] == CHILD_NONE || seg.sides[sidenum].wall_num != -1)
            read_textures(seg.sides[sidenum], in, layout);
    }
    return seg;
}

// Reads an eight-byte record. These stand together after the last segment, not beside the segment
// they complete.
void segment2_read(segment& seg, ByteReader& in)
{
    // The extended format has kinds of station that this game lacks.
    const std::uint8_t special = in.u8();
    seg.special = special <= SEGMENT_IS_ROBOTMAKER ? segment_special{special} : SEGMENT_IS_NOTHING;
    seg.matcen_num = in.i8();
    seg.value = std::int16_t{in.i8()};
    in.skip(1);
    seg.static_light = in.i32();
}

// Runs before the mine reaches the globals, so later code can use these vertex and child numbers
// as indices without checking them again.
void check_segment(const MineSection& mine, int segnum)
{
    const segment& seg = mine.segments[segnum];
    for (const int vertex : seg.verts) {
        if (!is_index_of(vertex, mine.vertices))
            throw LevelFault(string_printf("segment %d names vertex %d, which does not exist", segnum, vertex));
    }
    for (const int child : seg.children) {
        if (child != CHILD_NONE && child != CHILD_OUTSIDE && !is_index_of(child, mine.segments))
            throw LevelFault(string_printf("segment %d leads to segment %d, which does not exist", segnum, child));
    }
    if (seg.special > SEGMENT_IS_ROBOTMAKER)
        throw LevelFault(string_printf("segment %d has the unknown station type %d", segnum, seg.special));
}

} // namespace

MineSection read_mine_section(ByteReader& in, const MineLayout& layout)
{
    in.skip(1);
    const int num_vertices = layout.old_layout ? in.i32() : in.u16();
    const int num_segments = layout.old_layout ? in.i32() : in.u16();
    require_complete(in, "mine");
    // At least one segment is needed, since strip_to_bare_mine puts the ship into segment 0.
    if (num_segments == 0)
        throw LevelFault("it has no segments");

    MineSection mine;
    // The old layout has signed 32-bit counts; a negative one must be refused before it turns into
    // a huge size.
    mine.vertices.resize(checked_count(num_vertices, MAX_VERTICES, "vertices"));
    mine.segments.resize(checked_count(num_segments, MAX_SEGMENTS, "segments"));
    for (vms_vector& vertex : mine.vertices)
        vertex = in.vector();
    require_complete(in, "vertices");

    for (segment& seg : mine.segments)
        seg = read_segment(in, layout);
    if (layout.version >= FIRST_VERSION_WITH_EXTENSIONS) {
        for (segment& seg : mine.segments)
            segment2_read(seg, in);
    }
    require_complete(in, "segments");

    for (int segnum = 0; segnum < num_segments; ++segnum)
        check_segment(mine, segnum);
    return mine;
}
