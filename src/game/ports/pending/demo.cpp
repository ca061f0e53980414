// Inert bodies, until game/demo provides these.
#include "game/ports/demo.h"

// Gives the demo recorder's and player's callers something to link against while nothing is
// recorded or played back. The calls that report events return at once and keep no state, so they
// may come in any order and starting or stopping needs no matching call. The two queries give
// fixed answers: the object search returns -1 whatever number it is given, which is no index into
// an object table, and the progress stays at 0.
int newdemo_find_object(int)
{
    return -1;
}
// No playback moves forward here, so a caller that waits for this to rise waits for ever.
int newdemo_get_percent_done()
{
    return 0;
}
// The parameters go unnamed because no body reads them.
void newdemo_record_start_frame(fix) {}
void newdemo_record_viewer_object(const object&) {}
void newdemo_record_render_object(const object&) {}
void newdemo_record_morph_frame(const object&) {}
void newdemo_record_sound(int) {}
void newdemo_record_sound_3d_once(int, fix, fix) {}
void newdemo_record_link_sound_to_object3(int, int, fix, fix, int, int) {}
void newdemo_record_kill_sound_linked_to_object(int) {}
void newdemo_record_wall_hit_process(int, int, fix, int) {}
void newdemo_record_wall_toggle(int, int) {}
void newdemo_record_door_opening(int, int) {}
void newdemo_record_wall_set_tmap_num1(int, int, int, int, int) {}
void newdemo_record_wall_set_tmap_num2(int, int, int, int, int) {}
void newdemo_record_effect_blowup(int, int, const vms_vector&) {}
void newdemo_record_control_center_destroyed() {}
void newdemo_record_hud_message(std::string_view) {}
void newdemo_record_palette_effect(int, int, int) {}
void newdemo_record_letterbox() {}
void newdemo_record_restore_cockpit() {}
void newdemo_record_rearview() {}
void newdemo_record_restore_rearview() {}
void newdemo_record_player_energy(int) {}
void newdemo_record_player_shields(int) {}
void newdemo_record_player_flags(std::uint32_t) {}
void newdemo_record_player_weapon(bool, int) {}
void newdemo_record_primary_ammo(int) {}
void newdemo_record_secondary_ammo(int) {}
void newdemo_record_homing_distance(fix) {}
void newdemo_record_laser_level(int, int) {}
void newdemo_record_player_score(int) {}
void newdemo_start_recording() {}
void newdemo_stop_recording() {}
void newdemo_set_new_level(int) {}
void newdemo_playback_one_frame() {}
void newdemo_stop_playback() {}
void newdemo_goto_beginning() {}
void newdemo_goto_end(bool) {}
