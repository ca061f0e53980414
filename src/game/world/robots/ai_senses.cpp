/*
 * Noise reaches the robots in two stages: events are queued as they happen, then do_ai_frame_all
 * spreads them through neighbouring segments and empties the queue. Sight is one ray toward
 * Believed_player_pos, followed by a test of the viewer's facing. compute_vis_and_vec wraps that
 * look in a robot's memory and sounds, with one path for a plain player and another for a cloaked
 * one. Hearing and sight meet in Overall_agitation, which noise raises and which widens the view,
 * and in the believed position, which noises other than a robot's fire reset to the player's real
 * one.
 */
#include "game/world/robots/ai_senses.h"

#include "engine/fixmath/random.h"
#include "engine/util/fixed_vector.h"
#include "engine/util/log.h"
#include "game/assets/weapon_ids.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/world/mine/fvi.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/visit_marks.h"
#include "game/world/objects/death.h"
#include "game/world/objects/local_ship.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_move.h"

std::array<ai_cloak_info, MAX_AI_CLOAK_INFO> Ai_cloak_info;
vms_vector Believed_player_pos;
int Overall_agitation = 0;

namespace {

constexpr int MAX_AWARENESS_EVENTS = 64;
constexpr int NOISE_REACH = 4;             // in segments; walls and doors do not muffle it
constexpr int VULCAN_NOISE_CHANCE = 0xCCC; // of D_RAND_MAX: one bullet in ten

constexpr fix SIGHT_RADIUS = 0.25_fix;
constexpr fix VIEW_WIDENING = 0x200; // off the cosine, for each point of agitation
constexpr fix CLOAK_GUESS_INTERVAL = 2_fix;
constexpr int CLOAK_GUESS_DRIFT = 8; // units a second
constexpr fix CLOAKED_SENSING_DIST = 20_fix;
constexpr fix SEE_SOUND_PAUSE = 0.5_fix;
constexpr fix ATTACK_SOUND_PAUSE = 0.25_fix;

struct awareness_event {
    int segnum;
    awareness_type type;
};

FixedVector<awareness_event, MAX_AWARENESS_EVENTS> Awareness_events;

// Shared by the searches, so both are cleared together before each one. The marks admit a segment
// once per search, which is why MAX_SEGMENTS entries are enough for the queue.
VisitMarks noise_marks;
FixedVector<int, MAX_SEGMENTS> noise_queue;

// False for a noise too slight to count. One that finds the queue full is lost, but counts.
bool add_awareness_event(const object& source, awareness_type type)
{
    // This stands ahead of the early returns, so a noise gives the player away even when the queue
    // is full or the bullet is then judged too slight.
    if (type != AWARE_ROBOT_FIRED)
        ai_do_cloak_stuff();
    if (Awareness_events.full())
        return true;
    const bool is_hit = type == AWARE_WALL_HIT || type == AWARE_WEAPON_HIT;
    if (is_hit && source.id == WEAPON_ID_VULCAN && d_rand() > VULCAN_NOISE_CHANCE)
        return false;
    return Awareness_events.push_back({source.segnum, type});
}

// Awareness is only ever raised here: a noise no louder than what the robot already knows changes
// neither the level nor the time left. The side effect on the queue is what lets spread_noise go
// on from this segment. Children without a segment behind them are filtered out by the first test.
void hear_noise_in(int segnum, awareness_type type)
{
    if (!is_valid_segment(segnum) || !noise_marks.visit(segnum))
        return;
    noise_queue.push_back(segnum);
    for (int objnum = Segments[segnum].objects; objnum != -1; objnum = Objects[objnum].next) {
        ai_local& local = Ai_local_info[objnum];
        if (Objects[objnum].control_type == CT_AI && type > local.player_awareness_type) {
            local.player_awareness_type = type;
            local.player_awareness_time = AWARENESS_TIME;
        }
    }
}

// One search outward from all events of the type together, so the cost does not grow with the mine.
void spread_noise(awareness_type type)
{
    noise_marks.clear();
    noise_queue.clear();
    for (const awareness_event& event : Awareness_events)
        if (event.type == type)
            hear_noise_in(event.segnum, type);

    // The loudest type keeps its full strength only in the segment where it happened; farther away
    // it counts as a player collision at most.
    const awareness_type from_afar = std::min(type, AWARE_PLAYER_COLLISION);
    std::size_t next = 0;
    // The end is fixed before a ring is walked, so segments added meanwhile wait for the next
    // step. The sources are the first ring; after four steps the segments four away have heard the
    // noise but are not expanded.
    for (int step = 0; step < NOISE_REACH; ++step)
        for (const std::size_t end = noise_queue.size(); next < end; ++next)
            for (const int child : Segments[noise_queue[next]].children)
                hear_noise_in(child, from_afar);
}

// The segment of the eye. An eye that pokes out of the mine is pulled back into its owner.
int locate_eye(object& viewer, vms_vector& eye)
{
    if (eye == viewer.pos)
        return viewer.segnum;
    if (const int segnum = find_point_seg(eye, viewer.segnum); segnum != -1)
        return segnum;

    con_printf(CON_DEBUG, "Object %hu, gun is outside mine, moving towards center.\n",
               static_cast<unsigned short>(object_number(viewer)));
    // Segment and eye are both taken before the viewer is moved, so the pair handed to the ray
    // search belongs together.
    const int segnum = viewer.segnum;
    eye = viewer.pos;
    move_towards_segment_center(viewer);
    return segnum;
}

// The ray always runs to Believed_player_pos, while the facing test uses the direction passed in.
// For a cloaked player the two differ, because that direction leads to the robot's guess. The eye
// is a reference, so a caller that plays a sound afterwards uses the corrected position.
PlayerSighting look_for_player(object& viewer, vms_vector& eye, fix field_of_view, const vms_vector& direction)
{
    const int eye_segment = locate_eye(viewer, eye);
    const fvi_info hit = find_vector_intersection({.p0 = eye,
                                                   .p1 = Believed_player_pos,
                                                   .startseg = eye_segment,
                                                   .rad = SIGHT_RADIUS,
                                                   .thisobjnum = object_number(viewer),
                                                   .flags = FQ_CHECK_OBJS | FQ_TRANSWALL});
    PlayerSighting sighting{PLAYER_HIDDEN, direction, hit.hit_pnt};
    // The way counts as clear when the ray hits nothing or hits the local player's own ship;
    // another object in between hides the player.
    if (hit.hit_type == HIT_NONE || (hit.hit_type == HIT_OBJECT && hit.hit_object == local_player().objnum)) {
        // A lower cosine means a wider view. At an agitation of 100 the threshold drops by 100 *
        // 0x200, about 0.78, so a cosine of 0.5 becomes about -0.28 and the robot notices a player
        // slightly behind its side.
        const fix threshold = field_of_view - Overall_agitation * VIEW_WIDENING;
        const bool ahead = vm_vec_dotprod(direction, viewer.orient.fvec) > threshold;
        sighting.visibility = ahead ? PLAYER_IN_VIEW : PLAYER_IN_SIGHT;
    }
    return sighting;
}

// The harder the game, the more robots call out.
fix draw_call_pause()
{
    // The random part adds up to half a second before scaling: 7 to 10.5 seconds at difficulty 0,
    // 3 to 4.5 at difficulty 4.
    return (d_rand() + 1_fix) * (7 - Difficulty_level);
}

// Unlike the plain look, this leaves previous_visibility alone, so the next look at an uncloaked
// player is compared with the last uncloaked one.
PlayerSighting look_for_cloaked_player(object& robot, vms_vector eye)
{
    ai_cloak_info& guess = cloak_info_of(robot);
    if (const fix64 age = GameTime64 - guess.last_time; age > CLOAK_GUESS_INTERVAL) {
        guess.last_time = GameTime64;
        // The guess wanders on from where it was instead of starting over at the player. An age of
        // 2.5 seconds gives a scale of 20 units. Resetting last_time first means that the other
        // robots sharing this guess find it fresh and do not move it again.
        vm_vec_scale_add2(guess.last_position, make_random_vector(), static_cast<fix>(age * CLOAK_GUESS_DRIFT));
    }

    const robot_info& type = robot_type_of(robot);
    const Bearing bearing = vm_vec_normalized_dir(guess.last_position, eye);
    const PlayerSighting sighting = look_for_player(robot, eye, type.field_of_view[Difficulty_level], bearing.dir);

    ai_local& local = ai_local_of(robot);
    // The call depends on the distance to the guess and not on the sighting, so a robot can call
    // out through a wall.
    if (local.next_misc_sound_time < GameTime64 && local.next_action_time < 1_fix &&
        bearing.dist < CLOAKED_SENSING_DIST) {
        local.next_misc_sound_time = GameTime64 + draw_call_pause();
        play_sound_at(type.see_sound, robot.segnum, eye);
    }
    return sighting;
}

// For a robot that has the player in view.
void call_out(const object& robot, const vms_vector& eye)
{
    const robot_info& type = robot_type_of(robot);
    ai_local& local = ai_local_of(robot);
    const Visibility before = local.previous_visibility;

    // A player who was out of sight for less than half a second is not greeted again. Pushing
    // next_misc_sound_time 1 to 3 seconds ahead also keeps the last block from sounding in the
    // same frame.
    if (!Player_exploded && before == PLAYER_HIDDEN && local.time_player_seen + SEE_SOUND_PAUSE < GameTime64) {
        play_sound_at(type.see_sound, robot.segnum, eye);
        local.time_player_sound_attacked = GameTime64;
        local.next_misc_sound_time = GameTime64 + 1_fix + d_rand() * 4;
    }
    if (!Player_exploded && before == PLAYER_IN_SIGHT &&
        local.time_player_sound_attacked + ATTACK_SOUND_PAUSE < GameTime64) {
        play_sound_at(type.attack_sound, robot.segnum, eye);
        local.time_player_sound_attacked = GameTime64;
    }
    if (local.next_misc_sound_time < GameTime64) {
        local.next_misc_sound_time = GameTime64 + draw_call_pause() / 2;
        play_sound_at(type.attack_sound, robot.segnum, eye);
    }
}

PlayerSighting look_for_plain_player(object& robot, vms_vector eye)
{
    vms_vector direction = vm_vec_normalized_dir(Believed_player_pos, eye).dir;
    // A zero direction would give the facing test nothing to work with, so an arbitrary axis
    // stands in.
    if (direction == vmd_zero_vector) {
        con_printf(CON_DEBUG, "Warning: Player and robot at exactly the same location.\n");
        direction.x = 1_fix;
    }
    const PlayerSighting sighting =
        look_for_player(robot, eye, robot_type_of(robot).field_of_view[Difficulty_level], direction);

    object_ai_info& ai = robot.ai_info;
    ai_local& local = ai_local_of(robot);
    if (sighting.visibility == PLAYER_IN_VIEW) {
        const bool resting = ai.goal_state == AIS_REST || ai.current_state == AIS_REST;
        // Only a player who has just come into view wakes the robot; one who stays in view does
        // not pull it out of a later rest.
        if (resting && local.previous_visibility != PLAYER_IN_VIEW)
            ai.goal_state = ai.current_state = AIS_FIRE;
        call_out(robot, eye);
    }
    local.previous_visibility = sighting.visibility;
    return sighting;
}

} // namespace

