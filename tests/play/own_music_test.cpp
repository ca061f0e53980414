// The player's own music, as the real program plays it to SDL's disk device, which writes what would be heard to a
// file at about the pace of a sound card.
#include "engine/util/byte_stream.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int FRAME_BYTES = 4;                              // signed 16-bit stereo
constexpr std::size_t TENTH_OF_A_SECOND = DEVICE_RATE / 10; // frames
// One of SDL_mixer's buffers lasts this long, and the disk device waits so long after writing each.
constexpr const char* BUFFER_MILLISECONDS = "46";
constexpr const char* RECORDING = "heard.raw";
constexpr double TONE_LEVEL = 0.5;
constexpr double LOUD = 0.4;

class OwnMusic : public testing::Test {
protected:
    OwnMusic()
    {
        game.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (game.folder.path() / RECORDING).string(),
                            std::string("SDL_DISKAUDIODELAY=") + BUFFER_MILLISECONDS};
        std::filesystem::create_directory(music_folder());
    }

    std::filesystem::path music_folder() const { return game.folder.path() / "music"; }

    // Has sox make a steady tone, and encodes it by the name's extension.
    std::filesystem::path make_song(const std::string& name, double seconds) const
    {
        const std::string wave = game.folder.path() / "tone.wav";
        const std::filesystem::path song = music_folder() / name;
        run({"sox", "--null", "--rate", std::to_string(DEVICE_RATE), "--channels", "2", "--bits", "16", wave, "synth",
             std::to_string(seconds), "sine", "440", "vol", std::to_string(TONE_LEVEL)});
        if (name.ends_with(".flac"))
            run({"flac", "--silent", "--force", "-o", song, wave});
        else
            run({"ffmpeg", "-loglevel", "error", "-y", "-i", wave, song});
        return song;
    }

    // The song of the menus, from the player's own music.
    void play_at_the_menus(const std::filesystem::path& song)
    {
        game.folder.write("keldran.cfg",
                          game.folder.read_text("keldran.cfg") + "MusicType=3\nCMMiscMusic0=" + song.string() + "\n");
        game.start({"-notitles"});
    }

    std::size_t frames_heard() const
    {
        std::error_code missing;
        return std::filesystem::file_size(game.folder.path() / RECORDING, missing) / FRAME_BYTES;
    }

    // The loudest sample of the last so many frames heard.
    double loudest_of_last(std::size_t frames) const
    {
        const Bytes heard = game.folder.read(RECORDING);
        const std::size_t count = std::min(frames, heard.size() / FRAME_BYTES);
        ByteReader in(ByteView(heard).last(count * FRAME_BYTES));
        double loudest = 0;
        while (!in.at_end())
            loudest = std::max(loudest, std::abs(in.i16() / 32768.0));
        return loudest;
    }

    static void run(const std::vector<std::string>& command)
    {
        ASSERT_EQ(ChildProcess(command).wait_for_exit(), 0) << command.front();
    }

    RunningGame game;
};

TEST_F(OwnMusic, SoundGoesOnWhileTheMusicComesFromASlowDisk)
{
    const std::filesystem::path song = make_song("title.mp3", 10);
    game.environment.insert(game.environment.end(), {std::string("LD_PRELOAD=") + KELDRAN_SLOW_READS,
                                                     "KELDRAN_SLOW_FOLDER=" + music_folder().string(),
                                                     "ASAN_OPTIONS=verify_asan_link_order=0"});
    play_at_the_menus(song);
    ASSERT_TRUE(wait_until([&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; })) << game.log();

    // The sound device writes about as fast as a sound card plays, or much slower when it has to wait for the disk.
    const auto started = std::chrono::steady_clock::now();
    const std::size_t heard_before = frames_heard();
    game.wait_for_frames(4); // a blinking cursor in the pilot's name
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const std::chrono::duration<double> stretch = std::chrono::steady_clock::now() - started;
    EXPECT_GT(static_cast<double>(frames_heard() - heard_before), 0.5 * stretch.count() * DEVICE_RATE);
    EXPECT_GT(loudest_of_last(TENTH_OF_A_SECOND), LOUD);

    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
}

TEST_F(OwnMusic, DamagedFlacAtTheMenusPlaysAgainAndAgain)
{
    const std::filesystem::path song = make_song("title.flac", 1);
    // The decoder loses its way in the middle, and with it the way back to the start.
    Bytes bytes = game.folder.read("music/title.flac");
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), bytes.end() - 1000, 0x55);
    game.folder.write("music/title.flac", bytes);

    play_at_the_menus(song);
    constexpr std::size_t PASSES = 5;
    game.wait_for("several passes of the song", [&] { return frames_heard() > PASSES * DEVICE_RATE; });
    EXPECT_GT(loudest_of_last(TENTH_OF_A_SECOND), LOUD) << game.log();

    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();
}

} // namespace
