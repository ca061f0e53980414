/*
 * Runs the robot makers of a level. trigger_matcen() spends one of a station's lives and gives it
 * energy and a time to run; robotmaker_proc() then advances its Timer each frame through a waiting
 * and a materialising phase, until make_robot() creates a robot, announces it to the other
 * machines and launches it. A segment leads to its station through RobotCenters, and the running
 * state is kept in the station. init_all_matcens() hands out the lives without which a trigger
 * does nothing.
 */
#include "game/world/mine/matcen.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/fixed_vector.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/robot_info.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/level_file.h"
#include "game/world/objects/collide.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/morph.h"

#include <algorithm>

std::array<matcen_info, MAX_ROBOT_CENTERS> RobotCenters;
int Num_robot_centers = 0;

namespace {

constexpr int MATCEN_LIVES = 3;
constexpr int Num_extry_robots = 15; // how many more robots than at its start a level may hold
constexpr fix LONGEST_WAIT = 5_fix;
constexpr fix OVERDUE = 1000_fix; // longer than any wait
constexpr fix LIGHT_INTENSITY = 8_fix;
constexpr fix APPEARANCE_SIZE = 10_fix;
constexpr int FIRST_PATH_LENGTH = 6;

// This sets both the energy of an activation and the limit of living robots for each station: 3 at
// difficulty 0, 7 at difficulty 4.
int robots_per_activation()
{
    return Difficulty_level + 3;
}

// The time shrinks as the difficulty rises: 30 at difficulty 0, 22 at difficulty 4.
fix activation_time()
{
    return (15 - Difficulty_level) * 2_fix;
}

// The number comes from the address, so the station must be an element of Station and not a copy.
int station_number(const fuelcen& station)
{
    return static_cast<int>(&station - Station.data());
}

// Station 3 gives 0x83, which is -125 as a signed byte. Marks should be compared in this form and
// not with the plain station number.
std::int8_t creator_mark(const fuelcen& station)
{
    return static_cast<std::int8_t>(station_number(station) | MATCEN_CREATOR_FLAG);
}

const matcen_info* maker_in(const segment& seg)
{
    const bool has_maker = seg.special == SEGMENT_IS_ROBOTMAKER && is_index_of(seg.matcen_num, RobotCenters);
    return has_maker ? &RobotCenters[seg.matcen_num] : nullptr;
}

// The station number comes from a file and is tested here at each use. A maker without a station
// gives null, which callers must expect.
fuelcen* station_of(const matcen_info& maker)
{
    return in_range(maker.fuelcen_num, Num_fuelcenters) ? &Station[maker.fuelcen_num] : nullptr;
}

void switch_off(fuelcen& station)
{
    station.Enabled = 0;
    station.Disable_time = 0;
}

// The Timer restarts with the phase, so that it measures the time spent in that phase alone.
void enter_phase(fuelcen& station, MatcenPhase phase)
{
    station.Flag = phase;
    station.Timer = 0;
}

void light_up(const fuelcen& station)
{
    // The light hangs halfway between the station's centre and the first corner of its segment.
    const vms_vector pos = vm_vec_avg(station.Center, Vertices[Segments[station.segnum].verts[0]]);
    const int objnum = obj_create(OBJ_LIGHT, 0, station.segnum, pos, nullptr, 0, CT_LIGHT, MT_NONE, RT_NONE);
    if (objnum == -1)
        return;
    // The light lasts as long as the activation. When no object is free the station runs without
    // it.
    Objects[objnum].lifeleft = activation_time();
    Objects[objnum].light_info.intensity = LIGHT_INTENSITY;
}

using RobotTypes = FixedVector<int, MAX_ROBOT_TYPES>;

// A level or another machine may name a type that the game data does not have.
bool is_robot_type(int type)
{
    return in_range(type, N_robot_types) && Robot_info[type].model_num != -1;
}

// Bit n of the flags stands for type n, so flags of 5 give types 0 and 2. Types that the game data
// lacks are left out, and the list may end up empty.
RobotTypes types_made_in(const segment& seg)
{
    RobotTypes types;
    if (const matcen_info* maker = maker_in(seg))
        for (int type = 0; type < MAX_ROBOT_TYPES; ++type)
            if ((maker->robot_flags & (1u << type)) && is_robot_type(type))
                types.push_back(type);
    return types;
}

// In a multiplayer game one machine decides, and the others learn of its robots by message.
// Otherwise each machine would make its own.
bool this_machine_makes_robots()
{
    return !is_multiplayer() || (game_mode_has(GM_MULTI_ROBOTS) && multi_i_am_master());
}

bool level_has_room_for_robots()
{
    const player& me = local_player();
    // With 20 robots at the start, a new one may come while fewer than 35 are left.
    return me.num_robots_level - me.num_kills_level < Gamesave_num_org_robots + Num_extry_robots;
}

// The nearer the player, the sooner the next robot comes.
fix draw_wait_time(const fuelcen& station)
{
    if (is_multiplayer())
        return LONGEST_WAIT;
    // Each 64 units of distance add 1 to the wait: at a distance of 128 it is 4 plus the random
    // part. Past the limit the distance no longer counts.
    const fix wait = vm_vec_dist_quick(ConsoleObject->pos, station.Center) / 64 + d_rand() * 2 + 2_fix;
    return wait > LONGEST_WAIT ? LONGEST_WAIT + d_rand() : wait;
}

bool has_too_many_alive(const fuelcen& station)
{
    const auto made_here = [mark = creator_mark(station)](const object& obj) {
        return obj.type == OBJ_ROBOT && obj.matcen_creator == mark;
    };
    // The limit itself still passes: where it is 3, three living robots do not hold up the next
    // one, but four do.
    return std::ranges::count_if(object_slots(), made_here) > robots_per_activation();
}

// Throws out the first robot or ship in the segment. False when there is none.
bool throw_out_occupant(const segment& seg)
{
    int objnum = seg.objects;
    // The step count ends the walk even if the chain of objects runs in a circle.
    for (int steps = 0; objnum != -1 && steps < MAX_OBJECTS; ++steps) {
        object& obj = Objects[objnum];
        if (obj.type == OBJ_ROBOT) {
            collide_robot_and_materialization_center(obj);
            return true;
        }
        if (obj.type == OBJ_PLAYER) {
            collide_player_and_materialization_center(obj);
            return true;
        }
        objnum = obj.next;
    }
    return false;
}

void wait_for_next_robot(fuelcen& station)
{
    // The wait is drawn anew each frame, so the Timer is compared with a moving target and not
    // with a stored one.
    const fix top_time = draw_wait_time(station);
    if (station.Timer <= top_time)
        return;

    // Both obstacles set the Timer back instead of clearing it, so the station tries again sooner
    // than after a full wait. A Timer of 6 falls to 3 when too many robots are alive.
    if (has_too_many_alive(station))
        station.Timer /= 2;
    else if (throw_out_occupant(Segments[station.segnum]))
        station.Timer = top_time / 2;
    else {
        show_robot_appearing(Segments[station.segnum]);
        enter_phase(station, MATCEN_MATERIALISING);
    }
}

void make_robot(fuelcen& station, const RobotTypes& types)
{
    // The energy is spent and the phase ended before the robot exists, so a failed creation costs
    // a robot's worth too and is not repeated every frame.
    station.Capacity -= EnergyToCreateOneRobot;
    enter_phase(station, MATCEN_IDLE);

    // The list must not be empty here, which robotmaker_proc() makes sure of.
    const int type = types.size() == 1 ? types[0] : types[d_rand_below(static_cast<int>(types.size()))];
    const segment& seg = Segments[station.segnum];
    object* robot = create_morph_robot(seg, compute_segment_center(seg), type);
    if (!robot)
        return;

    if (is_multiplayer())
        multi_send_create_robot(station_number(station), object_number(*robot), type);
    launch_made_robot(*robot, station);
}

} // namespace

