// The settings that belong to the machine and not to a pilot. Each field's name is its key in "keldran.cfg".
#pragma once

#include "engine/util/fixed_string.h"

#include <array>
#include <cstdint>

// These take any int, since the settings file may hold one.
enum music_type : int { MUSIC_TYPE_NONE, MUSIC_TYPE_BUILTIN, MUSIC_TYPE_REDBOOK, MUSIC_TYPE_JUKEBOX };
enum music_play_order : int { MUSIC_ORDER_CONTINUOUS, MUSIC_ORDER_LEVEL, MUSIC_ORDER_RANDOM };

constexpr int MAX_VOLUME_SETTING = 8;

using MusicPath = FixedString<259>;

struct game_config {
    std::uint8_t DigiVolume = MAX_VOLUME_SETTING;
    std::uint8_t MusicVolume = MAX_VOLUME_SETTING;
    int ReverseStereo = 0;
    int OrigTrackOrder = 0; // treat any CD as the game's own
    music_type MusicType = MUSIC_TYPE_BUILTIN;
    music_play_order CMLevelMusicPlayOrder = MUSIC_ORDER_CONTINUOUS;
    std::array<int, 2> CMLevelMusicTrack = {-1, -1}; // the jukebox's current track and its number of tracks
    MusicPath CMLevelMusicPath;                      // a playlist, a directory or an archive
    std::array<MusicPath, 5> CMMiscMusic;            // title, briefing, end of level, end of game, credits
    int GammaLevel = 0;
    FixedString<8> LastPlayer;
    FixedString<25> LastMission;
    int ResolutionX = 640; // these two only carry Game_screen_mode through the file
    int ResolutionY = 480;
    int AspectX = 3; // the monitor's height in the ratio: 3 and 4 mean 4:3
    int AspectY = 4;
    int WindowMode = 0;
    int TexFilt = 0;
    int VSync = 0;
    int Multisample = 0;
    int FPSIndicator = 0;
    int GrabInput = 1;
};

inline game_config GameCfg;
