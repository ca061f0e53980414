// A test world that is drawn from the ship, on a screen that records.
#pragma once

#include "game/render/lighting.h"
#include "game/render/render.h"
#include "game/render/texmerge.h"
#include "game/state/game_clock.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"
#include "support/test_world.h"

class ViewTest : public WorldTest {
protected:
    ViewTest()
    {
        texmerge_init(TEXMERGE_CACHE_ENTRIES);
        // As if the last view was from elsewhere, so that the objects of the first frame take their light at once,
        // whatever the objects of an earlier test in the same slots had.
        start_lighting_frame(Objects.back());
    }

    void draw(fix frame_time = FIX_ONE / 32)
    {
        FrameTime = frame_time;
        gl.clear();
        render_frame();
    }

    std::vector<RecordedDraw> draws_with(const gr_bm& bm) const
    {
        std::vector<RecordedDraw> found;
        std::ranges::copy_if(gl.draws(), std::back_inserter(found), [&](const RecordedDraw& d) { return d.uses(bm); });
        return found;
    }

    TestScreen screen;
    GlRecording gl;
};
