/*
 * Keeps all objects in one fixed table and names them by their index in it. Three structures run
 * through that table: a stack of free slots, a doubly linked list of the objects in each segment,
 * and a list of the fireballs attached to an object. Creating an object takes a slot, fills it and
 * links it to a segment; deleting undoes this in reverse, after cutting attachments. The free
 * stack and the segment lists can each be rebuilt from the table alone, by special_reset_objects
 * and obj_relink_all.
 */
#include "game/world/objects/object.h"

#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/weapon_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/debris.h"

#include <algorithm>
#include <limits>

std::array<object, MAX_OBJECTS> Objects;
// The upper bound for loops over the table; slots below it can be free. It is -1 when
// reset_objects leaves nothing.
int Highest_object_index = 0;
// Both the number of slots in use and the position of the top of the free stack.
int num_objects = 0;
object* ConsoleObject = Objects.data();
object* Viewer = Objects.data();
int Debris_object_count = 0;

namespace {

constexpr fix NEW_OBJECT_SHIELDS = 20.0_fix;
constexpr int MAX_DEBRIS_OBJECTS = 15; // unless the pilot wants debris to stay

// A stack: the entries from num_objects on are the free slots, and the one freed last is reused first.
std::array<std::int16_t, MAX_OBJECTS> free_obj_list;

int last_signature = 0;

// Mirrors obj_allocate: with 5 in use, the slot goes into entry 4 and the count becomes 4, so the
// next allocation reads entry 4.
void push_free_slot(int objnum)
{
    free_obj_list[--num_objects] = static_cast<std::int16_t>(objnum);
}

void obj_free(int objnum)
{
    push_free_slot(objnum);
    if (objnum != Highest_object_index)
        return;
    // Passes over slots freed earlier: if 7 goes while 5 and 6 are free and 4 is in use, the index
    // drops to 4.
    do
        --Highest_object_index;
    while (Highest_object_index >= 0 && Objects[Highest_object_index].type == OBJ_NONE);
}

// Segment 0 as well when no level is loaded, since the ship waits in it.
void empty_segment_lists()
{
    for (segment& seg : std::span(Segments).first(std::max(Num_segments, 1)))
        seg.objects = -1;
}

bool has_room_for_debris()
{
    return Debris_object_count < MAX_DEBRIS_OBJECTS || debris_is_persistent();
}

// Sets links to -1 rather than 0, because 0 is a valid object number. Needs type, id, control and
// render type to be filled in before.
void set_defaults_of_kind(object& obj)
{
    if (obj.control_type == CT_POWERUP)
        obj.powerup_info.count = 1;
    if (obj.control_type == CT_EXPLOSION) {
        obj.explosion_info.attach_parent = -1;
        obj.explosion_info.prev_attach = -1;
        obj.explosion_info.next_attach = -1;
    }
    if (obj.render_type == RT_POLYOBJ)
        obj.polyobj_info.tmap_override = -1;
    if (obj.type == OBJ_WEAPON) {
        if (Weapon_info[obj.id].persistent)
            obj.physics_info.flags |= PF_PERSISTENT;
        obj.laser_info.creation_time = GameTime64;
        obj.laser_info.last_hitobj = -1;
        obj.laser_info.multiplier = FIX_ONE;
    }
}

// Exploding objects count whatever their type. Proximity bombs stay unless everything is to be
// cleared.
bool is_transient(const object& obj, bool clear_all)
{
    if (obj.type == OBJ_NONE)
        return false;
    if (obj.flags & OF_EXPLODING)
        return true;
    if (obj.type == OBJ_WEAPON)
        return clear_all || obj.id != WEAPON_ID_PROXIMITY;
    return obj.type == OBJ_FIREBALL || obj.type == OBJ_DEBRIS;
}

// Leaves attach_parent as it is; OF_ATTACHED is what obj_delete asks before detaching.
void forget_attachment(object& explosion)
{
    explosion.explosion_info.next_attach = -1;
    explosion.explosion_info.prev_attach = -1;
    explosion.flags &= ~OF_ATTACHED;
}

} // namespace

void init_objects()
{
    collide_init();
    Objects.fill({});
    reset_objects(0);
    empty_segment_lists();

    // The stack was just filled in ascending order, so the ship gets slot 0. The pointer must be
    // set before init_player_object, which writes through it.
    ConsoleObject = Viewer = &Objects[obj_allocate()];
    init_player_object();
    obj_link(object_number(*ConsoleObject), 0);
}

// Keeps the first `count` slots and frees the rest. It takes those kept to be all in use;
// special_reset_objects handles a table with gaps.
void reset_objects(int count)
{
    for (int objnum = count; objnum < MAX_OBJECTS; ++objnum) {
        free_obj_list[objnum] = static_cast<std::int16_t>(objnum);
        Objects[objnum].type = OBJ_NONE;
        Objects[objnum].segnum = -1;
    }
    num_objects = count;
    Highest_object_index = count - 1;
    Debris_object_count = 0;
}

