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

// How a piece of music came to its end, as the hook that follows it hears.
struct MusicEnd {
    // Within a tenth of a second of its start, or before it began, since it could not be played: a list of songs
    // does not start it again at once, as it would as fast as the game polls.
    bool at_once = false;
};

// Called on the main thread when a piece of music has played to its end.
using MusicHook = void (*)(MusicEnd end);

// Reads the song list anew and prepares the source of music. Every request for a song does this by itself.
void songs_init();
void songs_uninit();
// As songs_uninit, and waits for the threads that read or decode the music to end, which may take as long as a read
// of its disk: for one about to close the file tree or the sound device.
void songs_close();

// Both return the song that now plays, or NO_SONG. An offset of 1 or -1 steps to the next or previous track.
int songs_play_song(int songnum, bool repeat);
int songs_play_level_song(int levelnum, int offset);

// Stops all music and plays the file. The hook may be null. The file is looked at and read off the game's thread,
// and the song starts at a later poll; one that then fails is named once and calls the hook as music that ended at
// once.
bool songs_play_file(std::string_view filename, bool repeat, MusicHook hook);
// Whether the song asked for is still being read or opened: until a poll has started it or reported its failure.
bool songs_on_their_way();
// Whether a music file has started and not been stopped or released, though it may have played out.
bool songs_file_playing();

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
