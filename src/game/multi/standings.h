// Who leads a multiplayer game, and the two limits that end a level early: the kill goal and the play time.
// What the game below needs of this is declared with the port.
#pragma once

// For a new game, and for a new level.
void multi_reset_standings();
void multi_reset_kill_goal_counts();

// Brings up a kill list that is switched off, for a few seconds.
void multi_show_player_list();

// After a kill by that player: ends the level if the player, or the team, has reached the goal.
void multi_check_kill_goal(int player_num);

// Sets everybody's play time by this machine's.
void multi_send_heartbeat();
