// What each kind of game message does on arrival. By then it is known to be whole and to come from somebody who may
// send it, and the reader stands behind the type and the sender's number. A receiver checks every other number in it
// before it changes anything, and ignores a message in which one is out of range.
#pragma once

#include "engine/util/byte_stream.h"

// ship_events.cpp
void multi_do_position(int sender, ByteReader in);
void multi_do_reappear(int sender, ByteReader in);
void multi_do_fire(int sender, ByteReader in);
void multi_do_play_sound(int sender, ByteReader in);
void multi_do_cloak(int sender, ByteReader in);
void multi_do_decloak(int sender, ByteReader in);
void multi_do_escape(int sender, ByteReader in);
void multi_do_create_explosion(int sender, ByteReader in);

// ship_loss.cpp
void multi_do_player_explode(int sender, ByteReader in);
void multi_do_player_drop(int sender, ByteReader in);

// mine_events.cpp
void multi_do_remobj(int sender, ByteReader in);
// A new game numbers its removals from zero again, and takes none of them for a repeat of the last game's.
void multi_forget_removals();
void multi_do_create_powerup(int sender, ByteReader in);
void multi_do_door_open(int sender, ByteReader in);
void multi_do_hostage_door_status(int sender, ByteReader in);
void multi_do_trigger(int sender, ByteReader in);
void multi_do_controlcen_fire(int sender, ByteReader in);
void multi_do_controlcen_destroy(int sender, ByteReader in);

// robot_control.cpp
void multi_do_claim_robot(int sender, ByteReader in);
void multi_do_release_robot(int sender, ByteReader in);
void multi_do_robot_position(int sender, ByteReader in);
void multi_do_robot_fire(int sender, ByteReader in);

// robot_events.cpp
void multi_do_robot_explode(int sender, ByteReader in);
void multi_do_create_robot_powerups(int sender, ByteReader in);
void multi_do_create_robot(int sender, ByteReader in);
void multi_do_boss_actions(int sender, ByteReader in);

// kills.cpp
void multi_do_kill_client(int sender, ByteReader in);
void multi_do_kill_host(int sender, ByteReader in);

// standings.cpp
void multi_do_score(int sender, ByteReader in);
void multi_do_heartbeat(int sender, ByteReader in);
void multi_do_kill_goal_counts(int sender, ByteReader in);

// teams_and_bounty.cpp
void multi_do_bounty(int sender, ByteReader in);
void multi_do_gmode_update(int sender, ByteReader in);

// chat.cpp
void multi_do_message(int sender, ByteReader in);
void multi_do_msgsend_state(int sender, ByteReader in);

// coop_saves.cpp
void multi_do_save_game(int sender, ByteReader in);
void multi_do_restore_game(int sender, ByteReader in);

// players.cpp, ranks.cpp and powerup_caps.cpp
void multi_do_quit(int sender, ByteReader in);
void multi_do_ranking(int sender, ByteReader in);
void multi_do_powcap_update(int sender, ByteReader in);
