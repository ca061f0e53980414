/*
 * Draws one side of a segment, as a whole or as two triangles. render_side chooses the faces that
 * are turned to the eye; render_face drops those outside the view and lights each remaining corner
 * from the light stored in the side and from Dynamic_light; draw_textured then picks the blending
 * and draws with one texture or two. The eye position, the projected Segment_points and
 * Dynamic_light are shared state that must be ready for the current view beforehand.
 */
#include "game/render/mine_side.h"

#include "engine/graphics/canvas.h"
#include "engine/graphics/gl/primitives.h"
#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/assets/clip_ids.h"
#include "game/assets/model_ids.h"
#include "game/assets/textures.h"
#include "game/render/lighting.h"
#include "game/render/render.h"
#include "game/render/side_order.h"
#include "game/render/side_textures.h"
#include "game/render/view_points.h"
#include "game/render/visibility.h"
#include "game/state/player_config.h"
#include "game/world/mine/reactor.h"

#include <algorithm>

namespace {

// With coloured light on, red sinks no lower than this while green and blue follow the flash all
// the way down, so the mine pulses red.
constexpr fix LEAST_RED_FLASH = 0.75_fix;
constexpr double ALPHA_EFFECTS_DIMMING = 0.93; // leaves room for what is added on top

// The corners of a side that make up each of its faces.
constexpr std::array WHOLE_SIDE{0, 1, 2, 3};
// Each triangle keeps the corners in the order of the whole side, so all faces wind the same way.
constexpr std::array TRIANGLE_012{0, 1, 2};
constexpr std::array TRIANGLE_023{0, 2, 3};
constexpr std::array TRIANGLE_123{1, 2, 3};
constexpr std::array TRIANGLE_013{0, 1, 3};

fix corner_brightness(fix stored, const g3_lrgb& dynamic)
{
    const fix own = Control_center_destroyed ? fixmul(flash_scale, stored) : stored;
    return std::min(own + (dynamic.r + dynamic.g + dynamic.b) / 3, FIX_ONE);
}

g3_lrgb flashing_color(fix brightness)
{
    const fix red_scale = PlayerCfg.DynLightColor ? std::max(flash_scale, LEAST_RED_FLASH) : flash_scale;
    // With flash_scale at 0.5 and a brightness of 0.8, green and blue become 0.4, and red 0.6 if
    // coloured light is on.
    const fix dimmed = fixmul(flash_scale, brightness);
    return {fixmul(red_scale, brightness), dimmed, dimmed};
}

g3_lrgb corner_color(fix stored, fix brightness, const g3_lrgb& dynamic)
{
    const auto limited = [](fix channel) {
        // Capped before it is dimmed, so with alpha effects no channel ends above 0.93.
        channel = std::min(channel, FIX_ONE);
        return PlayerCfg.AlphaEffects ? static_cast<fix>(channel * ALPHA_EFFECTS_DIMMING) : channel;
    };
    const g3_lrgb own = Control_center_destroyed ? flashing_color(brightness) : g3_lrgb{stored, stored, stored};
    return {limited(own.r + dynamic.r), limited(own.g + dynamic.g), limited(own.b + dynamic.b)};
}

void draw_textured(const side& s, PointList points, std::span<const g3_uvl> uvls, std::span<const g3_lrgb> colors)
{
    const SideBitmaps bitmaps = side_bitmaps(s);
    if (PlayerCfg.AlphaEffects && TmapInfo[s.tmap_num].eclip_num == ECLIP_FUEL_CENTER)
        gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_ADD);
    if (bitmaps.overlay)
        g3_draw_tmap_2(points, uvls, colors, *bitmaps.base, *bitmaps.overlay, bitmaps.overlay_turns);
    else
        g3_draw_tmap(points, uvls, colors, *bitmaps.base);
    // The blend mode outlasts the call, so it must go back to normal or whatever is drawn next
    // would be added too.
    gr_settransblend(FADE_LEVEL_OPAQUE, CANVAS_BLEND_NORMAL);
}

template <std::size_t Count>
void render_face(const segment& seg, int sidenum, const std::array<int, Count>& corners)
{
    std::array<int, Count> vertices;
    std::array<const g3_point*, Count> points;
    // All bits set is neutral for the AND below. A bit that survives it means that every corner
    // lies beyond the same edge of the view: codes 1, 1 and 3 leave 1 and the face is skipped,
    // while 1 and 2 leave 0 and it is drawn.
    std::uint8_t shared_codes = 0xFF;
    for (std::size_t i = 0; i < Count; ++i) {
        // Two numberings meet here: the side's own corners index its uvls, while the vertex number
        // found through Side_to_verts indexes Segment_points and Dynamic_light.
        vertices[i] = seg.verts[Side_to_verts[sidenum][corners[i]]];
        points[i] = &Segment_points[vertices[i]];
        shared_codes &= points[i]->codes;
    }
    if (shared_codes != 0)
        return;

    const side& s = seg.sides[sidenum];
    std::array<g3_uvl, Count> uvls;
    std::array<g3_lrgb, Count> colors;
    for (std::size_t i = 0; i < Count; ++i) {
        const uvl& stored = s.uvls[corners[i]];
        const g3_lrgb& dynamic = Dynamic_light[vertices[i]];
        uvls[i] = {stored.u, stored.v, corner_brightness(stored.l, dynamic)};
        colors[i] = corner_color(stored.l, uvls[i].l, dynamic);
    }
    draw_textured(s, points, uvls, colors);
}

} // namespace

void render_side(segment& seg, int sidenum)
{
    side& s = seg.sides[sidenum];
    // The number is replaced in the mine itself, before draw_textured uses it as an index into
    // TmapInfo.
    if (!in_range(s.tmap_num, NumTextures))
        s.tmap_num = TEXTURE_FALLBACK;

    const vms_vector to_eye = vm_vec_sub(Viewer_eye, side_plane_point(seg, sidenum));
    const auto draw_if_facing = [&](int facenum, const auto& corners) {
        // Only the sign matters; a face seen exactly edge-on counts as facing.
        if (vm_vec_dot_exact(to_eye, s.normals[facenum]) >= 0)
            render_face(seg, sidenum, corners);
    };
    switch (s.type) {
    case SIDE_IS_QUAD:
        draw_if_facing(0, WHOLE_SIDE);
        break;
    case SIDE_IS_TRI_02:
        draw_if_facing(0, TRIANGLE_012);
        draw_if_facing(1, TRIANGLE_023);
        break;
    case SIDE_IS_TRI_13:
        // The face number selects the normal, so it must stay with its triangle: normal 1 belongs
        // to corners 1, 2, 3 and normal 0 to corners 0, 1, 3.
        draw_if_facing(1, TRIANGLE_123);
        draw_if_facing(0, TRIANGLE_013);
        break;
    default:
        Error("Illegal side type in render_side, type = %i, segment # = %i, side # = %i\n", s.type, segment_number(seg),
              sidenum);
    }
}
