// Whether a demo is being recorded or played, which much of the game has to know.
#pragma once

enum newdemo_state {
    ND_STATE_NORMAL,
    ND_STATE_RECORDING,
    ND_STATE_PLAYBACK,
    ND_STATE_PAUSED, // a recording that waits for the next level
};

inline newdemo_state Newdemo_state = ND_STATE_NORMAL;
