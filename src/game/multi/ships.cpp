/*
 * Finds each player's ship, paints it, and turns it from ship to ghost and back. Lookups go
 * through find_ship, which yields null unless the object really is that player's. A change of
 * state sets the object's type first and then calls multi_reset_player_object, which derives the
 * looks from the type and repaints. The local ship is left out of these changes.
 */
#include "game/multi/ships.h"

#include "engine/util/bounds.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/multi/players.h"
#include "game/multi/robot_control.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/render/ship_colors.h"

namespace {

constexpr int MOST_PLAYERS_WITH_FAIR_COLORS = 2;

// May change the game's settings: once more than two players are connected, fair colours are
// switched off, and they stay off here even if the number falls to two again.
ShipColors colors_of(int player_num)
{
    if (is_multiplayer() && Netgame.FairColors) {
        if (count_connected_players() <= MOST_PLAYERS_WITH_FAIR_COLORS)
            return {};
        Netgame.FairColors = 0;
    }
    // A team shares one set of textures, and is known by its colour.
    if (game_mode_has(GM_TEAM))
        return {get_team(player_num), get_team(player_num)};
    return {Netgame.players[player_num].shipcolor, Netgame.players[player_num].missilecolor};
}

object* find_other_ship(int player_num)
{
    return player_num != Player_num ? find_ship(player_num) : nullptr;
}

} // namespace

object* find_ship(int player_num)
{
    object* ship = is_index_of(player_num, Players) ? object_or_null(Players[player_num].objnum) : nullptr;
    // An object number can be out of date and lead to something else, so the type and the id are
    // checked too.
    return ship != nullptr && is_ship_or_ghost(*ship) && ship->id == player_num ? ship : nullptr;
}

namespace {

// Paints a ship in its player's colours.
void multi_reset_object_texture(object& ship)
{
    const int slot = game_mode_has(GM_TEAM) ? get_team(ship.id) : ship.id;
    const ShipColors colors = colors_of(ship.id);
    if (slot == 0 && colors.hull == 0 && colors.missiles == 0) {
        ship.polyobj_info.alt_textures = 0;
        return;
    }
    // In alt_textures, 0 means the model's own textures, so slot 0 borrows the set at MAX_PLAYERS.
    // Player 2 uses set 2, and a whole team 1 shares set 1.
    const int set = slot == 0 ? MAX_PLAYERS : slot;
    fill_ship_texture_set(set, Polygon_models[ship.polyobj_info.model_num], colors);
    ship.polyobj_info.alt_textures = set;
}

} // namespace

void multi_reset_ship_textures()
{
    for (int player_num = 0; player_num < N_players; ++player_num)
        if (object* ship = find_ship(player_num); ship != nullptr && is_connected(player_num))
            multi_reset_object_texture(*ship);
}

void multi_reset_player_object(object& ship)
{
    // Members that are not named here are reset to their defaults.
    ship.physics_info = {
        .mass = Player_ship->mass,
        .drag = Player_ship->drag,
        .flags = static_cast<std::uint16_t>(ship.physics_info.flags & ~(PF_TURNROLL | PF_LEVELLING | PF_WIGGLE)),
    };
    ship.render_type = ship.type == OBJ_GHOST ? RT_NONE : RT_POLYOBJ;
    ship.polyobj_info.model_num = Player_ship->model_num;
    ship.polyobj_info.subobj_flags = 0;
    ship.polyobj_info.anim_angles = {};
    multi_reset_object_texture(ship);
    ship.flags = 0;
}

void multi_make_player_ghost(int player_num)
{
    object* ship = find_other_ship(player_num);
    if (ship == nullptr)
        return;
    ship->type = OBJ_GHOST;
    ship->movement_type = MT_NONE;
    multi_reset_player_object(*ship);
    multi_strip_robots(player_num);
}

void multi_make_ghost_player(int player_num)
{
    object* ship = find_other_ship(player_num);
    if (ship == nullptr)
        return;
    ship->type = OBJ_PLAYER;
    ship->movement_type = MT_PHYSICS;
    multi_reset_player_object(*ship);
    init_player_stats_new_ship(player_num);
}
