/*
 * Decides in each frame what the pilot wants and turns that into key presses. work_controls()
 * refreshes the routes and the pilot's moods, picks a goal and the next waypoint towards it, looks
 * for an enemy, and then settles movement and aim separately, so the ship can fly one way while it
 * shoots another. Goals are compared by length of route and enemies by straight distance. The
 * steps share member state, so their order matters: the routes must be surveyed before a goal is
 * chosen.
 */
#include "test_pilot.h"

#include "engine/platform/key_codes.h"
#include "game/assets/powerup_ids.h"
#include "game/assets/robot_info.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/weapon.h"
#include "hands.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix FIGHTING_RANGE = 90_fix;
constexpr fix SIEGE_RANGE = 55_fix; // from a reactor or a boss
constexpr fix MISSILE_SAFETY_RANGE = 40_fix;
constexpr fix FORAGING_RANGE = 70_fix;
constexpr fix LAST_DETOUR = 200_fix;
constexpr fix LOW_ENERGY = 10_fix;
constexpr fix ON_TARGET = 0.97_fix; // a cosine
constexpr fix WHIM_TIME = 0.7_fix;
constexpr fix MILESTONE_DISTANCE = 12_fix;
constexpr fix PATIENCE = 1.5_fix;
constexpr fix TIME_PER_WEAPON = 12_fix;
constexpr fix FUSION_CHARGE_TIME = 1_fix;

fix distance_to(const vms_vector& point)
{
    return vm_vec_dist(point, ConsoleObject->pos);
}

bool is_alive(const object& obj)
{
    return obj.shields >= 0 && !(obj.flags & (OF_EXPLODING | OF_DESTROYED | OF_SHOULD_BE_DEAD));
}

bool is_heart_of_mine(const object& obj)
{
    return obj.type == OBJ_CNTRLCEN || (obj.type == OBJ_ROBOT && Robot_info[obj.id].boss_flag != 0);
}

bool is_key_or_hostage(const object& obj)
{
    // Relies on the ids of the keys being consecutive, from blue to gold.
    return obj.type == OBJ_HOSTAGE || (obj.type == OBJ_POWERUP && obj.id >= POW_KEY_BLUE && obj.id <= POW_KEY_GOLD);
}

// A powerup that would do nothing for the ship stays where it is, however often it is touched.
bool is_of_use(const object& powerup)
{
    const player& me = local_player();
    const auto has_room = [&](secondary_index kind) { return me.secondary_ammo[kind] < Secondary_ammo_max[kind]; };
    switch (powerup.id) {
    case POW_SHIELD_BOOST:
        return me.shields < MAX_SHIELDS;
    case POW_CONCUSSION_1:
    case POW_CONCUSSION_4:
        return has_room(CONCUSSION_INDEX);
    case POW_HOMING_1:
    case POW_HOMING_4:
        return has_room(HOMING_INDEX);
    case POW_VULCAN:
    case POW_VULCAN_AMMO:
        // The gun itself is judged by ammunition too, so a second one is still worth fetching
        // while there is room.
        return me.primary_ammo[VULCAN_INDEX] < VULCAN_AMMO_MAX;
    case POW_ENERGY:
    case POW_LASER:
    case POW_QUAD_LASER:
    case POW_SPREADFIRE:
    case POW_PLASMA:
        return me.energy < MAX_ENERGY;
    default:
        return false;
    }
}

bool is_common_robot(const object& obj)
{
    return obj.type == OBJ_ROBOT && !is_heart_of_mine(obj) && is_alive(obj);
}

const object* nearest_enemy_in_sight(bool spares_heart)
{
    const object* nearest = nullptr;
    fix range = FIGHTING_RANGE;
    for (const object& obj : object_slots()) {
        const bool is_enemy = is_common_robot(obj) || (!spares_heart && is_heart_of_mine(obj) && is_alive(obj));
        // The range shrinks with each find, so the sweep for sight, the costly test, comes last
        // and runs only for objects nearer than the best so far.
        if (is_enemy && distance_to(obj.pos) < range && is_in_sight(obj.pos)) {
            nearest = &obj;
            range = distance_to(obj.pos);
        }
    }
    return nearest;
}

std::optional<Place> beyond_trigger(trigger_flags action)
{
    for (const wall& w : level_walls()) {
        if (w.trigger != -1 && (Triggers[w.trigger].flags & action)) {
            // The first matching wall wins. Its side must lead to another segment, because the
            // child is used as an index right away.
            const int beyond = Segments[w.segnum].children[w.sidenum];
            return Place{beyond, compute_segment_center(Segments[beyond])};
        }
    }
    return std::nullopt;
}

