// What is seen during the flight out of the mine: the tunnel, and then the sky, the ground and the tunnel's mouth.
#include "engine/fixmath/random.h"
#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/graphics/palette.h"
#include "game/assets/polyobj.h"
#include "game/render/object_draw.h"
#include "game/render/render.h"
#include "game/render/visibility.h"
#include "game/scenes/endlevel.h"
#include "game/scenes/exit_scene.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/world/objects/object.h"

#include <utility>

namespace {

constexpr int STAR_COUNT = 500;
constexpr int STARS_PER_SHADE = 64;
constexpr int BRIGHTEST_STAR = 62;
constexpr int STAR_SHADE_STEP = 6;
constexpr fix STAR_RADIUS = 3_fix;
constexpr fix STAR_SPREAD = 0.25_fix; // for each step of a random number

constexpr fix EXIT_MODEL_OFFSET = 15_fix;

// One more segment of the tunnel shows for every so many units that the eye is nearer than the limit.
constexpr int TUNNEL_VIEW_LIMIT = 200;
constexpr int UNITS_PER_TUNNEL_SEGMENT = 36;

// Directions above the horizon, in the frame of the ground.
std::array<vms_vector, STAR_COUNT> stars;

void generate_starfield()
{
    for (vms_vector& star : stars) {
        // x and z reach about 4096 units either way and y runs from 0 to about 4096, so no star
        // lies below the horizon.
        star.x = (d_rand() - D_RAND_MAX / 2) * STAR_SPREAD;
        star.z = (d_rand() - D_RAND_MAX / 2) * STAR_SPREAD;
        star.y = d_rand() / 2 * STAR_SPREAD;
    }
}

void draw_stars(const vms_matrix& surface)
{
    g3_start_instance_matrix(vmd_zero_vector, &surface);
    for (int n = 0; n < STAR_COUNT; ++n) {
        if (n % STARS_PER_SHADE == 0) {
            // The first 64 stars get shade 62 and each further group is 6 darker, down to 20 for
            // the last 52.
            const int grey = BRIGHTEST_STAR - n / STARS_PER_SHADE * STAR_SHADE_STEP;
            gr_setcolor(gr_find_closest_color(grey, grey, grey));
        }
        g3_point point;
        // The star is turned with the view but not shifted by the eye's position, so it stays put
        // in the sky however far the ship flies.
        if (g3_add_delta_vec(point, g3_point{}, g3_rotate_delta_vec(stars[n])) == 0)
            g3_draw_sphere(point, STAR_RADIUS);
    }
    g3_done_instance();
}

void draw_satellite(const Satellite& satellite)
{
    g3_point foot;
    // Unlike the stars, the satellite has a place in the world, so it shifts as the eye moves.
    if (g3_rotate_point(foot, satellite.foot) & CC_BEHIND)
        return;
    g3_point top;
    g3_add_delta_vec(top, foot, g3_rotate_delta_vec(satellite.height));
    g3_draw_rod_tmap(satellite.picture, foot, satellite.half_width, top, satellite.half_width, FULL_LIGHT);
}

// The terrain calls this while it is being drawn, so Viewer_eye must be set before. The depth is
// changed for this one call and then put back. At 20 units it is 180 / 36 = 5, at 100 it is 2, and
// past 164 it is zero or less.
void draw_tunnel_from_outside()
{
    const int distance = fix_to_int(vm_vec_dist_quick(Exit_scene->ground.origin, Viewer_eye));
    const int usual_depth = std::exchange(Render_depth, (TUNNEL_VIEW_LIMIT - distance) / UNITS_PER_TUNNEL_SEGMENT);
    render_mine(Exit_scene->exit.segnum);
    Render_depth = usual_depth;
}

void draw_exit_model(const MineExit& exit)
{
    draw_polygon_model(vm_vec_scale_add(exit.center, exit.orient.fvec, EXIT_MODEL_OFFSET), exit.orient, {},
                       mine_destroyed ? destroyed_exit_modelnum : exit_modelnum, 0, FULL_LIGHT);
}

void draw_exit_explosion(const object& fireball)
{
    if (PlayerCfg.AlphaEffects)
        gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD);
    draw_fireball(fireball);
    // Put back in either case, or the ship, drawn next, would be blended like the fireball.
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}

void render_external_scene(ExitScene& scene, const vms_vector& eye)
{
    Viewer_eye = eye;
    g3_set_view_matrix(eye, Viewer->orient, Render_zoom);
    gr_clear_canvas(gr_find_closest_color(0, 0, 0));
    draw_stars(scene.ground.orient);
    draw_satellite(scene.satellite);

    // Ground and tunnel are drawn without the depth test, so they cover the sky and each other by
    // order alone. The test is on again for the exit model, the fireball and the ship.
    ogl_toggle_depth_test(false);
    scene.terrain.render(scene.ground, Viewer->pos, scene.terrain_texture, draw_tunnel_from_outside);
    ogl_toggle_depth_test(true);

    draw_exit_model(scene.exit);
    if (const object* fireball = external_explosion())
        draw_exit_explosion(*fireball);
    render_object(*ConsoleObject);
}

void endlevel_render_mine(vms_vector eye)
{
    // A player's eye moves ahead of the ship's centre by three quarters of its size; a camera's
    // stays where it is.
    if (Viewer->type == OBJ_PLAYER)
        vm_vec_scale_add2(eye, Viewer->orient.fvec, Viewer->size * 3 / 4);
    render_mine_from(eye, Endlevel_sequence == ENDLEVEL_LOOKBACK);
}

} // namespace

void init_endlevel()
{
    // Must come before the first frame outside, since until then the stars are zero vectors
    // without a direction.
    generate_starfield();
}

void render_endlevel_frame(fix eye_offset)
{
    const vms_vector eye = vm_vec_scale_add(Viewer->pos, Viewer->orient.rvec, eye_offset);
    g3_start_frame();
    // The comparison relies on the stages being numbered in the order of the flight. Without a
    // scene the mine is drawn at any stage.
    if (Endlevel_sequence >= ENDLEVEL_OUTSIDE && Exit_scene)
        render_external_scene(*Exit_scene, eye);
    else
        endlevel_render_mine(eye);
    g3_end_frame();
}
