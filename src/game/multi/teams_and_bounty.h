// The teams, and the target of a bounty game. The host decides both, and repeats them every two seconds.
#pragma once

// Whether this machine is the host of a bounty game.
bool multi_decides_bounty();

// Announces the change, if it is one.
void multi_new_bounty_target(int player_num);
// Chooses among the connected players at random. One of them can be left out.
void multi_draw_bounty_target(int except_player = -1);

// Does nothing unless this is the host of a team or bounty game.
void multi_send_gmode_update();

// Repaints the ships and the cockpit if the teams differ from the present ones.
void multi_set_teams(int team_vector);
