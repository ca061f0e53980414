// Fits a freshly loaded level to a multiplayer game: the ships, and the objects that the mode and the host's rules
// want. Every machine does this for itself, so objects must be made and deleted in the same order on all of them.
#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/multi/allowed_items.h"
#include "game/multi/players.h"
#include "game/multi/powerup_caps.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/multi/standings.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/chat.h"
#include "game/state/net_powerups.h"
#include "game/state/net_scores.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>
#include <utility>

namespace {

constexpr fix POWERUP_DRAG = 0x200;
constexpr int MOST_OF_A_SPECIAL = 3; // cloaks, and invulnerabilities
constexpr int LOOSE_MISSILE_LIMIT = 6;
constexpr int TIGHT_MISSILE_LIMIT = 2;

constexpr std::array DUPLICABLE_PRIMARIES{POW_LASER,  POW_QUAD_LASER, POW_VULCAN,     POW_SPREADFIRE,
                                          POW_PLASMA, POW_FUSION,     POW_VULCAN_AMMO};
constexpr std::array DUPLICABLE_SECONDARIES{POW_CONCUSSION_1, POW_CONCUSSION_4, POW_PROXIMITY, POW_HOMING_1,
                                            POW_HOMING_4,     POW_SMART,        POW_MEGA};

// Counts out a limited supply.
class Allowance {
public:
    // The caller fixes the supply for one pass over the level; nothing is handed back to it.
    explicit Allowance(int count) : left_(count) {}

    bool take(int count = 1)
    {
        // All or nothing: with 2 left, take(4) fails and leaves the 2, so two single takes after
        // it still succeed.
        if (count > left_)
            return false;
        left_ -= count;
        return true;
    }

private:
    int left_;
};

bool is_allowed(int powerup)
{
    // The low-vulcan rule bans the ammo before the host's item bits are looked at.
    if (powerup == POW_VULCAN_AMMO && Netgame.LowVulcan)
        return false;
    // An item's position in ALLOWABLE_ITEMS is its bit number in Netgame.AllowedItems, so the item
    // at index 5 is allowed when bit 5 is set. The pack of homing missiles has no bit of its own
    // and follows the single one. An item that is not in the table cannot be forbidden here.
    const auto item =
        std::ranges::find(ALLOWABLE_ITEMS, powerup == POW_HOMING_4 ? POW_HOMING_1 : powerup, &AllowableItem::powerup);
    return item == ALLOWABLE_ITEMS.end() || ((Netgame.AllowedItems >> (item - ALLOWABLE_ITEMS.begin())) & 1) != 0;
}

// Changes the kind in place, so the object keeps its slot and the order of objects stays the same
// on all machines. Size, physics and powerup_info are left as they were, and so are the counts in
// PowerupsInMine.
void turn_into(object& powerup, int id)
{
    const int clip = Powerup_info[id].vclip_num;
    powerup.id = static_cast<std::uint8_t>(id);
    // The clip number is checked before Vclip is indexed; a powerup without a valid clip gets a
    // frame time of 0.
    powerup.vclip_info = {.vclip_num = clip, .frametime = is_index_of(clip, Vclip) ? Vclip[clip].frame_time : 0};
}

// For a kind that is not to exist in this game at all.
void bash_to_shield(object& powerup)
{
    // Has to come before turn_into, which overwrites the id that picks the entries to clear.
    PowerupsInMine[powerup.id] = MaxPowerupsAllowed[powerup.id] = 0;
    turn_into(powerup, POW_SHIELD_BOOST);
    powerup.size = Powerup_info[POW_SHIELD_BOOST].size;
}

void create_powerup_at(const object& place, int id)
{
    // With no object to be had, the powerup is left out without any message.
    object* powerup = object_or_null(obj_create(OBJ_POWERUP, id, place.segnum, place.pos, &vmd_identity_matrix,
                                                Powerup_info[id].size, CT_POWERUP, MT_PHYSICS, RT_POWERUP));
    if (powerup == nullptr)
        return;
    // The object was created with this id already; the call is for the clip and its frame time.
    turn_into(*powerup, id);
    powerup->physics_info.mass = FIX_ONE;
    powerup->physics_info.drag = POWERUP_DRAG;
}

void prepare_players()
{
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        PKilledFlags[player_num] = true;
        multi_sending_message[player_num] = false;
        // Holds for the first level of a new game only, since multi_prep_level clears the flag at
        // its end. Later levels keep the players' statistics.
        if (imulti_new_game)
            init_player_stats_new_ship(player_num);
    }
    // Goes over the positions in use, not all MAX_PLAYERS as above, and passes over those without
    // a ship.
    for (int player_num = 0; player_num < NumNetPlayerPositions; ++player_num) {
        Netgame.players[player_num].LastPacketTime = 0;
        object* ship = find_ship(player_num);
        if (ship == nullptr)
            continue;
        // Other ships are moved by their owners' messages. The local ship gets its control type at
        // the end of multi_prep_level.
        if (player_num != Player_num)
            ship->control_type = CT_REMOTE;
        ship->movement_type = MT_PHYSICS;
        multi_reset_player_object(*ship);
    }
}

bool belongs_in_competitive_game(object_type type)
{
    // Hostages stay for now, because replace_unwanted_items needs their places for shield boosts.
    // OBJ_NONE is a free slot with nothing to delete. Robots stay only if the mode has them.
    switch (type) {
    case OBJ_NONE:
    case OBJ_PLAYER:
    case OBJ_GHOST:
    case OBJ_POWERUP:
    case OBJ_CNTRLCEN:
    case OBJ_HOSTAGE:
        return true;
    case OBJ_ROBOT:
        return game_mode_has(GM_MULTI_ROBOTS);
    default:
        return false;
    }
}

