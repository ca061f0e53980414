// Inert bodies, until game/menus provides these.
#include "game/ports/menus.h"

void DoMenu() {}
bool hide_menus()
{
    return false;
}
void show_menus() {}
void do_options_menu() {}