fix matcen_full_capacity()
{
    return robots_per_activation() * EnergyToCreateOneRobot;
}

void trigger_matcen(int segnum)
{
    const matcen_info* maker = is_valid_segment(segnum) ? maker_in(Segments[segnum]) : nullptr;
    fuelcen* station = maker ? station_of(*maker) : nullptr;
    // A station that is already running ignores the trigger and loses no life by it.
    if (!station || station->Enabled || station->Lives <= 0)
        return;

    --station->Lives;
    station->Enabled = 1;
    // This is beyond any wait, so the first robot is due on the next frame in which the station
    // may work.
    station->Timer = OVERDUE;
    station->Capacity = matcen_full_capacity();
    station->Disable_time = activation_time();
    light_up(*station);
}

void robotmaker_proc(fuelcen& station)
{
    if (!station.Enabled)
        return;
    // When the time runs out the station still finishes this frame, and Enabled stops it on the
    // next. A Disable_time that is already 0 sets no limit.
    if (station.Disable_time > 0) {
        station.Disable_time -= FrameTime;
        if (station.Disable_time <= 0)
            station.Enabled = 0;
    }

    const RobotTypes types = types_made_in(Segments[station.segnum]);
    // Returning before the Timer advances makes the phase stand still while the level is full, and
    // it goes on from there later.
    if (!this_machine_makes_robots() || station.Capacity <= 0 || types.empty() || !level_has_room_for_robots())
        return;

    station.Timer += FrameTime;
    switch (station.Flag) {
    case MATCEN_IDLE:
        wait_for_next_robot(station);
        break;
    case MATCEN_MATERIALISING:
        // The robot comes out when the flash is half over.
        if (station.Timer > Vclip[VCLIP_ROBOT_APPEARS].play_time / 2)
            make_robot(station, types);
        break;
    // A saved game can bring any byte as the phase. An unknown one starts again with waiting.
    default:
        enter_phase(station, MATCEN_IDLE);
    }
}

