// The game's sounds: flat ones, ones placed in the mine, and looping sound objects that follow an object or stay
// at a side. The listener is Viewer, and what counts is the way through the mine, not the straight line.
// A "sound" here is a game sound number; one that is missing or out of range is silent.
#pragma once

#include "engine/fixmath/vecmat.h"

constexpr fix DEFAULT_SOUND_REACH = 256_fix;

// From a game sound number to an index of GameSounds or -1, and back.
int digi_xlat_sound(int sound);
int digi_unxlat_sound(int loaded_sound);

// The first returns the driver's channel, or -1.
int digi_play_sample(int sound, fix volume);
void digi_play_sample_once(int sound, fix volume);
void digi_play_sample_3d(int sound, fix pan, fix volume);

struct SoundLevels {
    fix volume = 0;
    fix pan = 0; // 0 left, 1.0 right

    bool operator==(const SoundLevels&) const = default;
};

SoundLevels digi_get_sound_loc(const vms_matrix& listener_orient, const vms_vector& listener_pos, int listener_seg,
                               const vms_vector& sound_pos, int sound_seg, fix max_volume, fix max_distance);

// With `forever` these make a sound object and return its signature, or -1 when they cannot. Without it the sound
// plays once, as it is heard now, and they return -1.
int digi_link_sound_to_object(int sound, int objnum, bool forever, fix max_volume);
int digi_link_sound_to_object2(int sound, int objnum, bool forever, fix max_volume, fix max_distance);
int digi_link_sound_to_object3(int sound, int objnum, bool forever, fix max_volume, fix max_distance, int loop_start,
                               int loop_end);
int digi_link_sound_to_pos(int sound, int segnum, int sidenum, const vms_vector& pos, bool forever, fix max_volume);

// The usual case: once, at full volume.
inline void play_sound_at(int sound, int segnum, const vms_vector& pos)
{
    digi_link_sound_to_pos(sound, segnum, 0, pos, false, FIX_ONE);
}

// A sound of -1 stands for every sound of the side.
void digi_kill_sound_linked_to_segment(int segnum, int sidenum, int sound);
void digi_kill_sound_linked_to_object(int objnum);

// Once a frame: follows the listener and the objects, and ends the sounds of objects that have gone.
void digi_sync_sounds();

// A pause keeps the sound objects; stopping and initialising drop them.
void digi_pause_digi_sounds();
void digi_resume_digi_sounds();
void digi_stop_digi_sounds();
void digi_init_sounds();
