// The player's own music in the real program, heard through SDL's disk audio.
#include "engine/util/byte_stream.h"
#include "support/midi_files.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr const char* HEARD = "heard.raw";
constexpr std::size_t FRAMES_A_STRETCH = 2205; // 50 ms at the mixer's 44100 Hz
constexpr std::size_t FRAME_BYTES = 4;         // signed 16-bit stereo
constexpr double QUIET = 0.002;
constexpr double LOUD = 0.2;

enum class Side { left, right };

struct Level {
    double left = 0;
    double right = 0;
};

class Music : public testing::Test {
protected:
    Music()
    {
        // 2048 frames come out every 10 ms, somewhat faster than they would be heard.
        game.environment = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + (game.folder.path() / HEARD).string(),
                            "SDL_DISKAUDIODELAY=10"};
    }

    // Half a second of a tone on one side, from sox and oggenc.
    void make_song(const std::string& name, Side side) const
    {
        const std::string wave = game.folder.path() / "tone.wav";
        ASSERT_EQ(ChildProcess({"sox", "--null", "--rate", "44100", "--channels", "2", "--bits", "16", wave, "synth",
                                "0.5", "sine", "440", "vol", "0.5", "remix", side == Side::left ? "1" : "0",
                                side == Side::left ? "0" : "1"})
                      .wait_for_exit(),
                  0);
        ASSERT_EQ(ChildProcess({"oggenc", "--quiet", "-o", game.folder.path() / name, wave}).wait_for_exit(), 0);
    }

    void use_settings(const std::string& lines) const
    {
        game.folder.write("keldran.cfg", game.folder.read_text("keldran.cfg") + lines);
    }

    // The loudest of each side in each stretch of what has come out.
    std::vector<Level> heard() const
    {
        const Bytes bytes = game.folder.read(HEARD);
        ByteReader in(bytes);
        std::vector<Level> stretches;
        while (in.remaining() >= FRAMES_A_STRETCH * FRAME_BYTES) {
            Level loudest;
            for (std::size_t frame = 0; frame < FRAMES_A_STRETCH; ++frame) {
                loudest.left = std::max(loudest.left, std::abs(in.i16() / 32768.0));
                loudest.right = std::max(loudest.right, std::abs(in.i16() / 32768.0));
            }
            stretches.push_back(loudest);
        }
        return stretches;
    }

    // The playlist's entries, then a song on the left and one on the right, for the first level, which the game is
    // taken to.
    void play_the_first_level_from_a_playlist(const std::string& entries)
    {
        game.folder.write("music/list.m3u", entries + "left.ogg\nright.ogg\n");
        make_song("music/left.ogg", Side::left);
        make_song("music/right.ogg", Side::right);
        // The effects are silent, so that only music is heard.
        use_settings("DigiVolume=0\nMusicVolume=8\nMusicType=3\nCMLevelMusicPlayOrder=0\nCMLevelMusicPath=" +
                     (game.folder.path() / "music/list.m3u").string() + "\n");
        game.start({"-notitles"});
        game.press_for_new_screen("Return"); // a new pilot
        game.press_for_new_screen("Return"); // a new game
        game.press_for_new_screen("Return"); // the difficulty
        game.press("Escape");                // the briefing
    }

    RunningGame game;
};

bool only_left(Level level)
{
    return level.left > LOUD && level.right < QUIET;
}

bool only_right(Level level)
{
    return level.right > LOUD && level.left < QUIET;
}

TEST_F(Music, AJukeboxPlaylistPlaysOnPastAnEntryThatIsMissing)
{
    play_the_first_level_from_a_playlist("gone.ogg\n");
    game.wait_for_log("Now playing: left.ogg");
    game.wait_for_log("Now playing: right.ogg");
    game.wait_for("both songs to be heard", [&] {
        const std::vector<Level> stretches = heard();
        const auto left = std::ranges::find_if(stretches, only_left);
        return left != stretches.end() && std::find_if(left, stretches.end(), only_right) != stretches.end();
    });
    EXPECT_EQ(game.count_in_log("entries are not there, the first of them gone.ogg"), 1) << game.log();
}

// A playlist from another machine names a thousand songs that are not on this one, and then two that are: twice round
// the list, the missing songs are named in one line.
TEST_F(Music, AJukeboxPlaylistOfSongsThatAreNotThereNamesThemOnce)
{
    constexpr int MISSING = 1000;
    std::string list;
    for (int entry = 0; entry < MISSING; ++entry)
        list += "D:\\Music\\Album " + std::to_string(entry / 10) + "\\Track " + std::to_string(entry % 10) + ".mp3\n";
    play_the_first_level_from_a_playlist(list);
    game.wait_for_log("Now playing: right.ogg", 2);
    EXPECT_EQ(game.count_in_log("could not be loaded"), 0) << game.log();
    EXPECT_EQ(
        game.count_in_log("1000 of its 1002 entries are not there, the first of them D:\\Music\\Album 0\\Track 0.mp3"),
        1)
        << game.log();
}

// A file whose track holds a message that belongs on a wire, not in a file.
Bytes broken_midi_file()
{
    return midi_track_file(Bytes{0x00, 0xF4, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0});
}

TEST_F(Music, BrokenMidiFileAtTheMenusIsNamedOnceAndTheSynthesizerSaysNothingOfIt)
{
    game.folder.write("music/title.mid", broken_midi_file());
    use_settings("MusicType=3\nCMMiscMusic0=" + (game.folder.path() / "music/title.mid").string() + "\n");
    game.start({"-notitles"});
    game.wait_for_log("title.mid could not be loaded: ");
    constexpr std::size_t TWO_SECONDS = 40; // stretches
    game.wait_for("two seconds of the menus' sound", [&] { return heard().size() > TWO_SECONDS; });
    game.request_quit();
    EXPECT_EQ(game.wait_for_exit(), 0);
    EXPECT_EQ(game.count_in_log("title.mid could not be loaded: damaged"), 1) << game.log();
    EXPECT_EQ(game.count_in_log("MIDI event"), 1) << game.log(); // that line, and none of the synthesizer's
}

} // namespace
