// Turns a demo back into the state of the game, a frame at a time and in the direction that Newdemo_vcr_state gives.
// Between two calls the input stands just after the start of a frame, or on the trailer's first byte.
#pragma once

#include "game/demo/stream.h"

#include <array>
#include <optional>

// These last only while the frame that has them is shown.
struct FrameEffects {
    std::optional<int> countdown; // seconds
    std::array<int, 3> flash{};   // red, green, blue
};

struct OpenDemo {
    Bytes file;
    DemoInput in; // over the file

    bool at_eof = false;
    int framecount = 0;       // the number of the frame last read; -1 before the first
    fix recorded_time = 0;    // from that frame to the next
    fix64 recorded_total = 0; // of the frames that were read in real time

    bool dead = false; // the recorded ship
    bool rear = false; // its view
    bool exit_doors_opened = false;
    FrameEffects effects;
};

enum class FrameRead {
    frame,
    end,
    damaged,
    level_missing,    // from the mission
    level_unloadable, // which the player has been told
};

// About a demo that was picked at random, the player is told only that it is damaged.
enum class DemoChoice { by_player, at_random };

// Reads the header and loads the mission. A failure is shown in a message box and changes no player.
bool newdemo_read_demo_start(OpenDemo& demo, DemoChoice choice);

// Applies the events up to the start of the next frame.
FrameRead newdemo_read_frame_information(OpenDemo& demo);

// Undoes that many frames, and stands before the last one undone.
FrameRead newdemo_back_frames(OpenDemo& demo, int frames);

// Shows the last frame, with the players as the trailer has them. FrameRead::end unless it fails.
FrameRead read_last_frame(OpenDemo& demo);

// Sets the countdown and the screen flash.
void show_frame_effects(const FrameEffects& effects);
