/*
 * A boss runs on game-clock timers: do_boss_stuff picks the dying, cloaked or uncloaked frame, and
 * these compare GameTime64 with the stored start and end times. Cloaking opens a window for
 * teleporting, and being hit brings both forward. The gating boss adds a timer that summons robots
 * into segments found when the level began. In multiplayer the deciding machine sends its actions,
 * while move_boss_to_segment and cloak_boss hold the part that sets the shared timers.
 * init_boss_for_level must run after the objects are in place, since the segment lists start from
 * the boss's position.
 */
#include "game/world/robots/boss.h"

#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/log.h"
#include "game/assets/clip_ids.h"
#include "game/assets/clips.h"
#include "game/assets/sound_ids.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/net_powerups.h"
#include "game/world/mine/doorway.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/visit_marks.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/morph.h"

#include <algorithm>

BossSegments Boss_teleport_segs;
BossSegments Boss_gate_segs;

fix Boss_teleport_interval = 8_fix;
fix Boss_cloak_interval = 10_fix;
fix Boss_cloak_duration = 7_fix;
fix Gate_interval = 6_fix;

fix64 Boss_cloak_start_time = 0;
fix64 Boss_cloak_end_time = 0;
fix64 Last_teleport_time = 0;
fix64 Last_gate_time = 0;
fix64 Boss_dying_start_time = 0;

bool Boss_dying = false;
bool Boss_dying_sound_playing = false;
bool Boss_hit_this_frame = false;
bool Boss_been_hit = false;

