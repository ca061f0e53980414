#include "game/render/object_lists.h"

#include "game/render/visibility.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <tuple>

namespace {

// Odd, and kept: each entry has room for one row of objects, and all share a few more rows. What does not fit is not
// drawn, and so is neither in a demo's frame nor a target for homing weapons.
constexpr int OBJECTS_PER_ROW = 4;
constexpr int SHARED_ROWS = 50;
constexpr int MAX_OBJECTS_PER_ENTRY = 49;

struct FiledObject {
    int entry = 0;
    fix distance = 0;
    int arrival = 0;
    std::int16_t objnum = 0;
};

struct EntryObjects {
    int offered = 0;
    int first = 0; // in drawing_order
    int count = 0;
};

FixedVector<FiledObject, MAX_OBJECTS> filed;
int shared_rows_used = 0;
std::array<EntryObjects, MAX_RENDER_SEGS> by_entry;
std::array<std::int16_t, MAX_OBJECTS> drawing_order;

// Odd, and kept: the sides that the object crosses are those of the entry's segment, but the neighbours are those of
// the object's own.
int nearer_entry(const object& obj, int entry)
{
    const unsigned crossed = get_seg_masks(obj.pos, Render_list[entry].segnum, obj.size).sidemask;
    const segment& home = Segments[obj.segnum];
    for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
        if (!(crossed >> sidenum & 1) || !(side_doorway(home, sidenum) & WID_FLY_FLAG))
            continue;
        if (const int neighbour = render_position(home.children[sidenum]); neighbour != -1)
            entry = std::min(entry, neighbour);
    }
    return entry;
}

int entry_to_draw_with(const object& obj, int entry)
{
    if (obj.type == OBJ_CNTRLCEN)
        return entry;
    for (int nearer = nearer_entry(obj, entry); nearer != entry; nearer = nearer_entry(obj, entry))
        entry = nearer;
    return entry;
}

void add_obj_to_seglist(const object& obj, int entry)
{
    EntryObjects& list = by_entry[entry];
    if (list.offered > 0 && list.offered % OBJECTS_PER_ROW == 0) {
        if (shared_rows_used == SHARED_ROWS)
            return;
        ++shared_rows_used;
    }
    if (++list.offered <= MAX_OBJECTS_PER_ENTRY)
        filed.push_back(
            {entry, vm_vec_dist(obj.pos, Viewer_eye), list.offered, static_cast<std::int16_t>(object_number(obj))});
}

void file_objects_of(int entry)
{
    for (int objnum = Segments[Render_list[entry].segnum].objects; objnum != -1; objnum = Objects[objnum].next) {
        const object& obj = Objects[objnum];
        if (obj.type != OBJ_NONE && !(obj.flags & OF_ATTACHED))
            add_obj_to_seglist(obj, entry_to_draw_with(obj, entry));
        if (obj.next == objnum) // a damaged list, which drawing mends
            break;
    }
}

void sort_filed_objects()
{
    std::ranges::sort(filed, std::greater{},
                      [](const FiledObject& item) { return std::tie(item.entry, item.distance, item.arrival); });
    for (int place = 0; place < std::ssize(filed); ++place) {
        EntryObjects& list = by_entry[filed[place].entry];
        if (list.count++ == 0)
            list.first = place;
        drawing_order[place] = filed[place].objnum;
    }
}

} // namespace

void build_object_lists()
{
    filed.clear();
    shared_rows_used = 0;
    std::fill_n(by_entry.begin(), Render_list.size(), EntryObjects{});
    for (int entry = 0; entry < std::ssize(Render_list); ++entry)
        file_objects_of(entry);
    sort_filed_objects();
}

std::span<const std::int16_t> segment_object_list(int entry)
{
    return std::span(drawing_order).subspan(by_entry[entry].first, by_entry[entry].count);
}