bool local_player_is_cloaked()
{
    return local_player_has(PLAYER_FLAGS_CLOAKED);
}

// All eight guesses become equal and exact here. They drift apart again once they are more than
// CLOAK_GUESS_INTERVAL old and a robot looks.
void ai_do_cloak_stuff()
{
    Believed_player_pos = ConsoleObject->pos;
    Ai_cloak_info.fill({GameTime64, Believed_player_pos});
}

// The event is queued first, and the draw for agitation is made only if the noise counted. One
// lost to a full queue can therefore still agitate the level.
void create_awareness_event(const object& source, awareness_type type)
{
    // A robot's own fire never agitates; the louder types do so in one to two cases out of five.
    if (add_awareness_event(source, type) && d_rand_below(type + 4) > 4)
        Overall_agitation = std::min(Overall_agitation + 1, MAX_AGITATION);
}

void do_ai_frame_all()
{
    // The types need separate searches: in a common one, a segment marked by a faint noise would
    // be closed to a louder one.
    for (const awareness_type type : {AWARE_ROBOT_FIRED, AWARE_WALL_HIT, AWARE_PLAYER_COLLISION, AWARE_WEAPON_HIT})
        spread_noise(type);
    clear_awareness_events();
}

void clear_awareness_events()
{
    Awareness_events.clear();
}

// The eye is a copy, so the caller does not see it pulled back, but the viewer itself may still be
// moved.
Visibility player_is_visible_from_object(object& viewer, vms_vector eye, fix field_of_view, const vms_vector& direction)
{
    return look_for_player(viewer, eye, field_of_view, direction).visibility;
}

PlayerSighting compute_vis_and_vec(object& robot, vms_vector eye)
{
    const PlayerSighting sighting =
        local_player_is_cloaked() ? look_for_cloaked_player(robot, eye) : look_for_plain_player(robot, eye);
    // Set after the look, because call_out needs the time of the previous sighting. Being in sight
    // but outside the field of view counts as seen too.
    if (sighting.visibility != PLAYER_HIDDEN)
        ai_local_of(robot).time_player_seen = GameTime64;
    return sighting;
}
