// The standings of a multiplayer game in the bottom corners of the view, with ping and loss on request.
#pragma once

// Also switches off a list that was shown only for a while.
void hud_show_kill_list();