namespace {

// A type that stands here more often is summoned more often.
constexpr std::array<int, 21> Super_boss_gate_list{0,  1,  8, 9, 10, 11, 12, 15, 16, 18, 19,
                                                   20, 22, 0, 8, 11, 19, 20, 8,  20, 8};

constexpr fix GATING_DIST = 150_fix;
constexpr fix GATE_FLASH_SIZE = 10_fix;

constexpr fix FITTING_SCALE = 0.75_fix;
constexpr fix CLOAK_FADE_TIME = 7_fix / 3; // the boss teleports only while it is not fading

constexpr fix DEATH_DURATION = 6_fix;
constexpr fix DEATH_SOUND_START = 0x351EC; // so that the sound ends with the boss
constexpr fix MAX_CLOCK_SLIP = 2_fix;

constexpr fix BOSS_SOUND_REACH = 512_fix;
constexpr fix DEATH_SOUND_REACH = 1024_fix;

// The state last announced, so that update_gate_effect sends a message only when it changes.
bool gate_effect_running = false;

VisitMarks marks;
// One entry more than there are segments, because the boss's own segment is queued once unmarked
// and can be reached again.
FixedVector<int, MAX_SEGMENTS + 1> queue;

// With several bosses in a level, the one with the highest object number supplies the segment
// lists.
object* find_last_boss()
{
    for (int objnum = Highest_object_index; objnum >= 0; --objnum)
        if (is_boss(Objects[objnum]))
            return &Objects[objnum];
    return nullptr;
}

// Leaves the boss where it was tried last.
bool boss_fits_in_seg(object& boss, int segnum)
{
    const segment& seg = Segments[segnum];
    const vms_vector center = compute_segment_center(seg);
    obj_relink(object_number(boss), segnum);

    const auto fits_at = [&boss](const vms_vector& pos) {
        boss.pos = pos;
        return !object_intersects_wall(boss);
    };
    return fits_at(center) ||
           std::ranges::any_of(seg.verts, [&](int vertex) { return fits_at(vm_vec_avg(Vertices[vertex], center)); });
}

BossSegments collect_segments(object& boss, bool size_check)
{
    BossSegments found;
    found.push_back(boss.segnum);

    // Odd, and kept: the boss's own segment is not marked, and so is listed a second time.
    marks.clear();
    queue.clear();
    queue.push_back(boss.segnum);
    // A breadth-first search, which is what puts the nearest segments first. It ends when the mine
    // is exhausted or the list is full.
    for (std::size_t next = 0; next < queue.size() && !found.full(); ++next) {
        const segment& seg = Segments[queue[next]];
        for (int sidenum = 0; sidenum < SIDES_PER_SEGMENT; ++sidenum) {
            const std::int16_t child = seg.children[sidenum];
            // The doorway is tested before the mark is set. A segment behind an impassable side
            // thus stays unmarked and can still be found by another way.
            if (!(side_doorway(seg, sidenum) & WID_FLY_FLAG) || !marks.visit(child))
                continue;
            // Queued whether or not the boss fits, so roomy segments beyond a narrow one are still
            // found.
            queue.push_back(child);
            if (!size_check || boss_fits_in_seg(boss, child))
                found.push_back(child);
        }
    }
    return found;
}

// The list must not be empty. Callers that draw from the segment lists check this first.
int draw_index(const auto& list)
{
    return d_rand_below(static_cast<int>(list.size()));
}

bool too_many_gated_robots()
{
    const auto is_gated = [](const object& obj) { return obj.type == OBJ_ROBOT && obj.matcen_creator == GATED_IN; };
    // Compared before a new robot is added, so up to 2 * Difficulty_level + 4 can be present: 4 at
    // difficulty 0, 12 at difficulty 4.
    return std::ranges::count_if(object_slots(), is_gated) > 2 * Difficulty_level + 3;
}

void play_appearing_sound(int segnum, const vms_vector& pos)
{
    play_sound_at(Vclip[VCLIP_ROBOT_APPEARS].sound_num, segnum, pos);
}

// Whether a ship, robot or reactor in the segment overlaps the sphere.
bool check_object_object_intersection(const vms_vector& pos, fix size, const segment& seg)
{
    for (int objnum = seg.objects; objnum != -1; objnum = Objects[objnum].next) {
        const object& obj = Objects[objnum];
        const bool solid = obj.type == OBJ_PLAYER || obj.type == OBJ_ROBOT || obj.type == OBJ_CNTRLCEN;
        if (solid && vm_vec_dist(pos, obj.pos) < size + obj.size)
            return true;
    }
    return false;
}

// The new object's number, or -1 when there is no room for it.
int place_gated_robot(int segnum, int robot_type)
{
    if (!is_valid_segment(segnum) || !in_range(robot_type, N_robot_types) || too_many_gated_robots())
        return -1;
    const int model_num = Robot_info[robot_type].model_num;
    if (!in_range(model_num, N_polygon_models))
        return -1;

    const fix size = Polygon_models[model_num].rad;
    const vms_vector pos = pick_random_point_in_seg(segnum);
    if (check_object_object_intersection(pos, size, Segments[segnum]))
        return -1;
    return obj_create(OBJ_ROBOT, robot_type, segnum, pos, &vmd_identity_matrix, size, CT_AI, MT_PHYSICS, RT_POLYOBJ);
}

void equip_gated_robot(object& robot)
{
    const robot_info& type = robot_type_of(robot);
    robot.polyobj_info.model_num = type.model_num;
    robot.physics_info.mass = type.mass;
    robot.physics_info.drag = type.drag;
    robot.physics_info.flags |= PF_LEVELLING;
    robot.shields = type.strength;
    // This mark is what too_many_gated_robots counts; without it the limit would not hold.
    robot.matcen_creator = GATED_IN;
    init_ai_object(object_number(robot), default_behavior(robot.id), -1);
}

void send_action(const object& boss, boss_action action, int detail = 0, int objnum = 0)
{
    if (is_multiplayer())
        multi_send_boss_actions(object_number(boss), action, detail, objnum);
}

void do_uncloaked_frame(object& boss)
{
    // The hit flag stays set until cloak_boss clears it, so if ai_multiplayer_awareness refuses,
    // the boss tries again in the next frame.
    const bool due = Boss_hit_this_frame || GameTime64 - Boss_cloak_end_time > Boss_cloak_interval;
    if (due && ai_multiplayer_awareness(boss, AGITATION_BOSS_CLOAK)) {
        cloak_boss(boss);
        send_action(boss, BOSS_ACTION_CLOAK);
    }
}

void teleport_boss(object& boss)
{
    if (Boss_teleport_segs.empty()) // a boss that was not there when the level began
        return;
    const int index = draw_index(Boss_teleport_segs);
    // Sends the index into the list and not the segment number; the lists must therefore match on
    // all machines.
    send_action(boss, BOSS_ACTION_TELEPORT, index);
    move_boss_to_segment(boss, Boss_teleport_segs[index], ConsoleObject->pos);
}

void do_cloaked_frame(object& boss)
{
    // With a cloak of 7 seconds and a fade of 7/3, the boss can teleport from about 2.33 to 4.67
    // seconds after cloaking.
    const bool faded_out =
        GameTime64 - Boss_cloak_start_time > CLOAK_FADE_TIME && Boss_cloak_end_time - GameTime64 > CLOAK_FADE_TIME;
    if (faded_out && GameTime64 - Last_teleport_time > Boss_teleport_interval) {
        if (ai_multiplayer_awareness(boss, AGITATION_BOSS_TELEPORT))
            teleport_boss(boss);
    } else if (Boss_hit_this_frame) {
        Boss_hit_this_frame = false;
        // Moving the last teleport back in time shortens the wait: at an interval of 8 seconds, a
        // frame with a hit takes off 2. The flag is cleared so that one hit counts once.
        Last_teleport_time -= Boss_teleport_interval / 4;
    }
    // The cloak ends by the clock alone, and no action is sent for it.
    if (GameTime64 > Boss_cloak_end_time)
        boss.ai_info.cloaked = 0;
}

// The effect on the boss's skin runs for the second half of the wait, as a warning.
void update_gate_effect(const object& boss)
{
    const bool running = GameTime64 - Last_gate_time > Gate_interval / 2;
    if (running)
        restart_effect(ECLIP_BOSS);
    else
        stop_effect(ECLIP_BOSS);
    if (running != gate_effect_running)
        send_action(boss, running ? BOSS_ACTION_START_EFFECT : BOSS_ACTION_STOP_EFFECT);
    gate_effect_running = running;
}

void summon_robot(const object& boss)
{
    const int robot_type = Super_boss_gate_list[draw_index(Super_boss_gate_list)];
    if (gate_in_robot(robot_type, -1) && is_multiplayer()) {
        // Net_create_objnums[0] was filled in by gate_in_robot just before, so it is valid only
        // after a success.
        send_action(boss, BOSS_ACTION_GATE, robot_type, Net_create_objnums[0]);
        map_objnum_local_to_local(Net_create_objnums[0]);
    }
}

// The chance for each frame is `rate` times its length, of D_RAND_MAX: twice that many fireballs a second.
void maybe_burn(object& boss, int rate, fix least_size, bool make_sound)
{
    // At rate 8, a frame of 1/32 second gives 2048 * 8 = 16384, about an even chance, and so some
    // 16 fireballs a second. The random part adds up to 4 units to the size.
    if (d_rand() < FrameTime * rate)
        create_small_fireball_on_object(boss, least_size + d_rand() * 8, make_sound);
}

} // namespace

