// What the game below reports to the other machines of a multiplayer game, and asks about them. Defined in game/multi.
// Callers send only in a multiplayer game, and nothing is sent while a demo plays.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "engine/util/fixed_vector.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"

struct object;

// Runs one network frame now.
void multi_do_protocol_frame(bool force, bool listen);

// Whether the local ship must ignore a hit from this attacker, which may be null.
bool multi_maybe_disable_friendly_fire(const object* attacker);

// Takes from the local player what exceeds the mine's allowance, before it is dropped.
void multi_powcap_cap_objects();

// Enters an object that was made here into the maps between the machines' object numbers.
void map_objnum_local_to_local(int objnum);

// The numbers of the N_players players, the best first.
using KillList = FixedVector<int, MAX_PLAYERS>;
KillList multi_get_kill_list();

// The rank that the pilot's lifetime kills have earned: an index of RankStrings, from 1.
int GetMyNetRanking();

// A demo begins like a game. With the second, the local player takes that number, and its callsign goes along.
void multi_new_game();
void change_playernum_to(int player_num);

// The local player.
enum class ShipLoss { exploded, left_game };
void multi_send_fire(int weapon, int level, int flags, int shots, int tracked_object);
void multi_send_cloak();
void multi_send_kill();
void multi_send_player_explode(ShipLoss loss);
void multi_send_create_explosion();
void multi_send_play_sound(int sound, fix volume);
void multi_send_score();
void multi_send_endlevel_start(bool secret_exit);

// The mine.
void multi_send_remobj(int objnum);
void multi_send_create_powerup(int powerup, int segnum, int objnum, const vms_vector& pos);
void multi_send_door_open(int segnum, int side);
void multi_send_trigger(int trigger);
void multi_send_controlcen_fire(const vms_vector& direction, int gun, int objnum);
void multi_send_destroy_controlcen(int objnum, int playernum);

// Robots. Each is simulated by one machine at a time, which may take it over when it is agitated enough.
enum boss_action : int {
    BOSS_ACTION_TELEPORT = 1, // the detail is an index into the teleport list
    BOSS_ACTION_CLOAK,
    BOSS_ACTION_GATE, // the detail is the type of the robot, objnum its number
    BOSS_ACTION_START_EFFECT,
    BOSS_ACTION_STOP_EFFECT,
};
constexpr int ROBOT_BOMB_BAY = -1; // in place of a gun number
bool multi_can_move_robot(int objnum, int agitation);
void multi_robot_request_change(object& robot, int playernum);
bool multi_explode_robot_sub(int objnum);
void multi_send_robot_explode(int objnum, int killer);
void multi_send_robot_position(int objnum, bool urgent);
void multi_send_robot_fire(int objnum, int gun, const vms_vector& direction);
void multi_send_create_robot(int station, int objnum, int type);
void multi_send_boss_actions(int boss_objnum, boss_action action, int detail, int objnum);

// The game frame and the level sequence.
void multi_do_frame();
void multi_check_for_killgoal_winner();
void multi_sort_kill_list();
void reset_network_objects();
// Waits until every machine has loaded the level; false when it does not start.
bool multi_level_sync();
void multi_prep_level();
void multi_make_player_ghost(int playernum);
void multi_send_reappear();
void multi_send_decloak();
void multi_do_death();
void multi_endlevel_score();
// Agrees with the others on the end of the level, and on whether it was left by the secret exit. False on failure.
bool multi_endlevel(bool& secret_exit);
// Does nothing outside a multiplayer game.
void multi_leave_game();

// The chat keys, which do nothing outside a multiplayer game. The last takes every key while the player is typing.
void multi_send_message_start();
void multi_send_macro(int key);
void multi_define_macro(int key);
bool multi_message_input_sub(int key);

// Saved games. In a cooperative game the host has every machine save or restore.
void multi_initiate_save_game();
void multi_initiate_restore_game();
// Brings a ship or a ghost to rest, with its model and its colours.
void multi_reset_player_object(object& ship);
// When the player is the host, this ends the game with a message box.
void multi_disconnect_player(int playernum);

// What the UDP layer sends along with its frames, and to a joiner.
void multi_send_robot_frame();
void multi_send_hostage_door_status(int wall_num);
void multi_send_kill_goal_counts();
void multi_send_powcap_update();
void multi_send_bounty();
void multi_powcap_count_powerups_in_mine();
