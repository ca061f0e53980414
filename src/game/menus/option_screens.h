// The screens below the options menu. Each blocks until it is left, and changes GameCfg and PlayerCfg in memory only:
// the options menu saves them when it closes.
#pragma once

void do_sound_menu();
void input_config();
void change_res();
void graphics_config();
void do_misc_menu();
