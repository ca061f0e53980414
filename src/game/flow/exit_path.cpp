/*
 * Lays a trail of energy powerups from the player's ship to the first segment that has a child
 * marked as outside. The path is built in the shared point store and claimed there before markers
 * are placed along it. The flag path_created allows one trail until forget_special_path clears it.
 */
#include "game/flow/exit_path.h"

#include "engine/fixmath/random.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/powerup_ids.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/object.h"
#include "game/world/robots/path_search.h"
#include "game/world/robots/path_store.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int LONGEST_TRAIL = 100; // segments
constexpr fix MARKER_LIFETIME = 100_fix;

bool path_created = false;

bool leads_outside(const segment& seg)
{
    return std::ranges::count(seg.children, CHILD_OUTSIDE) > 0;
}

bool place_marker(const point_seg& place)
{
    const powerup_type_info& type = Powerup_info[POW_ENERGY];
    const int objnum = obj_create(OBJ_POWERUP, POW_ENERGY, place.segnum, place.point, &vmd_identity_matrix, type.size,
                                  CT_POWERUP, MT_NONE, RT_POWERUP);
    if (objnum == -1)
        return false;
    object& marker = Objects[objnum];
    marker.vclip_info = {.vclip_num = type.vclip_num, .frametime = Vclip[type.vclip_num].frame_time};
    marker.lifeleft = MARKER_LIFETIME + 4 * d_rand();
    return true;
}

} // namespace

bool create_special_path()
{
    const std::span<const segment> mine = level_segments();
    const auto exit = std::ranges::find_if(mine, leads_outside);
    if (exit == mine.end() || std::exchange(path_created, true))
        return false;

    // Read before the path is built, because the new points begin at this index and claiming them
    // may move it.
    const int first = Point_segs_free_ptr;
    const int count = create_path_points(
        *ConsoleObject,
        {.start_seg = ConsoleObject->segnum, .end_seg = segment_number(*exit), .max_depth = LONGEST_TRAIL});
    if (count == -1 || !claim_path_points(count))
        return false;

    // Point 0 lies in the ship's own segment and gets no marker: a path of 5 points has markers at
    // 1 to 4. When no more objects can be created the trail just ends early, and the result is
    // still true.
    for (int i = 1; i < count; ++i) {
        if (!place_marker(Point_segs[first + i]))
            break;
    }
    return true;
}

void forget_special_path()
{
    path_created = false;
}
