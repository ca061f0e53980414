/*
 * Plays out the destruction of walls over a fixed time, in a small table of slots. explode_wall
 * claims a free slot, and do_exploding_wall_frame advances each slot in use, which makes the
 * fireballs that have come due, shows the wall as blasted after three quarters of the time and
 * frees the slot at the end.
 */
#include "game/world/mine/exploding_wall.h"

#include "engine/fixmath/random.h"
#include "game/assets/clip_ids.h"
#include "game/assets/sound_ids.h"
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/objects/explosion.h"

#include <algorithm>

namespace {

constexpr int MAX_EXPLODING_WALLS = 10;
constexpr fix EXPLOSION_TIME = 1_fix;
constexpr fix OPENS_AFTER = 0.75_fix;

constexpr int NUM_FIREBALLS = 32;
constexpr fix FIRST_FIREBALL_SIZE = 4.5_fix;
constexpr fix FIREBALL_GROWTH = 9_fix / NUM_FIREBALLS;
constexpr int FIREBALLS_PER_BLAST = 4;
constexpr Blast WALL_BLAST{.damage = 4_fix, .distance = 20_fix, .force = 50_fix};

struct expl_wall {
    int segnum = -1; // -1 in a free slot
    int sidenum = 0;
    fix time = 0;
};

std::array<expl_wall, MAX_EXPLODING_WALLS> expl_wall_list;

// They come faster and faster.
int fireballs_due(fix time)
{
    // The count grows with the square of the time: 8 fireballs after half a second, 18 after 0.75
    // and all 32 after one second.
    const fix fraction = fixdiv(time, EXPLOSION_TIME);
    return fix_to_int(NUM_FIREBALLS * fixmul(fraction, fraction));
}

vms_vector random_point_on_side(int segnum, int sidenum)
{
    const auto verts = get_side_verts(segnum, sidenum);
    const vms_vector& corner = Vertices[verts[1]];
    vms_vector point = corner;
    // Adds a separate random share of each of the two edges that meet at this corner; the fourth
    // corner of the side plays no part.
    vm_vec_scale_add2(point, vm_vec_sub(Vertices[verts[0]], corner), d_rand() * 2);
    vm_vec_scale_add2(point, vm_vec_sub(Vertices[verts[2]], corner), d_rand() * 2);
    return point;
}

// The later a fireball comes, the larger it is and the deeper it sits in the wall.
void make_fireball(const expl_wall& slot, int index)
{
    const fix size = FIRST_FIREBALL_SIZE + index * FIREBALL_GROWTH;
    const vms_vector& normal = Segments[slot.segnum].sides[slot.sidenum].normals[0];
    vms_vector pos = random_point_on_side(slot.segnum, slot.sidenum);
    // The first fireball has size 4.5 and sits 4.5 out along the normal; the last has size 13.2
    // and sits only about 0.4 out.
    vm_vec_scale_add2(pos, normal, size * (NUM_FIREBALLS - index) / NUM_FIREBALLS);

    if (index % FIREBALLS_PER_BLAST == 0)
        object_create_badass_explosion(nullptr, slot.segnum, pos, size, VCLIP_SMALL_EXPLOSION, WALL_BLAST);
    else
        object_create_explosion(slot.segnum, pos, size, VCLIP_SMALL_EXPLOSION);
}

void advance(expl_wall& slot)
{
    // Must be read before the time moves on, as the difference between the two counts is what this
    // step has to make.
    const int made_so_far = fireballs_due(slot.time);
    slot.time = std::min(slot.time + FrameTime, EXPLOSION_TIME);
    if (slot.time > OPENS_AFTER)
        WallPair(Segments[slot.segnum], slot.sidenum).show_blasted();
    for (int index = made_so_far; index < fireballs_due(slot.time); ++index)
        make_fireball(slot, index);
    // The limit on the time above makes this equality certain to be reached. The slot is cleared
    // after the loop, which still needs its segment and side.
    if (slot.time == EXPLOSION_TIME)
        slot = {};
}

} // namespace

void init_exploding_walls()
{
    expl_wall_list.fill({});
}

bool explode_wall(int segnum, int sidenum)
{
    const auto slot = std::ranges::find(expl_wall_list, -1, &expl_wall::segnum);
    if (slot == expl_wall_list.end())
        return false;
    *slot = {segnum, sidenum, 0};
    WallPair(Segments[segnum], sidenum).play_sound(SOUND_EXPLOSION);
    return true;
}

void do_exploding_wall_frame()
{
    for (expl_wall& slot : expl_wall_list)
        if (slot.segnum != -1)
            advance(slot);
}