bool is_boss(const object& obj)
{
    return obj.type == OBJ_ROBOT && robot_type_of(obj).boss_flag != 0;
}

void init_boss_for_level()
{
    Boss_teleport_segs = init_boss_segments(true);
    Boss_gate_segs = init_boss_segments(false);
    Boss_dying = Boss_dying_sound_playing = Boss_been_hit = false;
    // From 5 seconds at difficulty 0 down to 3 at difficulty 4. The difficulty must be set before
    // this runs.
    Gate_interval = (10 - Difficulty_level) * 0.5_fix;

    // The game clock starts again with each level.
    Boss_cloak_start_time = Boss_cloak_end_time = Last_teleport_time = Last_gate_time = 0;
}

void ai_init_boss_for_ship()
{
    Boss_been_hit = false;
}

// The search uses the real boss as its probe, shrunk to three quarters and moved from segment to
// segment. Size, position and segment are therefore saved first and put back afterwards. Without a
// boss the list is empty, which the users of the lists allow for.
BossSegments init_boss_segments(bool size_check)
{
    object* boss = find_last_boss();
    if (!boss)
        return {};

    const fix size = boss->size;
    const vms_vector pos = boss->pos;
    const int segnum = boss->segnum;
    boss->size = fixmul(FITTING_SCALE, size);
    const BossSegments found = collect_segments(*boss, size_check);
    boss->size = size;
    boss->pos = pos;
    obj_relink(object_number(*boss), segnum);
    return found;
}

namespace {

bool create_gated_robot(int segnum, int robot_type)
{
    const int objnum = place_gated_robot(segnum, robot_type);
    if (objnum == -1) {
        // With an interval of 4 seconds the timer is set as if 3 had passed, so a blocked spot or
        // a full quota delays the next try by 1 second.
        Last_gate_time = GameTime64 - 3 * Gate_interval / 4; // the next try comes soon
        return false;
    }
    con_printf(CON_DEBUG, "Gating in object %hu in segment %hu\n", static_cast<unsigned short>(objnum),
               static_cast<unsigned short>(segnum));
    Net_create_objnums[0] = objnum;

    object& robot = Objects[objnum];
    equip_gated_robot(robot);
    object_create_explosion(segnum, robot.pos, GATE_FLASH_SIZE, VCLIP_ROBOT_APPEARS);
    play_appearing_sound(segnum, robot.pos);
    morph_start(robot);

    Last_gate_time = GameTime64;
    // A summoned robot was not among those counted at the start, so the player's robot totals grow
    // with it.
    ++local_player().num_robots_level;
    ++local_player().num_robots_total;
    return true;
}

} // namespace