void show_robot_appearing(const segment& seg)
{
    const int segnum = segment_number(seg);
    const vms_vector center = compute_segment_center(seg);
    // The sound is played even when there is no room for the flash.
    if (object* flash = object_create_explosion(segnum, center, APPEARANCE_SIZE, VCLIP_ROBOT_APPEARS))
        flash->orient = extract_orient_from_segment(seg);
    play_sound_at(Vclip[VCLIP_ROBOT_APPEARS].sound_num, segnum, center);
}

object* create_morph_robot(const segment& seg, const vms_vector& pos, int robot_type)
{
    if (!is_robot_type(robot_type))
        return nullptr;
    ++local_player().num_robots_level;
    ++local_player().num_robots_total;

    const robot_info& info = Robot_info[robot_type];
    // The identity orientation is provisional, as launch_made_robot() turns the robot towards the
    // player.
    const int objnum = obj_create(OBJ_ROBOT, robot_type, segment_number(seg), pos, &vmd_identity_matrix,
                                  Polygon_models[info.model_num].rad, CT_AI, MT_PHYSICS, RT_POLYOBJ);
    if (objnum == -1)
        return nullptr;

    object& robot = Objects[objnum];
    robot.polyobj_info.model_num = info.model_num;
    robot.physics_info.mass = info.mass;
    robot.physics_info.drag = info.drag;
    robot.physics_info.flags |= PF_LEVELLING;
    robot.shields = info.strength;

    const ai_behavior behavior = default_behavior(robot_type);
    init_ai_object(objnum, behavior, -1);
    if (behavior == AIB_RUN_FROM)
        create_escape_path(robot, FIRST_PATH_LENGTH);
    else
        create_n_segment_path(robot, FIRST_PATH_LENGTH);
    return &robot;
}

void launch_made_robot(object& robot, const fuelcen& station)
{
    // Without this mark has_too_many_alive() would not count the robot for its station.
    robot.matcen_creator = creator_mark(station);
    // This must be a copy, because the call below overwrites the matrix that it comes from.
    const vms_vector up = robot.orient.uvec;
    vm_vector_2_matrix(robot.orient, vm_vec_sub(ConsoleObject->pos, robot.pos), &up);
    morph_start(robot);
}

void init_all_matcens()
{
    for (fuelcen& station : level_stations()) {
        if (station.Type == SEGMENT_IS_ROBOTMAKER) {
            station.Lives = MATCEN_LIVES;
            switch_off(station);
        }
    }
}

// This stops the running stations but leaves their lives, so they can be triggered again.
void disable_matcens()
{
    for (const matcen_info& maker : std::span(RobotCenters).first(Num_robot_centers))
        if (fuelcen* station = station_of(maker))
            switch_off(*station);
}
