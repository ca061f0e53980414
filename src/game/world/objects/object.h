// Everything that moves or can be hit is an object. This is the record, the table of all of them, and their
// creation, deletion and linking into segments. A lasting reference is a number together with a signature.
#pragma once

#include "engine/fixmath/vecmat.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <type_traits>

constexpr int MAX_OBJECTS = 350;
constexpr int MAX_OBJECT_TYPES = 15;
constexpr fix IMMORTAL_TIME = 0x3fffffff;

enum object_type : std::uint8_t {
    OBJ_WALL = 0, // only a row of the collision table
    OBJ_FIREBALL = 1,
    OBJ_ROBOT = 2,
    OBJ_HOSTAGE = 3,
    OBJ_PLAYER = 4,
    OBJ_WEAPON = 5,
    OBJ_CAMERA = 6,
    OBJ_POWERUP = 7,
    OBJ_DEBRIS = 8,
    OBJ_CNTRLCEN = 9, // the reactor
    OBJ_CLUTTER = 11,
    OBJ_GHOST = 12, // a dead or absent player
    OBJ_LIGHT = 13,
    OBJ_COOP = 14,  // a start position for cooperative games
    OBJ_NONE = 255, // a free slot
};

enum control_type : std::uint8_t {
    CT_NONE = 0,
    CT_AI = 1,
    CT_EXPLOSION = 2,
    CT_FLYING = 4, // the local player's ship
    CT_SLEW = 5,   // a new player object; must be replaced before the object is moved
    CT_WEAPON = 9,
    CT_ANIMATED = 10, // found only in level files; runs like CT_POWERUP
    CT_MORPH = 11,
    CT_DEBRIS = 12,
    CT_POWERUP = 13,
    CT_LIGHT = 14,
    CT_REMOTE = 15, // another player's ship
    CT_CNTRLCEN = 16,
};

enum movement_type : std::uint8_t { MT_NONE = 0, MT_PHYSICS = 1, MT_SPINNING = 3 };

enum render_type : std::uint8_t {
    RT_NONE = 0,
    RT_POLYOBJ = 1,
    RT_FIREBALL = 2,
    RT_LASER = 3,
    RT_HOSTAGE = 4,
    RT_POWERUP = 5,
    RT_MORPH = 6,
    RT_WEAPON_VCLIP = 7,
};

enum object_flags : std::uint8_t {
    OF_EXPLODING = 1,
    OF_SHOULD_BE_DEAD = 2, // deleted at the start of the next object_move_all()
    OF_DESTROYED = 4,
    OF_SILENT = 8,
    OF_ATTACHED = 0x10, // an explosion that hangs on another object
};

enum physics_flags : std::uint16_t {
    PF_TURNROLL = 1,  // banks into turns
    PF_LEVELLING = 2, // rolls towards the nearest floor
    PF_BOUNCE = 4,    // bounces off walls instead of sliding
    PF_WIGGLE = 8,
    PF_STICK = 0x10,
    PF_PERSISTENT = 0x20, // flies on through the objects it hits
    PF_USES_THRUST = 0x40,
};

enum ai_behavior : std::uint8_t {
    AIB_STILL = 0x80,
    AIB_NORMAL = 0x81,
    AIB_HIDE = 0x82,
    AIB_RUN_FROM = 0x83,
    AIB_FOLLOW_PATH = 0x84,
    AIB_STATION = 0x85,
};

enum ai_state : std::int8_t { AIS_NONE, AIS_REST, AIS_SEARCH, AIS_LOCK, AIS_FLINCH, AIS_FIRE, AIS_RECOIL, AIS_ERROR };

struct physics_info {
    vms_vector velocity{}; // units a second
    vms_vector thrust{};
    fix mass = 0;
    fix drag = 0; // share of the velocity lost every 1/64 s
    fix brakes = 0;
    vms_vector rotvel{}; // pitch, heading and bank in x, y and z, fixang units a second
    vms_vector rotthrust{};
    fixang turnroll = 0; // the bank that turning has added to the orientation
    std::uint16_t flags = 0;
};

struct laser_info {
    std::int16_t parent_type = 0;
    std::int16_t parent_num = 0;
    int parent_signature = 0;
    fix64 creation_time = 0;
    std::int16_t last_hitobj = 0;
    std::bitset<MAX_OBJECTS> hitobj_list; // what a persistent weapon has damaged already
    std::int16_t track_goal = 0;
    fix multiplier = 0; // scales the damage
};

struct explosion_info {
    fix spawn_time = 0;
    fix delete_time = 0;
    std::int16_t delete_objnum = 0;
    std::int16_t attach_parent = 0;
    std::int16_t prev_attach = 0;
    std::int16_t next_attach = 0;
};

struct object_ai_info {
    ai_behavior behavior{};

    // Files store these eleven bytes in this order.
    std::int8_t current_gun = 0;
    ai_state current_state = AIS_NONE;
    ai_state goal_state = AIS_NONE;
    std::int8_t path_dir = 0;
    std::int8_t submode = 0;
    std::int8_t goal_side = 0;
    std::int8_t cloaked = 0;
    std::int8_t skip_ai_count = 0;
    std::int8_t remote_owner = 0; // the player whose machine runs the robot, -1 for none
    std::int8_t remote_slot = 0;
    std::int8_t spare = 0;

    std::int16_t hide_segment = 0;
    std::int16_t hide_index = 0; // first point of its path, -1 for none
    std::int16_t path_length = 0;
    std::int16_t cur_path_index = 0;
    std::int16_t follow_path_start_seg = 0;
    std::int16_t follow_path_end_seg = 0;
    int danger_laser_signature = 0;
    std::int16_t danger_laser_num = 0;
};

