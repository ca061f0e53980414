// Plays music files, one at a time: ".mid" through SDL_mixer's own player, ".ogg", ".flac" and ".mp3" decoded here
// at their own rate, brought to the device's, and handed to SDL_mixer a buffer at a time.
#pragma once

#include "engine/audio/songs.h"

#include <string_view>

// The name is one of the operating system, where "~" stands for the home directory, or one of the file tree.
// Without a hook, music that has ended is released. Returns at once: the file is looked at, read and opened off the
// game's thread, and the song starts at a later poll; one that then fails is reported once and calls the hook as music
// that ended at once.
bool mix_play_file(std::string_view filename, bool loop, MusicHook hook);
// A song heard in full swing fades out over a few milliseconds. Never waits for the disk.
void mix_stop_music();
// Stops the music at once and waits for the threads that decoded it to end, which may take as long as a read of its
// disk: for one about to close the file tree or the sound device.
void mix_close_music();

// Calls the hook if the music has ended since the last call.
void mix_poll_music();
// Whether the music asked for is still being read or opened: until a poll has started it or reported its failure. A
// decoded song starts once it has been opened and has its next second or so ready, or has no more to make.
bool mix_music_on_its_way();
// Whether music has started and not been stopped or released, though it may have played out.
bool mix_music_playing();

// From 0 to 8.
void mix_set_music_volume(int volume);

void mix_pause_music();
void mix_resume_music();
void mix_pause_resume_music();
