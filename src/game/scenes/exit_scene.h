// The world outside the current level's exit, as the level's exit file describes it and placed around the tunnel's
// mouth. docs/formats.md has the file's layout; load_endlevel_data, in endlevel.h, reads it.
#pragma once

#include "engine/graphics/bitmap.h"
#include "game/scenes/terrain.h"

#include <optional>

// The last segment of the tunnel.
struct MineExit {
    int segnum = 0;
    vms_vector center;
    vms_vector mouth;  // the centre of the side that leads outside
    vms_matrix orient; // forward is outward
};

// The planet or moon in the sky.
struct Satellite {
    gr_bm picture;
    vms_vector foot;
    vms_vector height; // from the foot to the top
    fix half_width = 0;
};

struct ExitScene {
    MineExit exit;
    Terrain terrain;
    gr_bm terrain_texture;
    TerrainPlacement ground;
    Satellite satellite;
    vms_vector station_pos; // where the ship heads for at last
};

// Empty when the level has none, or no side that leads outside.
extern std::optional<ExitScene> Exit_scene;