bool is_facing(const vms_vector& point)
{
    // Both vectors have length 1, so the product is the cosine of the angle between them; 0.97
    // allows about 14 degrees.
    return vm_vec_dotprod(vm_vec_normalized_dir(point, ConsoleObject->pos).dir, ConsoleObject->orient.fvec) > ON_TARGET;
}

void pull_triggers(bool primary, bool secondary)
{
    // The fusion cannon fires when it is let go.
    const bool charged = Primary_weapon == FUSION_INDEX && GameTime64 % FUSION_CHARGE_TIME < 2 * FrameTime;
    // With the fusion cannon the key is up for about the first two frames of each second and down
    // for the rest, which charges it and lets it go. Other weapons just keep firing.
    hold_key(KEY_LCTRL, primary && !charged);
    hold_key(KEY_SPC, secondary);
}

} // namespace

void TestPilot::work_controls()
{
    if (Player_exploded)
        tap_key(KEY_ENTER);
    if (Player_is_dead || Endlevel_sequence)
        return;
    // The exchange runs in each call and starts from -1, so the first frame always surveys. The
    // timed survey notices opened doors and new keys while the ship stays in one segment. It has
    // to come before waver(), which moves next_whim_time_ on.
    if (std::exchange(surveyed_from_, ConsoleObject->segnum) != ConsoleObject->segnum || GameTime64 >= next_whim_time_)
        routes_.survey();
    waver();
    change_weapons();
    if (skill_.explores)
        notice_powerups();
    // Two thresholds keep the pilot from dithering: it sets off for fuel below 10 and is not
    // content until it has INITIAL_ENERGY again.
    refuelling_ = local_player().energy < (refuelling_ ? INITIAL_ENERGY : LOW_ENERGY);

    const std::optional<Place> goal = Control_center_destroyed ? choose_escape() : choose_goal();
    // Without a goal the waypoint is the ship's own position, and the ship is brought to a stop
    // below.
    const Waypoint waypoint = goal ? routes_.next_waypoint(*goal) : Waypoint{ConsoleObject->pos};
    const object* enemy = notice_enemy();
    const bool stands = enemy != nullptr && !Control_center_destroyed &&
                        (skill_.stops_to_fight || (is_heart_of_mine(*enemy) && distance_to(enemy->pos) < SIEGE_RANGE));
    if (stands || !goal)
        match_velocity({});
    else
        fly_toward(waypoint.pos);

    if (enemy != nullptr) {
        shoot_at(enemy->pos, skill_.tries_every_weapon || is_heart_of_mine(*enemy));
    } else {
        turn_toward(waypoint.pos);
        // Shooting is what opens a shut door or breaks a wall, so the pilot fires at those even
        // with no enemy about.
        pull_triggers((waypoint.is_shut || Control_center_destroyed) && is_facing(waypoint.pos), false);
    }
}

std::optional<Place> TestPilot::choose_escape() const
{
    // Stray shots may have set off the reactor before a prison next to it was opened.
    if (const auto errand = nearest(is_key_or_hostage); errand && routes_.length_to(errand->segnum) < LAST_DETOUR)
        return errand;
    const std::optional<Place> exit = beyond_trigger(way_out_);
    return exit && routes_.reaches(exit->segnum) ? exit : std::nullopt;
}

std::optional<Place> TestPilot::choose_goal() const
{
    // The order of the questions below is the order of priority. The heart of the mine comes last
    // because its destruction starts the escape. A key behind a locked door is passed over until a
    // survey can reach it.
    const auto is_tempting = [this](const object& obj) {
        return obj.type == OBJ_POWERUP && powerups_seen_.contains(obj.signature) && is_of_use(obj);
    };
    if (const auto powerup = nearest(is_tempting))
        return powerup;
    if (const auto fuel = refuelling_ ? nearest_fuel_centre() : std::nullopt)
        return fuel;
    if (const auto robot = skill_.explores ? nearest(is_common_robot) : std::nullopt)
        return robot;
    if (const auto errand = nearest(is_key_or_hostage))
        return errand;
    return nearest(is_heart_of_mine);
}

std::optional<Place> TestPilot::nearest(const std::function<bool(const object&)>& wanted) const
{
    std::optional<Place> best;
    for (const object& obj : object_slots()) {
        if (wanted(obj) && is_nearer(obj.segnum, best))
            best = place_of(obj);
    }
    return best;
}

std::optional<Place> TestPilot::nearest_fuel_centre() const
{
    std::optional<Place> best;
    for (const segment& seg : level_segments()) {
        if (seg.special == SEGMENT_IS_FUELCEN && is_nearer(segment_number(seg), best))
            best = {segment_number(seg), compute_segment_center(seg)};
    }
    return best;
}

