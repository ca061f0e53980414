// Orders the neighbours of a segment so that one which may hide another is listed, and so drawn, in front of it.
#pragma once

#include "game/world/mine/segment.h"

#include <span>

// A corner that lies on both faces of the side.
inline const vms_vector& side_plane_point(const segment& seg, int sidenum)
{
    const int corner = seg.sides[sidenum].type == SIDE_IS_TRI_13 ? 1 : 0;
    return Vertices[seg.verts[Side_to_verts[sidenum][corner]]];
}

// Each of the sides leads to another segment.
void sort_seg_children(const segment& seg, std::span<int> sides, const vms_vector& eye);
