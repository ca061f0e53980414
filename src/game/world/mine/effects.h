// Animated textures. An effect writes its current frame into Textures or ObjBitmaps, so that every wall or model with
// that texture animates at once.
#pragma once

// When a game starts: every effect gets a whole frame's time.
void init_special_effects();

// When a level starts: no effect is stopped or running on a side, and each shows its current frame.
void reset_special_effects();

// Once a frame.
void do_special_effects();

// When the game closes: the textures show their first frames again.
void restore_effect_bitmap_icons();

// A stopped effect stays on its first frame.
void stop_effect(int effect_num);
void restart_effect(int effect_num);
