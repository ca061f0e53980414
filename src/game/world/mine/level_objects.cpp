// The objects of a level file: their records, and their fitting to the game's own data.
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_ids.h"
#include "game/assets/robot_info.h"
#include "game/assets/weapon_info.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/level_sections.h"
#include "game/world/objects/object_fields.h"
#include "game/world/objects/physics.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

namespace {

// Foreign levels count in larger tables than ours; their numbers wrap round into them.
int wrap_into(int number, int count)
{
    // A negative number or an empty table gives 0, so with a count of 0 the result is still no
    // valid index. Otherwise 70 in a table of 66 becomes 4.
    return number < 0 || count <= 0 ? 0 : number % count;
}

// The control type decides how many bytes follow. Each case must take exactly what the file holds
// for it, or the render info and all later records would be read from the wrong place.
void read_control_info(object& obj, ByteReader& in, int version)
{
    switch (obj.control_type) {
    case CT_AI:
        read_ai_basics(obj.ai_info, in);
        // Files up to this version hold two more shorts here. Newer ones go straight on to the
        // render info.
        if (version <= GAME_DATA_NATIVE) {
            obj.ai_info.follow_path_start_seg = in.i16();
            obj.ai_info.follow_path_end_seg = in.i16();
        }
        break;
    case CT_EXPLOSION:
        obj.explosion_info = read_unattached_explosion(in);
        break;
    case CT_WEAPON:
        obj.laser_info.parent_type = in.i16();
        obj.laser_info.parent_num = in.i16();
        obj.laser_info.parent_signature = in.i32();
        break;
    case CT_LIGHT:
        obj.light_info.intensity = in.i32();
        break;
    case CT_POWERUP:
        // Files older than this version store no count, so nothing may be read for them.
        obj.powerup_info.count = version >= GAME_DATA_NATIVE ? in.i32() : 1;
        // This comes after the read, because the stored count must be consumed even though it is
        // then replaced.
        if (obj.id == POW_VULCAN)
            obj.powerup_info.count = VULCAN_CANNON_ROUNDS;
        break;
    default:
        break;
    }
}

void read_render_info(object& obj, ByteReader& in)
{
    if (has_polyobj_info(obj.render_type)) {
        polyobj_info& polyobj = obj.polyobj_info = read_polyobj_basics(in);
        // The wrapping needs N_polygon_models, so the game's models must be loaded before objects
        // are read.
        polyobj.model_num = wrap_into(polyobj.model_num, N_polygon_models);
        // Any negative override means none and becomes -1, which keeps it away from
        // convert_tmap().
        polyobj.tmap_override = polyobj.tmap_override < 0 ? -1 : convert_tmap(polyobj.tmap_override);
    } else if (has_vclip_info(obj.render_type)) {
        obj.vclip_info = read_vclip_info(in);
        repair_vclip_info(obj.vclip_info);
    }
}

// With no match the number stays as it is.
void translate_model(polyobj_info& polyobj, std::span<const std::string_view> model_names)
{
    // The index test must come first, as it guards the subscript. A nameless entry counts as no
    // match.
    if (!is_index_of(polyobj.model_num, model_names) || model_names[polyobj.model_num].empty())
        return;
    // The first model with the same name, regardless of case, wins. The loop must end right after
    // the change, because model_num is also the index of the name that is looked for.
    for (int model_num = 0; model_num < N_polygon_models; ++model_num) {
        if (d_stricmp(Qof_names[model_num], model_names[polyobj.model_num]) == 0) {
            polyobj.model_num = model_num;
            return;
        }
    }
}

void verify_robot(object& robot)
{
    // The robot makers add their allowance of extra robots to this number, so each robot of the
    // level must be counted once.
    ++Gamesave_num_org_robots;
    robot.id = static_cast<std::uint8_t>(wrap_into(robot.id, N_robot_types));
    const robot_info& kind = Robot_info[robot.id];
    // This also catches an empty robot table, for which wrap_into() gives type 0. It must come
    // before the model number is used to look up the radius.
    if (!is_index_of(kind.model_num, Polygon_models))
        throw LevelFault(string_printf("it has a robot of type %d, which the game's data lacks", robot.id));
    if (robot.render_type == RT_POLYOBJ) {
        // Model and size come from the robot's type and not from the file, which is why
        // verify_object() does not translate a robot's model name.
        robot.polyobj_info.model_num = kind.model_num;
        robot.size = Polygon_models[kind.model_num].rad;
    }
    if (robot.movement_type == MT_PHYSICS) {
        robot.physics_info.mass = kind.mass;
        robot.physics_info.drag = kind.drag;
    }

    object_ai_info& ai = robot.ai_info;
    if (!is_index_of(ai.current_gun, kind.gun_points))
        ai.current_gun = 0;
    // A hide segment of -1 means none and is kept. Any other number that is not a segment becomes
    // the one the robot stands in.
    if (ai.hide_segment != -1 && !is_valid_segment(ai.hide_segment))
        ai.hide_segment = robot.segnum;
}

void verify_powerup(object& powerup)
{
    // The id must be in range before the size and the network counts are looked up with it.
    if (powerup.id >= N_powerup_types)
        powerup.id = 0;
    powerup.control_type = CT_POWERUP;
    powerup.size = Powerup_info[powerup.id].size;

    if (game_mode_has(GM_NETWORK)) {
        // A pack has the id after that of its single powerup and is counted as singles: a pack
        // with id 11 adds PACK_SIZE to the entries of id 10.
        const bool is_pack = multi_powerup_is_4pack(powerup.id);
        const int single = is_pack ? powerup.id - 1 : powerup.id;
        const int count = is_pack ? PACK_SIZE : 1;
        PowerupsInMine[single] += count;
        MaxPowerupsAllowed[single] += count;
    }
}

// The first reactor row of the object type table gives the model and the shields. Without such a
// row the reactor keeps those of the file.
void verify_reactor(object& reactor_obj)
{
    reactor_obj.render_type = RT_POLYOBJ;
    reactor_obj.control_type = CT_CNTRLCEN;
    for (int row = 0; row < Num_total_object_types; ++row) {
        if (ObjType[row] == ROW_REACTOR) {
            reactor_obj.polyobj_info.model_num = ObjId[row];
            reactor_obj.shields = ObjStrength[row];
            return;
        }
    }
}

void verify_player(object& ship)
{
    // The player's own ship is recognised by its address, so this must be given the object in the
    // table and not a copy.
    if (&ship == ConsoleObject)
        init_player_object();
    else if (ship.render_type == RT_POLYOBJ)
        ship.polyobj_info.model_num = Player_ship->model_num;
    check_and_fix_matrix(ship.orient);
    // Ships are numbered in the order in which they are verified: the first gets 0, the next 1.
    ship.id = static_cast<std::uint8_t>(Gamesave_num_players++);
}

void verify_hostage(object& hostage)
{
    if (hostage.id > std::ranges::count(ObjType, ROW_HOSTAGE))
        hostage.id = 0;
    hostage.render_type = RT_HOSTAGE;
    hostage.control_type = CT_POWERUP;
}

} // namespace

