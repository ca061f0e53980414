// The state of the automap's window, shared by its input (automap.cpp) and its drawing (automap_draw.cpp).
#pragma once

#include "engine/graphics/bitmap.h"
#include "game/scenes/automap_camera.h"
#include "game/scenes/automap_edges.h"
#include "game/state/controls.h"

struct automap {
    fix64 entry_time = 0;
    fix64 last_frame_time = 0;
    bool leave_mode = false; // the key that opened the map is being held, and letting go closes it
    bool pause_game = true;
    int old_wiggle = 0; // the ship's flag, which is off while the game runs on behind the map

    int segment_limit = 1; // the viewing distance
    int max_segments_away = 0;
    AutomapEdges edges;
    std::vector<const automap_edge*> drawing_list; // has room for all edges

    gr_bm background;
    AutomapCamera camera;
    control_state controls; // kept apart, so that the ship does not fly along
};

void draw_automap(automap& am);
