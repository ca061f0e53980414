// Decides what music plays. The game asks for a screen's song or a level's, and the music setting turns that into
// a file of the song list, a track of an audio CD or a file of the player's jukebox.
#pragma once

#include <string_view>

enum song_number {
    NO_SONG = -1,
    SONG_TITLE = 0,
    SONG_BRIEFING = 1,
    SONG_ENDLEVEL = 2,
    SONG_ENDGAME = 3,
    SONG_CREDITS = 4,
    SONG_FIRST_LEVEL = 5,
};

// Called on the main thread when a piece of music has played to its end.
using MusicHook = void (*)();

// Reads the song list anew and prepares the source of music. Every request for a song does this by itself.
void songs_init();
void songs_uninit();

// Both return the song that now plays, or NO_SONG. An offset of 1 or -1 steps to the next or previous track.
int songs_play_song(int songnum, bool repeat);
int songs_play_level_song(int levelnum, int offset);

// Stops all music and plays the file. The hook may be null, and an ".hmp" song never calls it.
bool songs_play_file(std::string_view filename, bool repeat, MusicHook hook);

// The song that now plays, or NO_SONG.
int songs_is_playing();

void songs_stop_all();
void songs_pause();
void songs_resume();
// Toggles the CD and the music files that SDL_mixer plays.
void songs_pause_resume();
// From 0 to 8. A CD keeps its own volume.
void songs_set_volume(int volume);

// Whether the tracks of the CD are laid out like those of the game's own.
bool songs_haveg1_cd();

// For every pass of the event loop: does what the audio threads have left to the main thread.
void songs_poll();