void special_reset_objects()
{
    num_objects = MAX_OBJECTS;
    Highest_object_index = 0;
    // Runs downwards so that the lowest free slot ends on top. With 0, 1 and 3 in use, the count
    // ends at 3 and slot 2 is handed out next.
    for (int objnum = MAX_OBJECTS - 1; objnum >= 0; --objnum) {
        if (Objects[objnum].type == OBJ_NONE)
            push_free_slot(objnum);
        else
            Highest_object_index = std::max(Highest_object_index, objnum);
    }
}

// Only reserves the slot: its type is still OBJ_NONE until the caller fills it in. Gives -1 when
// the table is full.
int obj_allocate()
{
    if (num_objects >= MAX_OBJECTS)
        return -1;
    const int objnum = free_obj_list[num_objects++];
    Highest_object_index = std::max(Highest_object_index, objnum);
    return objnum;
}

// Signatures run from 1 to 32767 and then start at 1 again, passing over those that living objects
// hold.
int obj_get_signature()
{
    // Demos store signatures in 16 bits.
    const auto has_it = [](const object& obj) { return obj.signature == last_signature && obj.type != OBJ_NONE; };
    do
        last_signature = last_signature % std::numeric_limits<std::int16_t>::max() + 1;
    while (std::ranges::any_of(Objects, has_it));
    return last_signature;
}

// Returns the new object's number, or -1 for an invalid segment, a position in no segment, too
// much debris or a full table.
int obj_create(object_type type, int id, int segnum, const vms_vector& pos, const vms_matrix* orient, fix size,
               control_type control, movement_type movement, render_type render)
{
    if (!is_valid_segment(segnum) || (type == OBJ_DEBRIS && !has_room_for_debris()))
        return -1;
    // The segment given is a starting point for the search, not the final word. The search comes
    // before obj_allocate, so its failure costs no slot.
    if (!segment_contains(segnum, pos))
        segnum = find_point_seg(pos, segnum);
    const int objnum = segnum == -1 ? -1 : obj_allocate();
    if (objnum == -1)
        return -1;

    // Built aside, because `pos` and `orient` may still point into the slot that is being reused.
    object obj;
    obj.signature = obj_get_signature();
    obj.type = type;
    obj.id = static_cast<std::uint8_t>(id);
    obj.control_type = control;
    obj.movement_type = movement;
    obj.render_type = render;
    obj.attached_obj = -1;
    obj.pos = obj.last_pos = pos;
    if (orient)
        obj.orient = *orient;
    obj.size = size;
    obj.shields = NEW_OBJECT_SHIELDS;
    obj.contains_type = -1;
    obj.lifeleft = IMMORTAL_TIME;
    set_defaults_of_kind(obj);

    Objects[objnum] = obj;
    // Has to follow the copy, which would otherwise overwrite the segment number and the list
    // links set here.
    obj_link(objnum, segnum);
    if (type == OBJ_DEBRIS)
        ++Debris_object_count;
    return objnum;
}

namespace {

// Saved games and demos can hold any links, so the two below trust none of them.
void obj_detach_one(object& explosion)
{
    const explosion_info& links = explosion.explosion_info;
    object* parent = is_valid_objnum(links.attach_parent) ? &Objects[links.attach_parent] : nullptr;
    // With no living parent or no list to leave, only the flag is cleared and no neighbour is
    // touched.
    if (!parent || parent->type == OBJ_NONE || parent->attached_obj == -1) {
        explosion.flags &= ~OF_ATTACHED;
        return;
    }

    const std::int16_t next = is_valid_objnum(links.next_attach) ? links.next_attach : std::int16_t{-1};
    if (next != -1)
        Objects[next].explosion_info.prev_attach = links.prev_attach;
    // Without a valid previous link the explosion is taken for the head of the list, so the parent
    // is moved on to the next one.
    if (is_valid_objnum(links.prev_attach))
        Objects[links.prev_attach].explosion_info.next_attach = next;
    else
        parent->attached_obj = next;
    forget_attachment(explosion);
}

void obj_detach_all(object& parent)
{
    // Each link is cut as it is followed, so even a ring comes to an end.
    int objnum = parent.attached_obj;
    while (is_valid_objnum(objnum)) {
        object& explosion = Objects[objnum];
        // Read before forget_attachment, which resets this link.
        objnum = explosion.explosion_info.next_attach;
        forget_attachment(explosion);
    }
    parent.attached_obj = -1;
}

} // namespace

// Deleting a free slot does nothing, so a repeated call cannot put the same slot on the stack
// twice.
void obj_delete(int objnum)
{
    object& obj = Objects[objnum];
    if (obj.type == OBJ_NONE)
        return;
    // The view returns to the player's ship, so that Viewer does not stay on a freed slot.
    if (&obj == Viewer)
        Viewer = ConsoleObject;
    if (obj.flags & OF_ATTACHED)
        obj_detach_one(obj);
    // The fireballs themselves live on, no longer attached.
    obj_detach_all(obj);
    // Debris that came from a file was never counted.
    if (obj.type == OBJ_DEBRIS && Debris_object_count > 0)
        --Debris_object_count;

    obj_unlink(objnum);
    obj.type = OBJ_NONE;
    obj.signature = -1;
    obj_free(objnum);
}

