/*
 * Packs the state of the level's monitors into one 32-bit word, applies such a word to another
 * copy of the level, and announces the doors and walls that have changed. Writing and reading the
 * word share for_each_monitor, so a bit means the same face on both machines as long as both walk
 * the same level in the same order.
 */
#include "game/net/mine_changes.h"

#include "game/assets/clips.h"
#include "game/assets/textures.h"
#include "game/ports/multi.h"
#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"

#include <algorithm>

namespace {

int overlay_texture(const side& face)
{
    return face.tmap_num2 & OVERLAY_TEXTURE_MASK;
}

// What a shot leaves of the texture; -1 unless it is an intact monitor.
int wreck_of(int texture)
{
    const int effect = TmapInfo[texture].eclip_num;
    return effect == -1 ? -1 : Effects[effect].dest_bm_num;
}

bool is_wreck(int texture)
{
    return std::ranges::any_of(used_effects(),
                               [texture](const eclip& effect) { return effect.dest_bm_num == texture; });
}

// Wrecks count too, so that a monitor keeps its bit when another is destroyed. The bits run out after 32.
void for_each_monitor(auto visit)
{
    std::uint32_t bit = 1;
    for (segment& seg : level_segments()) {
        for (side& face : seg.sides) {
            const int texture = overlay_texture(face);
            if (texture == 0 || (wreck_of(texture) == -1 && !is_wreck(texture)))
                continue;
            visit(face, bit);
            // After the 32nd monitor the shift leaves zero. Later faces are still visited, but
            // their empty bit neither marks nor matches anything.
            bit <<= 1;
        }
    }
}

} // namespace

std::uint32_t net_udp_create_monitor_vector()
{
    std::uint32_t destroyed = 0;
    for_each_monitor([&destroyed](const side& face, std::uint32_t bit) {
        // A visited face that has nothing to turn into was let through by is_wreck, so it is
        // destroyed already.
        if (wreck_of(overlay_texture(face)) == -1)
            destroyed |= bit;
    });
    return destroyed;
}

void net_udp_process_monitor_vector(std::uint32_t destroyed)
{
    for_each_monitor([destroyed](side& face, std::uint32_t bit) {
        const int wreck = wreck_of(overlay_texture(face));
        // Only the texture is exchanged and the rotation bits stay. The test for -1 matters, since
        // or-ing that in would set every bit.
        if ((destroyed & bit) != 0 && wreck != -1)
            face.tmap_num2 = static_cast<std::int16_t>(wreck | (face.tmap_num2 & OVERLAY_ROTATION_MASK));
    });
}

void net_udp_send_door_updates()
{
    for (int wall_num = 0; wall_num < Num_walls; ++wall_num) {
        const wall& w = Walls[wall_num];
        const bool is_open_door = w.type == WALL_DOOR && (w.state == WALL_DOOR_OPENING || w.state == WALL_DOOR_WAITING);
        const bool is_blastable = w.type == WALL_BLASTABLE;
        if (is_open_door || (is_blastable && (w.flags & WALL_BLASTED) != 0))
            multi_send_door_open(w.segnum, w.sidenum);
        else if (is_blastable && w.hps != WALL_FULL_STRENGTH)
            multi_send_hostage_door_status(wall_num);
    }
}
