// What the game reports to the demo recorder. Defined in game/demo.
// Each newdemo_record_ function does nothing unless a demo is being recorded, so callers need not ask first.
#pragma once

#include "engine/fixmath/vecmat.h"
#include "game/state/demo_state.h"

#include <string_view>

struct object;

// During playback, the number of the object that carries the signature, or -1.
int newdemo_find_object(int signature);

// Recording. Stopping asks for the demo's name.
void newdemo_start_recording();
void newdemo_stop_recording();
// Stops one whose file could not be written. That is found out in the middle of a frame, where no menu can be shown.
void newdemo_stop_failed_recording();
// Call it before the level is loaded, while Current_level_num is still that of the one being left.
void newdemo_set_new_level(int level);

// Playback. Each of these may end it, and with it the game window.
void newdemo_playback_one_frame();
void newdemo_stop_playback();
void newdemo_goto_beginning();
void newdemo_goto_end();

// During playback, how much of the demo has been read.
int newdemo_get_percent_done();

// Frames and objects.
void newdemo_record_start_frame(fix frame_time);
void newdemo_record_viewer_object(const object& viewer);
void newdemo_record_render_object(const object& obj);
void newdemo_record_morph_frame(const object& obj);

// Sounds.
void newdemo_record_sound(int sound);
void newdemo_record_sound_3d_once(int sound, fix pan, fix volume);
void newdemo_record_link_sound_to_object3(int sound, int objnum, fix max_volume, fix max_distance, int loop_start,
                                          int loop_end);
void newdemo_record_kill_sound_linked_to_object(int objnum);

// The mine.
void newdemo_record_wall_hit_process(int segnum, int side, fix damage, int playernum);
void newdemo_record_wall_toggle(int segnum, int side);
void newdemo_record_door_opening(int segnum, int side);
void newdemo_record_wall_set_tmap_num1(int segnum, int side, int csegnum, int cside, int tmap);
void newdemo_record_wall_set_tmap_num2(int segnum, int side, int csegnum, int cside, int tmap);
void newdemo_record_effect_blowup(int segnum, int side, const vms_vector& point);
void newdemo_record_control_center_destroyed();

// The local player's view and gauges.
void newdemo_record_hud_message(std::string_view text);
void newdemo_record_palette_effect(int red, int green, int blue);
void newdemo_record_letterbox();
void newdemo_record_restore_cockpit();
void newdemo_record_rearview();
void newdemo_record_restore_rearview();
void newdemo_record_player_energy(int energy);
void newdemo_record_player_shields(int shields);
void newdemo_record_player_flags(std::uint32_t flags);
void newdemo_record_player_weapon(bool secondary, int weapon);
void newdemo_record_primary_ammo(int ammo);
void newdemo_record_secondary_ammo(int ammo);
void newdemo_record_homing_distance(fix distance);
void newdemo_record_laser_level(int old_level, int new_level);
void newdemo_record_player_score(int points);

// The other players.
void newdemo_record_multi_connect(int player_num, bool new_player, std::string_view callsign);
void newdemo_record_multi_reconnect(int player_num);
void newdemo_record_multi_disconnect(int player_num);
void newdemo_record_multi_cloak(int player_num);
void newdemo_record_multi_decloak(int player_num);
void newdemo_record_multi_death(int player_num);
void newdemo_record_multi_kill(int player_num, int change);
void newdemo_record_multi_score(int player_num, int score);
