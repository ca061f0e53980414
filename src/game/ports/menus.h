// What the game below asks of the main menu and the option screens. Defined in game/menus.
#pragma once

// Opens the main menu.
void DoMenu();
// Hides the visible windows behind a game or a demo, and shows them again. Hiding does not nest: a second gives false.
bool hide_menus();
void show_menus();

void do_options_menu();
// The screens keep their places from one opening to the next, such as the browser's page; a game started again
// begins on the first ones.
void forget_menu_places();

// Shows the game in Netgame to a player who is about to join it. True when the player goes ahead.
bool net_udp_show_game_info();
