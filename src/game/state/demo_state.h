// Whether a demo is being recorded or played, which much of the game has to know.
#pragma once

#include <cstdint>

enum newdemo_state {
    ND_STATE_NORMAL,
    ND_STATE_RECORDING,
    ND_STATE_PLAYBACK,
    ND_STATE_PAUSED, // a recording that waits for the next level
    // The rest are states of the playback only.
    ND_STATE_REWINDING,
    ND_STATE_FASTFORWARD,
    ND_STATE_ONEFRAMEFORWARD,
    ND_STATE_ONEFRAMEBACKWARD,
};

inline newdemo_state Newdemo_state = ND_STATE_NORMAL;
inline newdemo_state Newdemo_vcr_state = ND_STATE_NORMAL; // what the playback keys have asked for

// The Game_mode of the game that is being played back, with the recording player's number in bits 16 to 18.
inline std::uint32_t Newdemo_game_mode = 0;
inline bool Newdemo_show_percentage = true; // the HUD tells how far the playback has come
inline int Newdemo_num_written = 0;         // bytes of this recording
