// The one test of what a side lets through, for everything that moves, sees or finds its way in the mine.
#pragma once

#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"

// The side's WID_ flags.
inline int side_doorway(const segment& seg, int sidenum)
{
    if (seg.children[sidenum] == CHILD_NONE)
        return WID_RENDER_FLAG;
    if (seg.children[sidenum] == CHILD_OUTSIDE)
        return WID_OUTSIDE_FLAG;
    if (seg.sides[sidenum].wall_num == -1)
        return WID_FLY_FLAG | WID_RENDPAST_FLAG;
    return wall_is_doorway(seg, sidenum);
}
