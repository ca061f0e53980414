/*
 * Keeps a fixed table that ties objects hanging in walls to the wall's number and to their own
 * signature. An entry is made when an object sticks, and it is freed by the sweep once the object
 * is gone, or together with its wall. The wall number doubles as the mark of a free slot.
 */
#include "game/world/mine/stuck_objects.h"

#include "game/state/game_clock.h"
#include "game/world/mine/segment.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/object.h"

#include <algorithm>

namespace {

constexpr int MAX_STUCK_OBJECTS = 32;
constexpr int FREE_SLOT = -1;
constexpr fix RELEASED_LIFETIME = 0.25_fix;

struct stuck_object {
    int objnum = 0;
    int wallnum = 0;
    int signature = 0;
};

// The slots start out as entries of wall 0, which the sweep of every frame frees one by one; see docs/quirks.md.
std::array<stuck_object, MAX_STUCK_OBJECTS> Stuck_objects;
int Num_stuck_objects = 0;

bool is_still_there(const stuck_object& entry)
{
    // An object number can pass to a new object, so only an equal signature shows that this is
    // still the one that stuck.
    return Objects[entry.objnum].signature == entry.signature;
}

} // namespace

void add_stuck_object(object& obj, int segnum, int sidenum)
{
    const int wallnum = Segments[segnum].sides[sidenum].wall_num;
    if (wallnum == -1)
        return;
    if (Walls[wallnum].flags & WALL_BLASTED)
        obj.flags |= OF_SHOULD_BE_DEAD;

    // When all 32 slots are taken, the object is simply not remembered.
    const auto slot = std::ranges::find(Stuck_objects, FREE_SLOT, &stuck_object::wallnum);
    if (slot != Stuck_objects.end()) {
        *slot = {object_number(obj), wallnum, obj.signature};
        ++Num_stuck_objects;
    }
}

void remove_obsolete_stuck_objects()
{
    // Tick 70 looks at slot 70 % 32 = 6.
    stuck_object& entry = Stuck_objects[d_tick_count % MAX_STUCK_OBJECTS];
    if (entry.wallnum != FREE_SLOT && (entry.wallnum == 0 || !is_still_there(entry))) {
        entry.wallnum = FREE_SLOT;
        --Num_stuck_objects;
    }
}

void kill_stuck_objects(int wallnum)
{
    if (Num_stuck_objects == 0 || wallnum == -1)
        return;

    // Counted afresh from the entries that stay, in the same pass that frees this wall's.
    Num_stuck_objects = 0;
    for (stuck_object& entry : Stuck_objects) {
        if (entry.wallnum == wallnum) {
            if (is_still_there(entry) && Objects[entry.objnum].type == OBJ_WEAPON)
                Objects[entry.objnum].lifeleft = RELEASED_LIFETIME;
            entry.wallnum = FREE_SLOT;
        } else if (entry.wallnum != FREE_SLOT) {
            ++Num_stuck_objects;
        }
    }
}
