// The player's own level music: an ".m3u" playlist, a directory or an archive, named in the settings.
// The settings also hold the current track, so that it outlasts the program.
#pragma once

#include "engine/audio/music/music_files.h"
#include "engine/audio/songs.h"

// Reads the list of tracks once for as long as the setting stays, on a thread of its own, and forgets which tracks
// failed.
void jukebox_load();
void jukebox_unload();
// Whether the list of tracks is there to choose from, which it may not yet be. Says once why a playlist could not be
// read.
bool jukebox_ready();

// Makes a track current for a level (counted from 0) by the play order, or steps to a neighbour by `offset`.
// False when there are no tracks.
bool jukebox_choose_track(int level_index, int offset);
// Makes current the track that follows one that has ended. One that ended as soon as it began is not tried again
// until music is next asked for. False when there is none.
bool jukebox_choose_next_track(bool ended_at_once);

// Plays the current track and announces it, once it plays: a file that is read meanwhile is announced by a later
// poll. `hook` is called at its end, unless the play order has it repeat.
bool jukebox_play(MusicHook hook);
void jukebox_poll();