void multi_delete_extra_objects()
{
    for (const object& obj : object_slots())
        if (!belongs_in_competitive_game(obj.type))
            obj_delete(object_number(obj));
}

void apply_item_rules(object& powerup, Allowance& invulnerabilities, Allowance& cloaks)
{
    // Done first, so that the new invulnerability goes through the test below and counts against
    // the same allowance as those placed in the level.
    if (powerup.id == POW_EXTRA_LIFE)
        turn_into(powerup, POW_INVULNERABILITY);

    if (powerup.id == POW_INVULNERABILITY || powerup.id == POW_CLOAK) {
        // The permission is tested first, so a forbidden item uses up no allowance. Of five
        // permitted cloaks, the first three in slot order stay and the other two become shield
        // boosts. This relies on all machines having the same slot order.
        if (!is_allowed(powerup.id) || !(powerup.id == POW_CLOAK ? cloaks : invulnerabilities).take())
            turn_into(powerup, POW_SHIELD_BOOST);
    } else if (is_key_powerup(powerup.id) && is_competitive()) {
        turn_into(powerup, POW_SHIELD_BOOST);
    } else if (!is_allowed(powerup.id)) {
        // Unlike the cases above, this also clears the kind's count and cap.
        bash_to_shield(powerup);
    } else if (powerup.id == POW_VULCAN && Netgame.LowVulcan) {
        powerup.powerup_info.count = VULCAN_BOX_ROUNDS;
    }
}

void replace_unwanted_items()
{
    Allowance invulnerabilities(MOST_OF_A_SPECIAL);
    Allowance cloaks(MOST_OF_A_SPECIAL);
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_POWERUP) {
            apply_item_rules(obj, invulnerabilities, cloaks);
        } else if (obj.type == OBJ_HOSTAGE && is_competitive()) {
            // The boost is made while the hostage still exists, since its segment and position are
            // read from the object itself.
            create_powerup_at(obj, POW_SHIELD_BOOST);
            obj_delete(object_number(obj));
        }
    }
}

// The original included.
int copies_wanted(int powerup)
{
    // Vulcan ammo is among the primaries and follows their setting. A kind in neither list stays
    // single.
    if (std::ranges::count(DUPLICABLE_PRIMARIES, powerup) != 0)
        return Netgame.DuplicatePrimaries;
    return std::ranges::count(DUPLICABLE_SECONDARIES, powerup) != 0 ? Netgame.DuplicateSecondaries : 1;
}

void duplicate_weapons()
{
    // The originals are collected before any copy is made. Creating copies while walking the slots
    // could bring the loop to its own copies and multiply them again. There is room for one entry
    // per object slot.
    FixedVector<const object*, MAX_OBJECTS> originals;
    for (const object& obj : object_slots())
        if (obj.type == OBJ_POWERUP)
            originals.push_back(&obj);

    // Counting from 1 allows for the original: a setting of 3 makes two more, and 0 or 1 makes
    // none.
    for (const object* original : originals)
        for (int count = 1; count < copies_wanted(original->id); ++count)
            create_powerup_at(*original, original->id);
}

void limit_guided_missiles(int limit)
{
    // Homing and smart missiles have separate supplies: a limit of 2 leaves up to two of each.
    Allowance homing(limit);
    Allowance smart(limit);
    for (object& obj : object_slots()) {
        if (obj.type != OBJ_POWERUP)
            continue;
        // A pack that no longer fits becomes a single missile. The next test reads the changed id,
        // so in the same pass that missile is either charged as one or turned into a shield boost.
        if (obj.id == POW_HOMING_4 && !homing.take(PACK_SIZE))
            turn_into(obj, POW_HOMING_1);
        if ((obj.id == POW_HOMING_1 && !homing.take()) || (obj.id == POW_SMART && !smart.take()))
            turn_into(obj, POW_SHIELD_BOOST);
    }
}

} // namespace

// Order matters here. Unwanted objects go first, items are replaced next, and only what remains is
// copied and then limited. All of these walk the object slots in order, which keeps the object
// numbers alike on all machines.
void multi_prep_level()
{
    Bounty_target = 0;
    prepare_players();
    multi_empty_robot_slots();
    Viewer = ConsoleObject = &Objects[local_player().objnum];

    if (is_competitive())
        multi_delete_extra_objects();
    if (game_mode_has(GM_NETWORK)) {
        // Comes before replace_unwanted_items, so that the zero count and cap of a forbidden kind
        // are set after this player's adjustment and not before it.
        multi_powcap_adjust_cap_for_player(Player_num);
        multi_send_powcap_update();
    }
    replace_unwanted_items();

    // A joiner has been sent the copies with the rest. From the next level on it makes its own, like everybody else.
    if (!std::exchange(multi_received_objects, false)) {
        duplicate_weapons();
        // Runs after the copying so that copies count against the limit too. A cap of 0 means no
        // limit, 1 allows 6 missiles of each kind, and any other value allows 2.
        if (Netgame.SecondaryCap != 0)
            limit_guided_missiles(Netgame.SecondaryCap == 1 ? LOOSE_MISSILE_LIMIT : TIGHT_MISSILE_LIMIT);
    }

    multi_sort_kill_list();
    multi_show_player_list();
    ConsoleObject->control_type = CT_FLYING;
    reset_player_object();
    // Cleared last, because prepare_players needs it to decide whether to reset the statistics.
    imulti_new_game = false;
}
