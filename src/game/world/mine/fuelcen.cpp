/*
 * Keeps the table of stations, fills it while special segments are set up, refills the stations as
 * time passes and works out how much energy a ship receives. fuelcen_activate adds a station, and
 * for a robot maker also an entry in RobotCenters, each holding the other's index.
 * fuelcen_give_fuel notes the segment it is asked about, and refill reads that note later.
 */
#include "game/world/mine/fuelcen.h"

#include "engine/util/error.h"
#include "game/assets/sound_ids.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/matcen.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>

std::array<fuelcen, MAX_FUELCENTERS> Station;
int Num_fuelcenters = 0;

namespace {

constexpr fix Fuelcen_refill_speed = 1_fix; // a second, as is the next
constexpr fix Fuelcen_give_amount = 25_fix;
constexpr fix Fuelcen_max_amount = 100_fix;

constexpr fix MATCEN_HIT_POINTS = 500_fix;
constexpr fix MATCEN_INTERVAL = 5_fix;

constexpr fix REFUEL_SOUND_INTERVAL = FIX_ONE / 3;
constexpr fix REFUEL_SOUND_VOLUME = 0.5_fix;

const segment* PlayerSegment = nullptr;
fix64 last_refuel_sound_time = 0;

void add_station(segment& seg, fix capacity)
{
    // Taken before the count goes up, so it is the index of the new station. There must be room
    // left, which fuelcen_activate checks.
    seg.value = static_cast<std::int16_t>(Num_fuelcenters);
    Station[Num_fuelcenters++] = {.Type = seg.special,
                                  .segnum = segment_number(seg),
                                  .Capacity = capacity,
                                  .MaxCapacity = capacity,
                                  .Timer = -1,
                                  .Center = compute_segment_center(seg)};
}

void add_robot_maker(segment& seg)
{
    // Has to come first, because it sets the seg.value that is stored as fuelcen_num below.
    add_station(seg, matcen_full_capacity());
    seg.matcen_num = static_cast<std::int8_t>(Num_robot_centers);
    RobotCenters[Num_robot_centers++] = {.hit_points = MATCEN_HIT_POINTS,
                                         .interval = MATCEN_INTERVAL,
                                         .segnum = static_cast<std::int16_t>(segment_number(seg)),
                                         .fuelcen_num = seg.value};
}

void refill(fuelcen& station)
{
    // A station does not refill while its segment is the one last passed to fuelcen_give_fuel.
    if (station.MaxCapacity > 0 && station.Capacity < station.MaxCapacity && &Segments[station.segnum] != PlayerSegment)
        station.Capacity = std::min(station.Capacity + fixmul(FrameTime, Fuelcen_refill_speed), station.MaxCapacity);
}

} // namespace

void fuelcen_reset()
{
    // Setting the counts to 0 is enough to empty both tables; old entries are overwritten as new
    // ones are added.
    Num_fuelcenters = 0;
    Num_robot_centers = 0;
    for (segment& seg : level_segments())
        seg.special = SEGMENT_IS_NOTHING;
}

bool fuelcen_activate(segment& seg, int station_type)
{
    if (station_type < SEGMENT_IS_NOTHING || station_type > SEGMENT_IS_ROBOTMAKER)
        Error("Invalid station type %d in fuelcen\n", station_type);

    // Set before the tables are checked, so the segment keeps its type even when the result is
    // false.
    seg.special = static_cast<segment_special>(station_type);
    if (seg.special == SEGMENT_IS_NOTHING)
        return true;

    const bool makes_robots = seg.special == SEGMENT_IS_ROBOTMAKER;
    // A robot maker needs an entry in both tables, so both limits are tested before anything is
    // added.
    if (Num_fuelcenters == MAX_FUELCENTERS || (makes_robots && Num_robot_centers == MAX_ROBOT_CENTERS))
        return false;
    if (makes_robots)
        add_robot_maker(seg);
    else
        add_station(seg, Fuelcen_max_amount);
    return true;
}

void fuelcen_update_all()
{
    for (fuelcen& station : level_stations()) {
        if (station.Type != SEGMENT_IS_ROBOTMAKER)
            refill(station);
        else if (!(Game_suspended & SUSP_ROBOTS))
            robotmaker_proc(station);
    }
}

fix fuelcen_give_fuel(const segment& seg, fix max_amount)
{
    // Noted for segments of any type, so that a fuel centre starts to refill once the ship is
    // reported elsewhere.
    PlayerSegment = &seg;
    if (seg.special != SEGMENT_IS_FUELCEN || max_amount <= 0)
        return 0;

    if (game_time_has_passed(last_refuel_sound_time, REFUEL_SOUND_INTERVAL)) {
        last_refuel_sound_time = GameTime64;
        digi_play_sample(SOUND_REFUEL, REFUEL_SOUND_VOLUME);
        if (is_multiplayer())
            multi_send_play_sound(SOUND_REFUEL, REFUEL_SOUND_VOLUME);
    }
    // At 25 units a second, a frame of 0.04 seconds gives 1 unit, or less if max_amount is
    // smaller.
    return std::min(fixmul(FrameTime, Fuelcen_give_amount), max_amount);
}
