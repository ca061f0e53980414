/*
 * Paints the current state of a briefing from back to front: picture, inset, animation, robot,
 * text. The picture covers the whole screen, so the text is drawn anew from the list of glyphs
 * each time. Drawing also moves the animation and the robot on by one step, which ties their pace
 * to the number of draws and not to the clock.
 */
#include "game/scenes/briefing_record.h"

#include "engine/graphics/blit.h"
#include "engine/graphics/gl/screen_draw.h"
#include "engine/graphics/text.h"
#include "engine/platform/timer.h"
#include "game/assets/piggy.h"
#include "game/assets/polyobj.h"
#include "game/assets/robot_info.h"
#include "game/ui/menu_background.h"

#include <algorithm>

namespace {

constexpr BriefingBox INSET_CORNER{220, 55};

constexpr int LAST_LOOP_FRAME = 10;
constexpr int LAST_SWING_FRAME = 14;
// The draw that changes the frame comes on top of these, so a frame stays for 7 draws and a
// turning point for 65.
constexpr int FRAME_HOLD = 6; // in draws
constexpr int TURNING_POINT_HOLD = 64;

constexpr fixang ROBOT_TURN_PER_DRAW = 150;
constexpr fix CURSOR_BLINK_PERIOD = 0.5_fix;

// Enlarges a bitmap that was made for a screen of the base size, and keeps its shape.
void draw_scaled(const gr_bm& bm, const BriefingBox& corner, float base_width, float base_height)
{
    const BriefingBox place = to_screen_pixels(corner);
    // The smaller ratio keeps the whole bitmap in proportion. With a base of 320x200, a 1920x1080
    // screen gives min(6, 5.4), and a bitmap 64 wide is drawn 345 wide.
    const float scale = std::min(grd_curscreen->w / base_width, grd_curscreen->h / base_height);
    ogl_ubitmapm_cs(place.left, place.top, static_cast<int>(bm.w * scale), static_cast<int>(bm.h * scale), bm);
}

void draw_inset(const gr_bm& inset)
{
    if (HiresGFXAvailable)
        draw_scaled(inset, INSET_CORNER, HIGH_RESOLUTION_WIDTH, HIGH_RESOLUTION_HEIGHT);
    else
        draw_scaled(inset, INSET_CORNER, BRIEFING_LAYOUT_WIDTH, BRIEFING_LAYOUT_HEIGHT);
}

void advance_animation(BriefingAnimation& animation)
{
    if (animation.hold > 0) {
        --animation.hold;
        return;
    }
    animation.hold = FRAME_HOLD;
    if (animation.mode == AnimationMode::loop) {
        animation.frame = animation.frame < LAST_LOOP_FRAME ? animation.frame + 1 : 0;
        return;
    }
    // A new animation starts at frame 0 but keeps the step of the one before. With a step of -1
    // the clamp holds it at 0, and the test below turns it round.
    animation.frame = std::clamp(animation.frame + animation.step, 0, LAST_SWING_FRAME);
    if (animation.frame == 0 || animation.frame == LAST_SWING_FRAME) {
        animation.step = animation.frame == 0 ? 1 : -1;
        animation.hold = TURNING_POINT_HOLD;
    }
}

void draw_animation(BriefingAnimation& animation)
{
    advance_animation(animation);
    // The suffix takes at most three characters, as in "#14", so a name of 28 still fits.
    const auto name = FixedString<31>::format("%s#%d", animation.name.c_str(), animation.frame);
    draw_scaled(resident_bitmap(piggy_find_bitmap(name)), BRIEFING_ANIMATION_CORNER, BRIEFING_LAYOUT_WIDTH,
                BRIEFING_LAYOUT_HEIGHT);
}

void draw_robot(briefing& br)
{
    // The cast lets the heading wrap round after a full turn.
    br.robot_orient.h = static_cast<fixang>(br.robot_orient.h + ROBOT_TURN_PER_DRAW);
    const BriefingBox box = to_screen_pixels(BRIEFING_ROBOT_BOX);
    gr_canvas robot_canvas = gr_create_sub_canvas(*grd_curcanv, box.left, box.top, box.width, box.height);
    const CanvasScope scope(robot_canvas);
    draw_model_picture(Robot_info[br.robot_type].model_num, br.robot_orient);
}

int cursor_color(const briefing& br)
{
    const int current = br.text_colors[br.current_color];
    // While typing, the cursor has the colour of the last glyph, so a colour code shows only with
    // the next character.
    if (!br.page_done && !br.screen_done)
        return br.glyphs.empty() ? current : br.glyphs.back().color;
    // While waiting for the reader, it is hidden in the first half of each period.
    return timer_query() % CURSOR_BLINK_PERIOD <= CURSOR_BLINK_PERIOD / 2 ? br.erase_color : current;
}

void draw_text(const briefing& br)
{
    gr_set_curfont(Gamefonts[GFONT_HUD]);
    for (const glyph& typed : br.glyphs) {
        gr_set_fontcolor(typed.color, -1);
        gr_string(typed.x + 1, typed.y, {&typed.character, 1});
    }
    if (br.cursor_on) {
        gr_set_fontcolor(cursor_color(br), -1);
        gr_string(br.pen_x, br.pen_y, "_");
    }
}

} // namespace

void draw_briefing(briefing& br)
{
    if (br.picture.data)
        show_fullscr(br.picture);
    if (br.inset.data)
        draw_inset(br.inset);
    if (!br.animation.name.empty())
        draw_animation(br.animation);
    if (br.robot_type != NO_BRIEFING_ROBOT)
        draw_robot(br);
    draw_text(br);
}
