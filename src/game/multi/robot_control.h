// Each robot is moved by one machine at a time, and a machine moves at most three. It claims a robot that takes an
// interest in its player, reports where it goes and what it fires, and lets go when the robot falls idle or another
// player has the better claim. What the robots ask of this is declared with the port.
#pragma once

struct object;

// At the start of a game and of a level. The robots themselves are left as they are.
void multi_empty_robot_slots();

// Once a frame: lets go of the robots that have stood still for a while.
void multi_check_robot_timeout();

// Makes all of the player's robots free to be claimed. Every machine does so for itself.
void multi_strip_robots(int player_num);

// Stops moving the robot, if this machine does, without telling the others.
void multi_delete_controlled_robot(object& robot);

// The same, and this machine holds back for a while, so that another gets it.
void multi_yield_robot(object& robot);
