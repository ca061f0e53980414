// The three lists of keys that F1 shows: in a game, in a multiplayer game and in a demo. None of them blocks.
#pragma once

void show_help();
void show_netgame_help();
void show_newdemo_help();