// The fields are read in the order of the file. The movement, control and render types come early
// because they decide which blocks follow the fixed part.
object read_object(ByteReader& in, int game_data_version)
{
    object obj;
    obj.type = object_type{in.u8()};
    // OBJ_NONE passes although it lies outside the range of real types. Any other unknown type
    // makes the level unreadable.
    if (obj.type >= MAX_OBJECT_TYPES && obj.type != OBJ_NONE)
        throw LevelFault(string_printf("it has an object of the unknown type %d", obj.type));
    obj.id = in.u8();
    if (obj.type == OBJ_ROBOT)
        obj.id %= PLACEABLE_ROBOT_TYPES;
    obj.control_type = control_type{in.u8()};
    obj.movement_type = movement_type{in.u8()};
    obj.render_type = render_type{in.u8()};
    obj.flags = in.u8();
    obj.segnum = in.i16();
    // This is not in the record. An object starts with nothing attached.
    obj.attached_obj = -1;
    obj.pos = in.vector();
    obj.orient = in.matrix();
    obj.size = in.i32();
    obj.shields = in.i32();
    obj.last_pos = in.vector();
    obj.contains_type = in.i8();
    obj.contains_id = in.i8();
    obj.contains_count = in.i8();

    if (obj.movement_type == MT_PHYSICS)
        obj.physics_info = read_physics_info(in);
    else if (obj.movement_type == MT_SPINNING)
        obj.spin_rate = in.vector();
    read_control_info(obj, in, game_data_version);
    read_render_info(obj, in);
    return obj;
}

void verify_object(object& obj, std::span<const std::string_view> model_names)
{
    obj.lifeleft = IMMORTAL_TIME;
    // The model is translated before the switch, so that the checks of reactors and ships can
    // still put their own model in its place.
    if (obj.type != OBJ_ROBOT && obj.render_type == RT_POLYOBJ)
        translate_model(obj.polyobj_info, model_names);

    switch (obj.type) {
    case OBJ_ROBOT:
        verify_robot(obj);
        break;
    case OBJ_POWERUP:
        verify_powerup(obj);
        break;
    case OBJ_WEAPON:
        if (obj.id >= N_weapon_types)
            obj.id = 0;
        break;
    case OBJ_CNTRLCEN:
        verify_reactor(obj);
        break;
    case OBJ_PLAYER:
        verify_player(obj);
        break;
    case OBJ_HOSTAGE:
        verify_hostage(obj);
        break;
    default:
        break;
    }
    // These two tests come last, because the checks above may set the control and render types
    // themselves. What still does not fit the object is turned off.
    if (!has_fitting_controller(obj))
        obj.control_type = CT_NONE;
    if (!has_fitting_render_type(obj))
        obj.render_type = RT_NONE;
}
