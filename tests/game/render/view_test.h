// A test world that is drawn from the ship, on a screen that records.
#pragma once

#include "game/render/render.h"
#include "game/render/texmerge.h"
#include "game/state/game_clock.h"
#include "support/gl_recording.h"
#include "support/test_screen.h"
#include "support/test_world.h"

class ViewTest : public WorldTest {
protected:
    ViewTest() { texmerge_init(TEXMERGE_CACHE_ENTRIES); }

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
