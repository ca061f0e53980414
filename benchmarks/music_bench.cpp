// The player's own music on a slow disk, where every read of the music folder takes 200 ms: what the game's thread
// spends on its longest frame at a song change, and the largest step in the sound where one song gives way to the
// next. The songs are steady tones, made afresh by the same tools as a player's.
#include "benchmarks/support/figures.h"
#include "datagen/formats/song_writer.h"
#include "engine/os/midi.h"
#include "engine/util/byte_stream.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr double LONGEST_FRAME_TARGET = 50; // ms
constexpr double FULL_SCALE = 32768;

void run(const std::vector<std::string>& command)
{
    if (ChildProcess(command).wait_for_exit() != 0)
        throw std::runtime_error(command.front() + " failed");
}

// A tone of 440 Hz at half of full scale, encoded by the name's extension.
std::string make_song(const TempFolder& folder, const std::string& name, double seconds)
{
    const std::string wave = folder.path() / (name + ".wav");
    const std::string song = folder.path() / "music" / name;
    std::filesystem::create_directories(folder.path() / "music");
    run({"sox", "--null", "--rate", std::to_string(RATE), "--channels", "2", "--bits", "16", wave, "synth",
         std::to_string(seconds), "sine", "440", "vol", "0.5"});
    if (name.ends_with(".flac"))
        run({"flac", "--silent", "--force", "-o", song, wave});
    else if (name.ends_with(".ogg"))
        run({"oggenc", "--quiet", "-o", song, wave});
    else
        run({"lame", "--quiet", wave, song});
    std::filesystem::remove(wave);
    return song;
}

// Some 10 MB of noise as a picture, which does not shrink.
std::string make_picture(const TempFolder& folder)
{
    const std::string picture = folder.path() / "cover.png";
    run({"convert", "-size", "1830x1830", "xc:", "+noise", "Random", "-depth", "8", picture});
    return picture;
}

std::string with_cover(const TempFolder& folder, const std::string& mp3, const std::string& picture)
{
    const std::string covered = folder.path() / "music" / "covered.mp3";
    run({"ffmpeg", "-loglevel", "error", "-y", "-i", mp3, "-i", picture, "-map", "0", "-map", "1", "-c", "copy",
         "-id3v2_version", "3", covered});
    return covered;
}

std::string with_picture(const std::string& flac, const std::string& picture)
{
    run({"metaflac", "--import-picture-from=" + picture, flac});
    return flac;
}

// Three hours, in one channel at a low rate, made as it is encoded.
std::string make_long_song(const TempFolder& folder)
{
    const std::string song = folder.path() / "music" / "long.ogg";
    std::filesystem::create_directories(folder.path() / "music");
    run({"sh", "-c",
         "sox --null --rate 8000 --channels 1 --bits 16 -t wav - synth 10800 sine 440 vol 0.5 | oggenc --quiet -q 0 "
         "-o '" +
             song + "' -"});
    return song;
}

struct Heard {
    double longest_frame = 0; // ms
    double largest_step = 0;  // of full scale
};

struct Playing {
    double seconds_each = 0;
    int rounds = 1;
    bool slow_disk = true;
};

// Has the music program play the songs in turn.
Heard play(const TempFolder& folder, const std::vector<std::string>& songs, Playing playing)
{
    std::vector<std::string> command = {"env", "SDL_AUDIODRIVER=disk",
                                        "SDL_DISKAUDIOFILE=" + (folder.path() / "heard.raw").string(),
                                        "SDL_DISKAUDIODELAY=46"};
    if (playing.slow_disk)
        command.insert(command.end(), {std::string("LD_PRELOAD=") + KELDRAN_SLOW_READS,
                                       "KELDRAN_SLOW_FOLDER=" + (folder.path() / "music").string(),
                                       "ASAN_OPTIONS=verify_asan_link_order=0"});
    command.insert(command.end(), {KELDRAN_MUSIC_PROGRAM, folder.path() / "heard.raw",
                                   std::to_string(playing.seconds_each), std::to_string(playing.rounds)});
    command.insert(command.end(), songs.begin(), songs.end());
    const std::string said = folder.path() / "said.txt";
    if (ChildProcess(command, said).wait_for_exit() != 0)
        throw std::runtime_error("the music program failed");
    Heard heard;
    std::ifstream lines(said);
    for (std::string line; std::getline(lines, line);) {
        std::sscanf(line.c_str(), "longest frame %lf", &heard.longest_frame);
        std::sscanf(line.c_str(), "largest step %lf", &heard.largest_step);
    }
    return heard;
}

void report_longest_frame(std::string_view what, const Heard& heard)
{
    report_at_most(what, heard.longest_frame, "ms", LONGEST_FRAME_TARGET);
}

void song_changes_on_a_slow_disk(benchmark::State& state)
{
    const TempFolder folder;
    const std::vector<std::string> songs = {make_song(folder, "a.ogg", 10), make_song(folder, "b.flac", 10),
                                            make_song(folder, "c.mp3", 10)};
    for ([[maybe_unused]] auto _ : state)
        report_longest_frame("longest frame at a change", play(folder, songs, {.seconds_each = 1.5, .rounds = 2}));
}
BENCHMARK(song_changes_on_a_slow_disk)->Iterations(1)->Unit(benchmark::kSecond);