void clear_transient_objects(bool clear_all)
{
    // The bound is read afresh each time round, as obj_delete can lower it.
    for (int objnum = 0; objnum <= Highest_object_index; ++objnum) {
        if (is_transient(Objects[objnum], clear_all))
            obj_delete(objnum);
    }
}

void init_player_object()
{
    object& ship = *ConsoleObject;
    ship.type = OBJ_PLAYER;
    ship.id = 0;
    ship.size = Polygon_models[Player_ship->model_num].rad;
    ship.control_type = CT_SLEW;
    ship.movement_type = MT_PHYSICS;
    ship.lifeleft = IMMORTAL_TIME;
    ship.attached_obj = -1;
    reset_player_object();
}

// Members left out of the two initializers, such as the velocity, return to their defaults. The
// physics flags already set and the alternative textures are carried over.
void reset_player_object()
{
    constexpr std::uint16_t SHIP_FLAGS = PF_TURNROLL | PF_LEVELLING | PF_WIGGLE | PF_USES_THRUST;
    object& ship = *ConsoleObject;
    ship.physics_info = {.mass = Player_ship->mass,
                         .drag = Player_ship->drag,
                         .flags = static_cast<std::uint16_t>(ship.physics_info.flags | SHIP_FLAGS)};
    ship.render_type = RT_POLYOBJ;
    ship.polyobj_info = {
        .model_num = Player_ship->model_num, .tmap_override = -1, .alt_textures = ship.polyobj_info.alt_textures};
    // Clears OF_EXPLODING too, without which explode_object would ignore the ship from then on.
    ship.flags = 0;
}

// Puts the object at the head of the segment's list. It must not be in a list at the time, since
// its old links are overwritten and not undone.
void obj_link(int objnum, int segnum)
{
    object& obj = Objects[objnum];
    segment& seg = Segments[segnum];
    obj.segnum = static_cast<std::int16_t>(segnum);
    obj.prev = -1;
    obj.next = seg.objects;
    seg.objects = static_cast<std::int16_t>(objnum);
    if (obj.next != -1)
        Objects[obj.next].prev = seg.objects;

    // A zeroed record reads as if object 0 were its neighbour; object 0 must never be its own.
    if (Objects[0].next == 0)
        Objects[0].next = -1;
    if (Objects[0].prev == 0)
        Objects[0].prev = -1;
}

// A segment number of -1 means the object is in no list, so a second call does nothing. The
// object's own links are left over and mean nothing until obj_link sets them.
void obj_unlink(int objnum)
{
    object& obj = Objects[objnum];
    if (obj.segnum == -1)
        return;
    if (obj.prev == -1)
        Segments[obj.segnum].objects = obj.next;
    else
        Objects[obj.prev].next = obj.next;
    if (obj.next != -1)
        Objects[obj.next].prev = obj.prev;
    obj.segnum = -1;
}

void obj_relink(int objnum, int segnum)
{
    obj_unlink(objnum);
    obj_link(objnum, segnum);
}

// Ignores the existing links and starts from empty lists, so it also works when they are damaged.
// Objects with an invalid segment go into segment 0.
void obj_relink_all()
{
    empty_segment_lists();
    for (const object& obj : object_slots()) {
        if (obj.type != OBJ_NONE)
            obj_link(object_number(obj), is_valid_segment(obj.segnum) ? obj.segnum : 0);
    }
}

int find_object_seg(const object& obj)
{
    return find_point_seg(obj.pos, obj.segnum);
}

// False when the position lies in no segment; the object then stays in the list of its old one.
bool update_object_seg(object& obj)
{
    const int segnum = find_object_seg(obj);
    if (segnum != -1 && segnum != obj.segnum)
        obj_relink(object_number(obj), segnum);
    return segnum != -1;
}

void fix_object_segs()
{
    for (object& obj : object_slots()) {
        // The old segment is still valid as a home, so a stray object is moved to its centre.
        if (obj.type != OBJ_NONE && !update_object_seg(obj))
            obj.pos = compute_segment_center(Segments[obj.segnum]);
    }
}

// Adds at the head of the parent's list. The explosion's own prev_attach is not set, as it is -1
// from its creation or its last detachment, so it must not be attached already.
void obj_attach(object& parent, object& explosion)
{
    const auto objnum = static_cast<std::int16_t>(object_number(explosion));
    if (parent.attached_obj != -1)
        Objects[parent.attached_obj].explosion_info.prev_attach = objnum;
    explosion.explosion_info.next_attach = parent.attached_obj;
    explosion.explosion_info.attach_parent = static_cast<std::int16_t>(object_number(parent));
    explosion.flags |= OF_ATTACHED;
    parent.attached_obj = objnum;
}
