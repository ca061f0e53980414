// Plays the music files that it is given in turn, as the game does at its song changes, on SDL's disk device, and
// prints what the game's thread spent on its longest frame of music and the largest step in what was heard:
//   music_changes RECORDING SECONDS_EACH ROUNDS SONG...
// Each frame of 10 ms polls the music as the game's event loop does; at a change it also stops one song and starts
// the next. A playlist (".m3u") is the jukebox's, whose song for a level is asked for; an ".hmp" song is read through
// the file tree, which its folder joins.
#include "engine/audio/digi.h"
#include "engine/audio/music/music_files.h"
#include "engine/audio/songs.h"
#include "engine/util/byte_stream.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/strutil.h"

#include <SDL.h>
#include <physfs.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds FRAME{10};
constexpr double FULL_SCALE = 32768;
constexpr std::size_t FRAME_BYTES = 4; // signed 16-bit stereo

double milliseconds_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void start(const std::string& song)
{
    if (has_extension(song, ".m3u")) {
        GameCfg.MusicType = MUSIC_TYPE_JUKEBOX;
        GameCfg.CMLevelMusicPlayOrder = MUSIC_ORDER_CONTINUOUS;
        GameCfg.CMLevelMusicPath = song;
        songs_play_level_song(1, 0); // which may wait for the list, and starts at a later poll
    } else if (!songs_play_file(song, true, nullptr)) {
        std::fprintf(stderr, "%s could not be played\n", song.c_str());
    }
}

// Plays each song for so long, round after round; returns the longest frame in milliseconds.
double play_songs(const std::vector<std::string>& songs, double seconds_each, int rounds)
{
    double longest = 0;
    const auto frames_each = static_cast<int>(seconds_each * 1000 / FRAME.count());
    for (int round = 0; round < rounds; ++round) {
        for (const std::string& song : songs) {
            const Clock::time_point change = Clock::now();
            start(song);
            songs_poll();
            longest = std::max(longest, milliseconds_since(change));
            for (int frame = 0; frame < frames_each; ++frame) {
                std::this_thread::sleep_for(FRAME);
                const Clock::time_point polled = Clock::now();
                songs_poll();
                longest = std::max(longest, milliseconds_since(polled));
            }
        }
    }
    const Clock::time_point stop = Clock::now();
    songs_stop_all();
    return std::max(longest, milliseconds_since(stop));
}

// The largest step from one sample of a side to the next in all that was heard.
double largest_step(const std::string& recording)
{
    std::ifstream file(recording, std::ios::binary);
    const Bytes heard{std::istreambuf_iterator<char>(file), {}};
    ByteReader in(heard);
    int left = 0;
    int right = 0;
    int largest = 0;
    for (std::size_t frame = 0; frame < heard.size() / FRAME_BYTES; ++frame) {
        const int new_left = in.i16();
        const int new_right = in.i16();
        if (frame > 0)
            largest = std::max({largest, std::abs(new_left - left), std::abs(new_right - right)});
        left = new_left;
        right = new_right;
    }
    return largest / FULL_SCALE;
}

} // namespace

int main(int argc, char** argv)
{
    constexpr int FIRST_SONG = 4;
    if (argc <= FIRST_SONG || PHYSFS_init(argv[0]) == 0 || PHYSFS_mount(".", nullptr, 0) == 0)
        return 1;
    const std::string recording = argv[1];
    std::vector<std::string> songs(argv + FIRST_SONG, argv + argc);
    for (std::string& song : songs) {
        if (!is_hmp_file(song))
            continue;
        const std::filesystem::path path = song;
        if (PHYSFS_mount(path.parent_path().c_str(), nullptr, 1) == 0)
            return 1;
        song = path.filename().string();
    }
    digi_select_system(SoundSystem::sdl_mixer);
    digi_init();
    const double longest = play_songs(songs, std::stod(argv[2]), parse_int(argv[3]));
    // The last song fades out before the device closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    songs_poll();
    songs_close();
    digi_close();
    SDL_Quit();
    std::printf("longest frame %.3f ms\nlargest step %.6f\n", longest, largest_step(recording));
}