void songs_with_big_pictures_on_a_slow_disk(benchmark::State& state)
{
    const TempFolder folder;
    const std::string picture = make_picture(folder);
    const std::vector<std::string> songs = {with_cover(folder, make_song(folder, "a.mp3", 10), picture),
                                            with_picture(make_song(folder, "b.flac", 10), picture)};
    for ([[maybe_unused]] auto _ : state)
        report_longest_frame("longest frame at a change, 10 MB of picture", play(folder, songs, {.seconds_each = 3}));
}
BENCHMARK(songs_with_big_pictures_on_a_slow_disk)->Iterations(1)->Unit(benchmark::kSecond);

void three_hour_song_on_a_slow_disk(benchmark::State& state)
{
    const TempFolder folder;
    const std::vector<std::string> songs = {make_long_song(folder), make_song(folder, "b.flac", 10)};
    for ([[maybe_unused]] auto _ : state)
        report_longest_frame("longest frame at a change, a song of 3 hours", play(folder, songs, {.seconds_each = 3}));
}
BENCHMARK(three_hour_song_on_a_slow_disk)->Iterations(1)->Unit(benchmark::kSecond);

// An ".hmp" song of notes that go on for so long, at 100 ticks a second.
std::string make_hmp_song(const TempFolder& folder, const std::string& name, double seconds)
{
    constexpr int TICKS_A_SECOND = 100;
    constexpr std::uint32_t TICKS_A_NOTE = 25;
    datagen::SongTrack notes;
    for (std::uint32_t tick = 0; tick < seconds * TICKS_A_SECOND; tick += TICKS_A_NOTE)
        notes.push_back({tick, os::midi_message(os::MIDI_NOTE_ON, 60 + tick % 12, 100)});
    const Bytes song = datagen::write_song(TICKS_A_SECOND, {notes});
    std::filesystem::create_directories(folder.path() / "music");
    const std::string path = folder.path() / "music" / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), static_cast<std::streamsize>(song.size()));
    return path;
}

void hmp_song_changes_on_a_slow_disk(benchmark::State& state)
{
    const TempFolder folder;
    const std::vector<std::string> songs = {make_hmp_song(folder, "a.hmp", 10), make_hmp_song(folder, "b.hmp", 10),
                                            make_song(folder, "c.ogg", 10)};
    for ([[maybe_unused]] auto _ : state)
        report_longest_frame("longest frame at a change of .hmp songs", play(folder, songs, {.seconds_each = 1.5}));
}
BENCHMARK(hmp_song_changes_on_a_slow_disk)->Iterations(1)->Unit(benchmark::kSecond);

// A playlist from another machine: 10,000 songs that are not on this one, and then one that is.
void playlist_of_missing_songs_on_a_slow_disk(benchmark::State& state)
{
    const TempFolder folder;
    const std::string song = make_song(folder, "a.ogg", 10);
    constexpr int MISSING = 10'000;
    std::string list;
    for (int entry = 0; entry < MISSING; ++entry)
        list += "D:\\Music\\Album " + std::to_string(entry / 10) + "\\Track " + std::to_string(entry % 10) + ".mp3\n";
    // Outside the slow folder, so that the list is there at once and what is measured is the look for its songs.
    const std::string playlist = folder.path() / "list.m3u";
    std::ofstream(playlist) << list << song << "\n";
    for ([[maybe_unused]] auto _ : state)
        report_longest_frame("longest frame as a playlist of 10,000 missing songs is tried",
                             play(folder, {playlist}, {.seconds_each = 3}));
}
BENCHMARK(playlist_of_missing_songs_on_a_slow_disk)->Iterations(1)->Unit(benchmark::kSecond);

// Each song gives way to the next in full swing. Lossless songs of the same tone have the same largest step, which
// the tone's own samples give.
void step_at_a_cut(benchmark::State& state)
{
    const TempFolder folder;
    const std::vector<std::string> songs = {make_song(folder, "a.flac", 10), make_song(folder, "b.flac", 10)};
    const std::string raw = folder.path() / "tone.raw";
    run({"sox", songs.front(), "-t", "raw", raw});
    std::ifstream file(raw, std::ios::binary);
    const Bytes tone{std::istreambuf_iterator<char>(file), {}};
    ByteReader in(tone);
    int own = 0;
    for (int last = in.i16(); in.remaining() >= 2;) {
        const int sample = in.i16();
        own = std::max(own, std::abs(sample - last));
        last = sample;
    }
    for ([[maybe_unused]] auto _ : state) {
        const Heard heard = play(folder, songs, {.seconds_each = 0.7, .rounds = 3, .slow_disk = false});
        report_figure("largest step of the song itself", own / FULL_SCALE, "of full");
        report_at_most("largest step at a cut", heard.largest_step, "of full", own / FULL_SCALE);
    }
}
BENCHMARK(step_at_a_cut)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
