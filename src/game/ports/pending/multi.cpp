// Inert bodies, until game/multi provides these.
#include "game/ports/multi.h"

// Stands in for the multiplayer layer as if this machine were alone: nothing is sent, and the
// questions get fixed answers that let a caller carry on. Only the kill list looks at shared
// state, the number of players.
void multi_do_protocol_frame(bool, bool) {}
bool multi_maybe_disable_friendly_fire(const object*)
{
    return false;
}
void multi_powcap_cap_objects() {}
void map_objnum_local_to_local(int) {}
// The order is that of the player numbers and not of the kills: with three players the list is 0,
// 1, 2. It has room for MAX_PLAYERS entries, which N_players must not exceed.
KillList multi_get_kill_list()
{
    KillList list;
    for (int player_num = 0; player_num < N_players; ++player_num)
        list.push_back(player_num);
    return list;
}
// The lowest rank there is, as the ranks count from 1.
int GetMyNetRanking()
{
    return 1;
}
void multi_send_fire(int, int, int, int, int) {}
void multi_send_cloak() {}
void multi_send_kill(int) {}
void multi_send_player_explode(ShipLoss) {}
void multi_send_create_explosion(int) {}
void multi_send_play_sound(int, fix) {}
void multi_send_score() {}
void multi_send_endlevel_start(bool) {}
void multi_send_remobj(int) {}
void multi_send_create_powerup(int, int, int, const vms_vector&) {}
void multi_send_door_open(int, int) {}
void multi_send_trigger(int) {}
void multi_send_controlcen_fire(const vms_vector&, int, int) {}
void multi_send_destroy_controlcen(int, int) {}
bool multi_can_move_robot(int, int)
{
    return false;
}
void multi_robot_request_change(object&, int) {}
bool multi_explode_robot_sub(int)
{
    return false;
}
void multi_send_robot_explode(int, int) {}
void multi_send_robot_position(int, int) {}
void multi_send_robot_fire(int, int, const vms_vector&) {}
void multi_send_create_robot(int, int, int) {}
void multi_send_boss_actions(int, boss_action, int, int) {}
void multi_do_frame() {}
void multi_check_for_killgoal_winner() {}
void multi_sort_kill_list() {}
void reset_network_objects() {}
// True lets the start of the level go on without waiting for anybody.
bool multi_level_sync()
{
    return true;
}
void multi_prep_level() {}
void multi_make_player_ghost(int) {}
void multi_send_reappear() {}
void multi_send_decloak() {}
void multi_do_death(int) {}
void multi_endlevel_score() {}
// Reports success and leaves the caller's choice of exit as it was.
bool multi_endlevel(bool&)
{
    return true;
}
void multi_leave_game() {}
void multi_send_message_start() {}
void multi_send_macro(int) {}
void multi_define_macro(int) {}
bool multi_message_input_sub(int)
{
    return false;
}
void multi_initiate_save_game() {}
void multi_initiate_restore_game() {}
void multi_reset_player_object(object&) {}
void multi_disconnect_player(int) {}
