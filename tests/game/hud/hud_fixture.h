// A ship in a corridor, on a recorded screen, with made-up cockpit art for either base resolution.
// A layout unit of the test font is one pixel, a glyph is 4 wide and a line is 6 high.
#pragma once

#include "engine/graphics/video.h"
#include "game/assets/gauge_ids.h"
#include "game/assets/piggy.h"
#include "game/assets/text.h"
#include "game/assets/textures.h"
#include "game/assets/weapon_info.h"
#include "game/hud/cockpit.h"
#include "game/hud/gauges.h"
#include "game/hud/view_gauges.h"
#include "game/state/game_clock.h"
#include "game/state/game_window.h"
#include "game/state/player.h"
#include "game/world/weapons/firing.h"
#include "support/gl_recording.h"
#include "support/menu_screen.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

// The constructor fills every entry of Gauges and the pictures of the listed weapons with blank
// bitmaps, because a test finds a gauge by asking which recorded draw used its bitmap. Set state
// first, call draw_panel or draw_view next, then query: what the queries see is the recording
// since the last begin_frame.
class HudTest : public WorldTest {
protected:
    static constexpr int GAUGE_SIZE = 10;

    struct Position {
        int x = 0;
        int y = 0;

        bool operator==(const Position&) const = default;
        friend std::ostream& operator<<(std::ostream& out, Position at) { return out << at.x << ", " << at.y; }
    };

    HudTest()
    {
        start_test_level(MineBuilder::corridor(4).level);
        for (bitmap_index& gauge : Gauges)
            gauge = add_bitmap(GAUGE_SIZE, GAUGE_SIZE);
        // A weapon's picture lives in Weapon_info and not in Gauges, so these need bitmaps of
        // their own. A type found in both tables would just keep the later one.
        for (const auto& types : {Primary_weapon_to_weapon_info, Secondary_weapon_to_weapon_info})
            for (const weapon_id type : types)
                Weapon_info[type].picture = add_bitmap(GAUGE_SIZE, GAUGE_SIZE);
        use_art(false);
        me.homing_object_dist = -1;
        Screen_mode = SCREEN_GAME;
        use_cockpit(CM_FULL_SCREEN);
    }

    // Hands out a fresh index per call, from 1000 upwards, so no two pictures of a test share a
    // bitmap and place_of cannot mistake one for another.
    bitmap_index add_bitmap(int w, int h)
    {
        GameBitmaps[next_bitmap_] = gr_create_bitmap(w, h);
        return next_bitmap_++;
    }

    // A second call leaves the earlier cockpit bitmaps where they are and points cockpit_bitmap at
    // three new ones, which makes switching art in mid-test possible.
    void use_art(bool hires)
    {
        HiresGFXAvailable = hires;
        const int w = hires ? 640 : 320;
        cockpit_bitmap[CM_FULL_COCKPIT] = add_bitmap(w, hires ? 480 : 200);
        cockpit_bitmap[CM_REAR_VIEW] = add_bitmap(w, hires ? 480 : 200);
        cockpit_bitmap[CM_STATUS_BAR] = add_bitmap(w, hires ? 111 : 53);
    }

    static void use_cockpit(cockpit_mode mode)
    {
        // Both halves of the setting get the same mode before init_cockpit runs, so whichever of
        // them it reads, the result is the one asked for.
        PlayerCfg.CockpitMode = {mode, mode};
        init_cockpit();
    }

    static void use_screen(int w, int h)
    {
        gr_set_mode(Game_screen_mode = screen_mode(w, h));
        init_cockpit();
    }

    // Each of these is a frame, and the only one that is recorded.
    void draw_panel(fix frame_time = TEST_FRAME_TIME)
    {
        begin_frame(frame_time);
        render_gauges();
    }

    void draw_view(fix frame_time = TEST_FRAME_TIME)
    {
        begin_frame(frame_time);
        gr_set_current_canvas(&Screen_3d_window);
        draw_hud();
    }

    void begin_frame(fix frame_time)
    {
        // Clearing comes first, so that nothing drawn by an earlier frame can satisfy a query
        // about this one. The clock then moves by the same amount that FrameTime reports.
        gl.clear();
        FrameTime = frame_time;
        GameTime64 += frame_time;
    }

    std::optional<ScreenRect> place_of(const gr_bm& picture) const
    {
        // Only the first draw with the picture counts; one drawn twice in a frame gives the bounds
        // of its first appearance.
        const auto draw =
            std::ranges::find_if(gl.draws(), [&](const RecordedDraw& each) { return each.uses(picture); });
        return draw == gl.draws().end() ? std::nullopt : std::optional(draw->bounds());
    }

    std::optional<ScreenRect> place_of_gauge(int gauge) const { return place_of(GameBitmaps[Gauges[gauge]]); }

    // Which of a run of gauge pictures was drawn, counting from its first; -1 for none.
    int drawn_of(int first_gauge, int count) const
    {
        for (int offset = 0; offset < count; ++offset)
            if (place_of_gauge(first_gauge + offset))
                return offset;
        return -1;
    }

    // The whole string has to match, padding included: "  325" is found where "325" is not. Use
    // shows() for a part of a text.
    std::optional<Position> place_of_text(std::string_view text) const
    {
        for (const RecordedText& drawn : gl.texts())
            if (drawn.text == text)
                return Position{drawn.x, drawn.y};
        return std::nullopt;
    }

    bool shows(std::string_view text) const { return gl.all_text().find(text) != std::string::npos; }

    static std::string text(int id, std::string_view rest = "") { return game_text(id) + std::string(rest); }

    MenuScreen screen;
    GlRecording gl;
    player& me = local_player();

private:
    bitmap_index next_bitmap_ = 1000;
};
