/*
 * Turns the start objects of a level into numbered player ships and chooses where the local ship
 * begins. gameseq_init_network_players must run first, since it fills Player_init and the object
 * numbers that the other functions read. gameseq_remove_unused_players then clears the ships
 * without a pilot, and InitPlayerPosition places the local one. Dead_player_camera doubles as the
 * sign that a spawn point has been previewed.
 */
#include "game/flow/start_positions.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "game/controls/read_controls.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"

namespace {

constexpr int MAX_DRAWS = 16;
constexpr fix SAFE_DISTANCE = 300_fix;
constexpr int SEARCH_DEPTH = 15; // segments

bool is_start(const object& obj)
{
    return obj.type == OBJ_PLAYER || obj.type == OBJ_GHOST || obj.type == OBJ_COOP;
}

// A cooperative game takes the level's first start, whatever its type, and then the cooperative
// ones. Other games take all but the cooperative ones.
bool suits_game_mode(const object& start, bool is_first)
{
    return game_mode_has(GM_MULTI_COOP) ? is_first || start.type == OBJ_COOP : start.type != OBJ_COOP;
}

// The next free number becomes the index into Player_init and Players and the object's id, so the
// three agree. The caller makes sure that there is room.
void add_start(object& ship)
{
    const int pnum = NumNetPlayerPositions++;
    Player_init[pnum] = {ship.pos, ship.orient, ship.segnum};
    Players[pnum].objnum = object_number(ship);
    ship.type = OBJ_PLAYER;
    ship.id = static_cast<std::uint8_t>(pnum);
}

bool is_far_from_others(const player_start& start)
{
    for (int pnum = 0; pnum < N_players; ++pnum) {
        const object& other = Objects[Players[pnum].objnum];
        if (pnum == Player_num || other.type != OBJ_PLAYER)
            continue;
        const fix distance =
            find_connected_distance(other.pos, other.segnum, start.pos, start.segnum, SEARCH_DEPTH, WID_FLY_FLAG);
        // A negative distance means that no path was found within the search depth, and counts as
        // far. So 250 units rules the start out, while -1 or 300 does not.
        if (distance >= 0 && distance < SAFE_DISTANCE)
            return false;
    }
    return true;
}

// Tries random starts until one is far from the other ships. The 16th draw is accepted as it is,
// so the search ends even on a crowded level. At least one start must exist, because their number
// is the divisor.
const player_start& draw_start()
{
    d_srand(static_cast<std::uint32_t>(timer_query()));
    for (int draws = 1;; ++draws) {
        const player_start& start = Player_init[d_rand() % NumNetPlayerPositions];
        if (draws == MAX_DRAWS || is_far_from_others(start))
            return start;
    }
}

bool has_previewed()
{
    return previews_spawn_point() && Dead_player_camera != nullptr;
}

void place_ship(const player_start& start)
{
    ConsoleObject->pos = start.pos;
    // The camera is cleared only after has_previewed has looked at it. The relink then files the
    // ship under the segment of its new position.
    ConsoleObject->orient = has_previewed() ? Previewed_spawn_orient : start.orient;
    Dead_player_camera = nullptr;
    obj_relink(object_number(*ConsoleObject), start.segnum);
}

} // namespace

void gameseq_init_network_players()
{
    ConsoleObject = Objects.data();
    NumNetPlayerPositions = 0;
    bool is_first = true;
    for (object& obj : object_slots()) {
        if (!is_start(obj))
            continue;
        if (suits_game_mode(obj, is_first) && NumNetPlayerPositions < MAX_PLAYERS)
            add_start(obj);
        else
            obj_delete(object_number(obj));
        // Cleared after the first start found, even if that one was deleted.
        is_first = false;
    }
}

void gameseq_remove_unused_players()
{
    for (int pnum = 0; pnum < NumNetPlayerPositions; ++pnum) {
        if (!is_multiplayer()) {
            // A single-player game keeps only player 0.
            if (pnum > 0)
                obj_delete(Players[pnum].objnum);
        } else if (pnum >= N_players || Players[pnum].connected == CONNECT_DISCONNECTED) {
            multi_make_player_ghost(pnum);
        }
    }
}

void InitPlayerObject()
{
    // The record is copied before Player_num changes, because local_player() depends on that
    // number.
    Players[0] = local_player();
    Player_num = 0;
    Players[0].objnum = 0;

    ConsoleObject = Objects.data();
    ConsoleObject->type = OBJ_PLAYER;
    ConsoleObject->id = 0;
    ConsoleObject->control_type = CT_FLYING;
    ConsoleObject->movement_type = MT_PHYSICS;
}

// A previewed start takes precedence over a random one. The remainder brings the previewed number
// into the range of the starts: with 8 starts, 9 means start 1.
void InitPlayerPosition(bool random)
{
    if (!is_competitive())
        place_ship(Player_init[Player_num]);
    else if (has_previewed())
        place_ship(Player_init[previewed_spawn_point % NumNetPlayerPositions]);
    else if (random)
        place_ship(draw_start());
    reset_player_object();
    reset_cruise();
}