bool gate_in_robot(int robot_type, int segnum)
{
    // If the list is empty, the segment stays -1 and place_gated_robot refuses it, which also sets
    // the timer for another try.
    if (segnum == -1 && !Boss_gate_segs.empty())
        segnum = Boss_gate_segs[draw_index(Boss_gate_segs)];
    return create_gated_robot(segnum, robot_type);
}

void move_boss_to_segment(object& boss, int segnum, const vms_vector& look_at)
{
    const int objnum = object_number(boss);
    boss.pos = compute_segment_center(Segments[segnum]);
    obj_relink(objnum, segnum);
    Last_teleport_time = GameTime64;
    // Worked out after the move, so that the boss faces the target from its new place.
    vm_vector_2_matrix(boss.orient, vm_vec_sub(look_at, boss.pos));

    play_appearing_sound(segnum, boss.pos);
    // The old hum is removed before a new one is linked; otherwise a further hum would be added
    // with each teleport.
    digi_kill_sound_linked_to_object(objnum);
    digi_link_sound_to_object2(SOUND_BOSS_HUM, objnum, true, 1_fix, BOSS_SOUND_REACH);
    ai_local_of(boss).next_action_time = 0;
}

// Clearing the hit flag here uses up the hit that caused the cloak, so it does not also hasten the
// teleport. The end time set here is also where the wait for the next cloak begins.
void cloak_boss(object& boss)
{
    Boss_hit_this_frame = false;
    Boss_cloak_start_time = GameTime64;
    Boss_cloak_end_time = GameTime64 + Boss_cloak_duration;
    boss.ai_info.cloaked = 1;
}

namespace {

void do_boss_dying_frame(object& boss)
{
    const int objnum = object_number(boss);
    const fix64 elapsed = GameTime64 - Boss_dying_start_time;
    const auto spin = static_cast<fix>(elapsed);
    // The spin grows with the time elapsed, at a different rate for each axis, so the boss tumbles
    // faster and faster.
    boss.physics_info.rotvel = {spin / 9, spin / 5, spin / 7};

    // The sound starts about 3.3 seconds into the death, leaving about 2.7 until the explosion.
    // Before it the fireballs are small and noisy; after it they are larger, twice as frequent and
    // silent. The flag makes sure that the sound is linked once.
    if (elapsed <= DEATH_SOUND_START) {
        maybe_burn(boss, 8, 4_fix, true);
    } else if (Boss_dying_sound_playing) {
        maybe_burn(boss, 16, 8_fix, false);
    } else {
        Boss_dying_sound_playing = true;
        digi_link_sound_to_object2(SOUND_BOSS_DYING, objnum, false, 4_fix, DEATH_SOUND_REACH);
    }

    // A negative time means that the clock was set back after the death began. More than 2 seconds
    // of that ends the sequence at once instead of drawing it out.
    if (elapsed > DEATH_DURATION || elapsed < -MAX_CLOCK_SLIP) {
        Boss_dying_start_time = GameTime64; // so that this happens once
        do_controlcen_destroyed_stuff(nullptr);
        explode_object(boss, STANDARD_EXPLOSION_DELAY);
        digi_link_sound_to_object2(SOUND_BLAST, objnum, false, 2_fix, BOSS_SOUND_REACH);
    }
}

} // namespace

void do_boss_stuff(object& boss)
{
    // Dying comes first, so a boss killed while cloaked no longer teleports or runs its cloak
    // timer.
    if (Boss_dying)
        do_boss_dying_frame(boss);
    else if (boss.ai_info.cloaked)
        do_cloaked_frame(boss);
    else
        do_uncloaked_frame(boss);
}

void do_super_boss_stuff(object& boss, fix dist_to_player, Visibility player_visibility)
{
    do_boss_stuff(boss);
    // In multiplayer the master alone gates, whatever its distance, so that a robot is not
    // summoned once per machine. Otherwise the player must be within 150 units or not hidden.
    const bool gates =
        is_multiplayer() ? multi_i_am_master() : dist_to_player < GATING_DIST || player_visibility != PLAYER_HIDDEN;
    if (!gates)
        return;
    update_gate_effect(boss);
    if (GameTime64 - Last_gate_time > Gate_interval && ai_multiplayer_awareness(boss, AGITATION_BOSS_GATE))
        summon_robot(boss);
}

// Only sets the flag and the start time; the next do_boss_stuff takes the dying path from there. A
// second call during the death would start the six seconds again.
void start_boss_death_sequence(const object& robot)
{
    if (!is_boss(robot))
        return;
    Boss_dying = true;
    Boss_dying_start_time = GameTime64;
}