bool TestPilot::is_nearer(int segnum, const std::optional<Place>& other) const
{
    // An unreached segment has length -1 and would win each comparison, so reaches() has to be
    // asked first. On a tie the earlier find stays.
    return routes_.reaches(segnum) && (!other || routes_.length_to(segnum) < routes_.length_to(other->segnum));
}

void TestPilot::notice_powerups()
{
    for (const object& obj : object_slots()) {
        if (obj.type == OBJ_POWERUP && distance_to(obj.pos) < FORAGING_RANGE && is_in_sight(obj.pos))
            powerups_seen_.insert(obj.signature);
    }
}

// On the run it just fires ahead, and turns on a robot only when it is held up.
const object* TestPilot::notice_enemy()
{
    const bool is_running = Control_center_destroyed && held_up_for_ < PATIENCE / 2;
    // While a key or hostage can still be reached, the reactor or boss is not a target, even if it
    // is in plain view.
    const bool has_errands = nearest(is_key_or_hostage).has_value();
    const object* enemy = is_running || refuelling_ ? nullptr : nearest_enemy_in_sight(has_errands);
    // Counts time with some enemy in sight, not with one in particular: changing targets does not
    // start the reaction time again, but losing sight of them all does.
    enemy_seen_for_ = enemy != nullptr ? enemy_seen_for_ + FrameTime : 0;
    return enemy_seen_for_ >= skill_.reaction_time ? enemy : nullptr;
}

void TestPilot::fly_toward(const vms_vector& point)
{
    const vms_vector course = vm_vec_normalized_dir(point, ConsoleObject->pos).dir;
    held_up_for_ += FrameTime;
    // Getting more than 12 units away counts as progress. Without it the ship holds its course for
    // 1.5 s, then follows the whim until 2.2 s, and after that tries the course afresh.
    if (distance_to(last_milestone_) > MILESTONE_DISTANCE || held_up_for_ > PATIENCE + WHIM_TIME) {
        last_milestone_ = ConsoleObject->pos;
        held_up_for_ = 0;
    }
    match_velocity(vm_vec_copy_scale(held_up_for_ > PATIENCE ? whim_ : course, skill_.speed));
}

void TestPilot::shoot_at(const vms_vector& point, bool with_missiles)
{
    const fix range = distance_to(point);
    // The error grows with the range, so the angle stays much the same: at 50 units, an aim_error
    // of 0.2 moves the sights by up to 10 along each axis.
    turn_toward(vm_vec_scale_add(point, whim_, fixmul(range, skill_.aim_error)));
    // Judged by the true target and not by the strayed sights, so a poor aim still fires as long
    // as it is roughly right.
    pull_triggers(is_facing(point), with_missiles && is_facing(point) && range > MISSILE_SAFETY_RANGE);
}

void TestPilot::change_weapons() const
{
    // True for about one frame in 12 seconds, so each change of weapon is a single tap.
    if (skill_.tries_every_weapon && GameTime64 % TIME_PER_WEAPON < FrameTime) {
        tap_key(KEY_COMMA);
        tap_key(KEY_PERIOD);
    }
}

void TestPilot::waver()
{
    if (GameTime64 < next_whim_time_)
        return;
    // Gives -1 up to just below 1: a remainder of 0 becomes -FIX_ONE, and 2 * FIX_ONE - 1 becomes
    // FIX_ONE - 1. The cast comes first because the generator's numbers are unsigned and the
    // subtraction would wrap.
    const auto draw = [this] { return static_cast<fix>(random_() % (2 * FIX_ONE)) - FIX_ONE; };
    whim_ = {draw(), draw(), draw()};
    next_whim_time_ = GameTime64 + WHIM_TIME;
}

void make_invincible()
{
    player& me = local_player();
    me.flags |= PLAYER_FLAGS_INVULNERABLE | PLAYER_FLAGS_QUAD_LASERS;
    // Set to the present in each frame, so the invulnerability never gets old enough to run out.
    me.invulnerable_time = GameTime64;
    me.energy = MAX_ENERGY;
    me.laser_level = MAX_LASER_LEVEL;
    // One less than the bit after the last weapon sets all the bits below it: for five weapons, 32
    // - 1 = 31.
    me.primary_weapon_flags = weapon_bit(MAX_PRIMARY_WEAPONS) - 1;
    me.secondary_weapon_flags = weapon_bit(MAX_SECONDARY_WEAPONS) - 1;
    std::ranges::copy(Primary_ammo_max, me.primary_ammo.begin());
    std::ranges::copy(Secondary_ammo_max, me.secondary_ammo.begin());
}
