// Music and its lists are looked at and read on threads of their own, since they may lie on a slow disk: the game's
// thread asks, and a later poll finds what was read.
#pragma once

#include "engine/audio/music/music_stream.h"

#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

// A song asked for, read on a thread of its own into `song`, or else refused for `refusal`. A newer song lets go of
// it, and what was read is dropped unseen.
template <typename Song>
struct SongRead {
    std::string name;
    bool loop = false;
    Song song;
    std::string refusal;
    std::atomic<bool> done = false;
};

// Does the work on a thread of its own and then sets the record's atomic `done`, which a poll reads with acquire. The
// thread keeps the record alive until it is done, so the game's thread may let go of it at any time, and it counts
// as one of the music's running threads. Without a thread to be had, the work is done here and now: better a held
// frame than no music.
template <typename Read, typename Work>
void read_off_the_game_thread(const std::shared_ptr<Read>& read, Work work)
{
    try {
        auto running = std::make_shared<RunningMusicThread>();
        std::thread([read, work, running]() mutable {
            work(*read);
            read->done.store(true, std::memory_order_release);
            running.reset();
        }).detach();
    } catch (const std::system_error&) {
        work(*read);
        read->done.store(true, std::memory_order_release);
    }
}