struct light_info {
    fix intensity = 0;
};

struct powerup_info {
    int count = 0;
};

// In world space.
struct reactor_gun_info {
    std::array<vms_vector, 4> gun_pos{};
    std::array<vms_vector, 4> gun_dir{};
};

struct polyobj_info {
    int model_num = 0;
    std::array<vms_angvec, 10> anim_angles{}; // one a submodel
    int subobj_flags = 0;                     // a bit for each submodel drawn; 0 draws all
    int tmap_override = 0;                    // -1 for none
    int alt_textures = 0;
};

struct vclip_info {
    int vclip_num = 0;
    fix frametime = 0; // left of the current frame
    std::int8_t framenum = 0;
};

// `object{}` is all zeros, and obj_create() starts from that: a field it does not set is 0, not -1.
struct object {
    int signature = 0;
    object_type type = OBJ_WALL;
    std::uint8_t id = 0;   // robot type, weapon id, powerup id, player number ...
    std::int16_t next = 0; // neighbours in the segment's list, -1 at its ends
    std::int16_t prev = 0;
    enum control_type control_type = CT_NONE;
    enum movement_type movement_type = MT_NONE;
    enum render_type render_type = RT_NONE;
    std::uint8_t flags = 0;
    std::int16_t segnum = 0;
    std::int16_t attached_obj = 0; // first attached explosion, -1 for none
    vms_vector pos{};
    vms_matrix orient{};
    fix size = 0; // radius
    fix shields = 0;
    vms_vector last_pos{};         // where this frame's move began
    std::int8_t contains_type = 0; // what it drops when destroyed, -1 for nothing
    std::int8_t contains_id = 0;
    std::int8_t contains_count = 0;
    std::int8_t matcen_creator = 0;
    fix lifeleft = 0;

    // Which of the following count depends on the movement, control and render types.
    struct physics_info physics_info; // MT_PHYSICS
    vms_vector spin_rate{};           // MT_SPINNING; axes as in rotvel

    struct laser_info laser_info;             // CT_WEAPON
    struct explosion_info explosion_info;     // CT_EXPLOSION
    object_ai_info ai_info;                   // CT_AI, CT_MORPH
    struct light_info light_info;             // CT_LIGHT
    struct powerup_info powerup_info;         // CT_POWERUP
    struct reactor_gun_info reactor_gun_info; // CT_CNTRLCEN

    struct polyobj_info polyobj_info; // RT_POLYOBJ, RT_MORPH
    struct vclip_info vclip_info;     // RT_FIREBALL, RT_HOSTAGE, RT_POWERUP, RT_WEAPON_VCLIP
};
static_assert(std::is_trivially_copyable_v<object>);

extern std::array<object, MAX_OBJECTS> Objects;
extern int Highest_object_index;
extern int num_objects;       // slots in use
extern object* ConsoleObject; // the local player's ship
extern object* Viewer;        // the object the view is drawn from
extern int Debris_object_count;

inline int object_number(const object& obj)
{
    return static_cast<int>(&obj - Objects.data());
}

constexpr bool is_valid_objnum(int objnum)
{
    return objnum >= 0 && objnum < MAX_OBJECTS;
}

// For a number that may be -1 or stale. The slot may be a free one.
inline object* object_or_null(int objnum)
{
    return is_valid_objnum(objnum) ? &Objects[objnum] : nullptr;
}

// The slots up to the highest one in use now; free ones (OBJ_NONE) lie among them. A loop that must also
// meet the objects it creates counts up to Highest_object_index instead.
inline std::span<object> object_slots()
{
    return std::span(Objects).first(Highest_object_index + 1);
}

// Null when there is none.
inline object* obj_find_first_of_type(object_type type)
{
    for (object& obj : object_slots()) {
        if (obj.type == type)
            return &obj;
    }
    return nullptr;
}

// The table

// Empties the table, then makes object 0 the player's ship, linked into segment 0.
void init_objects();

// Frees the slots from `count` on, without unlinking them.
void reset_objects(int count);

// Rebuilds the free list and the counts after objects were written straight into the table.
void special_reset_objects();

// Takes a free slot and leaves its contents to the caller; -1 when there is none.
int obj_allocate();

int obj_get_signature();

// The new object's number, or -1: the position is outside the mine, the table is full, or there is too much
// debris. `orient` may be null.
int obj_create(object_type type, int id, int segnum, const vms_vector& pos, const vms_matrix* orient, fix size,
               control_type control, movement_type movement, render_type render);

// Deletes at once. Code that runs inside object_move_all() sets OF_SHOULD_BE_DEAD instead.
void obj_delete(int objnum);

// Deletes weapons, fireballs, debris and whatever is exploding; proximity bombs only with `clear_all`.
void clear_transient_objects(bool clear_all);

// Both act on ConsoleObject: the first makes it a ship, the second brings that ship to rest, as new.
void init_player_object();
void reset_player_object();

// Segment lists

void obj_link(int objnum, int segnum);
void obj_unlink(int objnum);
void obj_relink(int objnum, int segnum);

// Rebuilds every segment's list from the objects' segment numbers.
void obj_relink_all();

// The segment that contains the object's position, or -1.
int find_object_seg(const object& obj);

// Links the object into that segment; false, and nothing changes, when there is none.
bool update_object_seg(object& obj);

// update_object_seg() for every object; one that is outside the mine goes to the centre of its segment.
void fix_object_segs();

// Makes the explosion travel with the parent; deleting either of them cuts the link.
void obj_attach(object& parent, object& explosion);
