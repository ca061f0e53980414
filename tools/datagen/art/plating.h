// Built surfaces that tile: wall panels, machinery, decks, ceilings and trim, in any theme's materials.
#pragma once

#include "datagen/paint/surface.h"

namespace datagen {

struct Plating {
    Gradient metal;
    float tone;      // where on the gradient the plates' ordinary colour lies
    Color paint;     // of markings and pipes
    Gradient lights; // of indicators
    Color stain;
    float wear;
    std::uint32_t seed;
};

// Walls
Surface riveted_plates(const Plating& style);
Surface bulkhead(const Plating& style);
Surface corrugated_sheet(const Plating& style);
Surface padded_panels(const Plating& style);

// Machinery
Surface pipe_run(const Plating& style);
Surface vent_bank(const Plating& style);
Surface switchgear(const Plating& style);

// Floors
Surface tread_plate(const Plating& style);
Surface deck_grating(const Plating& style);
Surface honeycomb_deck(const Plating& style);

// Ceilings
Surface coffers(const Plating& style);
Surface cross_beams(const Plating& style);

// Trim
Surface girder(const Plating& style);
Surface striped_ribs(const Plating& style);
Surface light_channels(const Plating& style);

} // namespace datagen
