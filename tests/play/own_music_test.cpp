// The player's own music, as the real program plays it to SDL's disk device, which writes what would be heard to a
// file at about the pace of a sound card.
#include "engine/util/byte_stream.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int FRAME_BYTES = 4;                              // signed 16-bit stereo
constexpr std::size_t TENTH_OF_A_SECOND = DEVICE_RATE / 10; // frames
// One of SDL_mixer's buffers lasts this long, and the disk device waits so long after writing each.
constexpr const char* BUFFER_MILLISECONDS = "46";
constexpr const char* RECORDING = "heard.raw";
constexpr double TONE_LEVEL = 0.5;
constexpr double LOUD = 0.4;
// Just below 1, which sox takes for its own default level, some 3 dB lower.
constexpr double FULL_SCALE = 0.9999;
constexpr int MAX_VOLUME_STEPS = 8;

struct Level {
    double left = 0;
    double right = 0;
};

// The louder side of a frame.
double loudness(Level frame)
{
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

// From one frame to the next, on either side.
double largest_step(const std::vector<Level>& frames)
{
    double largest = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        largest = std::max(
            {largest, std::abs(frames[i].left - frames[i - 1].left), std::abs(frames[i].right - frames[i - 1].right)});
    return largest;
}

// Of a tone on the left, in Hz, by the times that it rises through zero.
double pitch(const std::vector<Level>& frames)
{
    int rises = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        rises += frames[i - 1].left < 0 && frames[i].left >= 0;
    return rises * static_cast<double>(DEVICE_RATE) / static_cast<double>(frames.size());
}

class OwnMusic : public testing::Test {
protected:
    OwnMusic()
    {
        game.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (game.folder.path() / RECORDING).string(),
                            std::string("SDL_DISKAUDIODELAY=") + BUFFER_MILLISECONDS};
        std::filesystem::create_directory(music_folder());
    }

    std::filesystem::path music_folder() const { return game.folder.path() / "music"; }

    // Every read of the music folder takes 200 ms longer. Reads on the game's thread are noted in the file.
    void slow_down_the_music_folder(const std::filesystem::path& main_thread_reads)
    {
        game.environment.insert(game.environment.end(), {std::string("LD_PRELOAD=") + KELDRAN_SLOW_READS,
                                                         "KELDRAN_SLOW_FOLDER=" + music_folder().string(),
                                                         "KELDRAN_SLOW_READS_ON_MAIN=" + main_thread_reads.string(),
                                                         "ASAN_OPTIONS=verify_asan_link_order=0"});
    }

    // The level's songs come from a playlist, in its order.
    void set_level_playlist(const std::vector<std::filesystem::path>& songs) const
    {
        std::string list;
        for (const std::filesystem::path& song : songs)
            list += song.string() + "\n";
        game.folder.write("level.m3u", list);
        game.folder.write("keldran.cfg", game.folder.read_text("keldran.cfg") +
                                             "DigiVolume=0\nMusicType=3\nCMLevelMusicPlayOrder=0\nCMLevelMusicPath=" +
                                             (game.folder.path() / "level.m3u").string() + "\n");
    }

    // Has sox make a steady tone, and encodes it by the name's extension.
    std::filesystem::path make_song(const std::string& name, double seconds, double pitch = 440,
                                    double level = TONE_LEVEL) const
    {
        const std::string wave = game.folder.path() / "tone.wav";
        const std::filesystem::path song = music_folder() / name;
        run({"sox", "--null", "--rate", std::to_string(DEVICE_RATE), "--channels", "2", "--bits", "16", wave, "synth",
             std::to_string(seconds), "sine", std::to_string(pitch), "vol", std::to_string(level)});
        if (name.ends_with(".flac"))
            run({"flac", "--silent", "--force", "-o", song, wave});
        else
            run({"ffmpeg", "-loglevel", "error", "-y", "-i", wave, song});
        return song;
    }

    // Some 10 MB of picture, of noise that does not shrink, as the cover of an MP3.
    void add_cover(const std::filesystem::path& song) const
    {
        const std::string cover = game.folder.path() / "cover.png";
        const std::string covered = game.folder.path() / "covered.mp3";
        run({"convert", "-size", "1830x1830", "xc:", "+noise", "Random", "-depth", "8", cover});
        run({"ffmpeg", "-loglevel", "error", "-y", "-i", song, "-i", cover, "-map", "0", "-map", "1", "-c", "copy",
             "-id3v2_version", "3", covered});
        std::filesystem::rename(covered, song);
    }

    // The effects are silent, unless asked for, so that only music is heard. The level's song comes from a playlist
    // of one.
    void set_briefing_and_level_songs(const std::filesystem::path& briefing, const std::filesystem::path& level,
                                      bool effects_heard = false) const
    {
        const std::filesystem::path list = game.folder.path() / "level.m3u";
        game.folder.write("level.m3u", level.string() + "\n");
        game.folder.write("keldran.cfg", game.folder.read_text("keldran.cfg") +
                                             (effects_heard ? "" : "DigiVolume=0\n") +
                                             "CMMiscMusic1=" + briefing.string() +
                                             "\nCMLevelMusicPlayOrder=0\nCMLevelMusicPath=" + list.string() + "\n");
    }

    // Past a new pilot, a new game and its difficulty, and into the briefing, which ends at once.
    void go_to_the_first_level()
    {
        game.press_for_new_screen("Return");
        game.press_for_new_screen("Return");
        game.press_for_new_screen("Return");
        game.press("Escape");
        game.wait_for_log("Level 1 begins");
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

    // The last so many frames heard.
    std::vector<Level> last_heard(std::size_t frames) const
    {
        const Bytes heard = game.folder.read(RECORDING);
        const std::size_t count = std::min(frames, heard.size() / FRAME_BYTES);
        ByteReader in(ByteView(heard).last(count * FRAME_BYTES));
        std::vector<Level> levels;
        while (!in.at_end())
            levels.push_back({in.i16() / 32768.0, in.i16() / 32768.0});
        return levels;
    }

    // Until so many more frames have been heard.
    void listen(double seconds)
    {
        const std::size_t until = frames_heard() + static_cast<std::size_t>(seconds * DEVICE_RATE);
        game.wait_for("more to be heard", [&] { return frames_heard() >= until; });
    }

    // The loudest sample of the last so many frames heard.
    double loudest_of_last(std::size_t frames) const
    {
        double loudest = 0;
        for (const Level level : last_heard(frames))
            loudest = std::max(loudest, loudness(level));
        return loudest;
    }

    static void run(const std::vector<std::string>& command)
    {
        ASSERT_EQ(ChildProcess(command).wait_for_exit(), 0) << command.front();
    }

    RunningGame game;
};

// Every read of the music folder takes 200 ms. The game's thread asks for the menu's song, which has 10 MB of cover,
// then the briefing's and the level's, and stops each, but never reads one: its frames never wait for the disk.
TEST_F(OwnMusic, SlowDiskIsNeverReadOnTheGamesThread)
{
    const std::filesystem::path title = make_song("title.mp3", 10);
    add_cover(title);
    const std::filesystem::path main_thread_reads = game.folder.path() / "main_thread_reads.txt";
    slow_down_the_music_folder(main_thread_reads);
    set_briefing_and_level_songs(make_song("briefing.ogg", 10), make_song("level.flac", 10));
    play_at_the_menus(title);
    ASSERT_TRUE(wait_until([&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; })) << game.log();

    go_to_the_first_level();
    game.wait_for("the level's song", [&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; });
    EXPECT_FALSE(std::filesystem::exists(main_thread_reads)) << game.folder.read_text("main_thread_reads.txt");
}

// From the menu's song to the briefing's and the level's: no step from one frame heard to the next is larger than the
// songs' own largest. Each is the same tone, and lossless, so that their largest steps are the same.
TEST_F(OwnMusic, ChangingTheSongDoesNotClick)
{
    const std::filesystem::path title = make_song("title.flac", 20);
    set_briefing_and_level_songs(make_song("briefing.flac", 20), make_song("level.flac", 20));
    play_at_the_menus(title);
    const auto heard_loud = [&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; };
    game.wait_for("the menu's song", heard_loud);
    game.wait_for("a second of it", [&] { return frames_heard() > 2 * DEVICE_RATE; });
    const double own_largest = largest_step(last_heard(DEVICE_RATE));

    go_to_the_first_level();
    game.wait_for("the level's song", heard_loud);
    // A fade's samples are rounded as the song's are, and may be one step of 16 bits off.
    EXPECT_LE(largest_step(last_heard(frames_heard())), own_largest + 1 / 32768.0);
}

// A song at full scale at the menus, and the music's volume stepped down to nothing in the options and up again: each
// step is reached over a few milliseconds, and no step from one frame heard to the next is larger than the song's own.
TEST_F(OwnMusic, AStepOfTheMusicVolumeDoesNotClick)
{
    play_at_the_menus(make_song("title.flac", 60, 440, FULL_SCALE));
    game.wait_for("the menu's song", [&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; });
    listen(1);
    const double own_largest = largest_step(last_heard(DEVICE_RATE));

    game.press_for_new_screen("Return"); // past the pilot, to the main menu
    game.press("Down", 3);
    game.press_for_new_screen("Return"); // the options
    game.press_for_new_screen("Return"); // of sound and music
    game.press("Down");                  // to the music's volume
    const std::size_t before = frames_heard();
    // Returns the loudest sample heard at the end.
    const auto step_all_the_way = [&](const std::string& key) {
        for (int step = 0; step < MAX_VOLUME_STEPS; ++step) {
            game.press(key);
            listen(0.1);
        }
        return loudest_of_last(TENTH_OF_A_SECOND);
    };
    EXPECT_LT(step_all_the_way("Left"), 0.01) << "no music at a volume of nothing";
    EXPECT_GT(step_all_the_way("Right"), LOUD);
    // A step is rounded as the song's own are, and may be one step of 16 bits off.
    EXPECT_LE(largest_step(last_heard(frames_heard() - before)), own_largest + 1 / 32768.0);
}

// A song at full scale in the level, and a burst of lasers and missiles over it, at the default volumes: the sum
// gives way softly near full scale, and not a sample is cut off flat there.
TEST_F(OwnMusic, ALoudSongUnderABurstOfFireIsNotCutOffFlat)
{
    const std::filesystem::path song = make_song("level.flac", 60, 440, FULL_SCALE);
    set_briefing_and_level_songs(song, song, true);
    play_at_the_menus(song);
    go_to_the_first_level();
    game.wait_for("the level's song", [&] { return loudest_of_last(TENTH_OF_A_SECOND) > LOUD; });
    game.wait_until_keys_are_taken();
    const double song_alone = loudest_of_last(DEVICE_RATE / 2);

    const std::size_t before = frames_heard();
    game.hold("Control_L");
    game.hold("space");
    listen(3);
    game.release("space");
    game.release("Control_L");
    const std::vector<Level> heard = last_heard(frames_heard() - before);
    const auto at_full_scale =
        std::ranges::count_if(heard, [](Level frame) { return loudness(frame) >= 32767 / 32768.0; });
    const auto louder =
        std::ranges::count_if(heard, [song_alone](Level frame) { return loudness(frame) > song_alone + 0.01; });
    EXPECT_GT(louder, 0) << "the shots were heard";
    EXPECT_EQ(at_full_scale, 0) << "of " << heard.size() << " frames";
}

// Half a second at 880 Hz, then five at 440 Hz, with random bytes over the middle: the game plays on past the
// damage, as far as the decoder can find its way, and says where the file is damaged, once.
TEST_F(OwnMusic, DamagedFlacFramePlaysOnPastTheDamage)
{
    const std::filesystem::path high = make_song("high.flac", 0.5, 880);
    const std::filesystem::path low = make_song("low.flac", 5);
    const std::filesystem::path song = music_folder() / "title.flac";
    run({"sox", high, low, song});
    Bytes bytes = game.folder.read("music/title.flac");
    std::mt19937 random(1);
    constexpr std::size_t DAMAGE = 2048;
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + DAMAGE; ++i)
        bytes[i] = static_cast<std::uint8_t>(random());
    game.folder.write("music/title.flac", bytes);

    play_at_the_menus(song);
    constexpr std::size_t TWO_PASSES = 12 * DEVICE_RATE;
    game.wait_for("two passes of the song", [&] { return frames_heard() > TWO_PASSES; });
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0) << game.log();

    // Where the high tone begins, pass after pass.
    const std::vector<Level> heard = last_heard(frames_heard());
    constexpr std::size_t PIECE = DEVICE_RATE / 20;
    std::vector<double> starts;
    bool was_high = false;
    for (std::size_t at = 0; at + PIECE < heard.size(); at += PIECE) {
        const bool high_now = pitch(std::vector(heard.begin() + at, heard.begin() + at + PIECE)) > 660;
        if (high_now && !was_high)
            starts.push_back(static_cast<double>(at) / DEVICE_RATE);
        was_high = high_now;
    }
    ASSERT_GE(starts.size(), 2U) << game.log();
    EXPECT_GT(starts[1] - starts[0], 5) << game.log();
    EXPECT_EQ(game.count_in_log("title.flac is damaged"), 1) << game.log();
}

// A FLAC file of which only the first quarter was copied, on a slow disk, and then another song: the second follows
// once the first runs out, and the first is named once for it.
TEST_F(OwnMusic, FlacCutShortOnASlowDiskGivesWayToTheNextSong)
{
    const std::filesystem::path cut = make_song("cut.flac", 60);
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) / 4);
    slow_down_the_music_folder(game.folder.path() / "main_thread_reads.txt");
    set_level_playlist({cut, make_song("next.ogg", 20, 880)});
    game.start({"-notitles"});
    go_to_the_first_level();
    game.wait_for("the next song", [&] {
        const std::vector<Level> heard = last_heard(TENTH_OF_A_SECOND);
        return loudest_of_last(TENTH_OF_A_SECOND) > LOUD && pitch(heard) > 660;
    });
    EXPECT_EQ(game.count_in_log("cut.flac is cut short"), 1) << game.log();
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
