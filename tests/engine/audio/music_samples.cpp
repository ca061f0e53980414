/*
 * Makes the music that the audio tests play, either as files through command-line tools or as
 * bytes built in memory. A tone goes from sox into a WAVE file and from there through the encoder
 * that its name calls for. The tools' exit codes are checked as test expectations, so a failed
 * tool marks the test as failed but does not stop it.
 */
#include "engine/audio/music_samples.h"

#include "datagen/formats/song_writer.h"
#include "engine/audio/music/music_files.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> encoder(const std::string& from, const std::string& to)
{
    if (has_extension(to, ".flac"))
        return {"flac", "--silent", "--force", "-o", to, from};
    if (has_extension(to, ".ogg"))
        return {"oggenc", "--quiet", "-o", to, from};
    // The format is forced, so that a name whose extension tells ffmpeg nothing still gives an
    // MP3.
    return {"ffmpeg", "-loglevel", "error", "-y", "-i", from, "-f", "mp3", to};
}

} // namespace

void run_tool(const std::vector<std::string>& command)
{
    EXPECT_EQ(ChildProcess(command).wait_for_exit(), 0) << command.front();
}

std::string encode_tone(const TempFolder& folder, const std::string& name, Tone tone)
{
    // Keeps the whole name: "a.ogg" goes by way of "a.ogg.wav", apart from the wave of an
    // "a.flac".
    const std::string wave = folder.path() / (name + ".wav");
    const std::filesystem::path path = folder.path() / name;
    std::filesystem::create_directories(path.parent_path());
    std::vector<std::string> sox = {"sox",
                                    "--null",
                                    "--rate",
                                    std::to_string(tone.rate),
                                    "--channels",
                                    std::to_string(tone.channels),
                                    "--bits",
                                    std::to_string(tone.bits),
                                    wave,
                                    "synth",
                                    std::to_string(tone.seconds)};
    for (const double pitch : tone.pitches.empty() ? std::vector{TONE_PITCH} : tone.pitches)
        sox.insert(sox.end(), {"sine", std::to_string(pitch)});
    sox.insert(sox.end(), {"vol", std::to_string(TONE_LEVEL)});
    if (tone.side == Side::left)
        sox.insert(sox.end(), {"remix", "1", "0"}); // "0" is a silent channel
    else if (tone.side == Side::right)
        sox.insert(sox.end(), {"remix", "0", "1"});
    run_tool(sox);
    run_tool(encoder(wave, path));
    return path;
}

Bytes organ_song()
{
    return datagen::write_song(100, {{{0, os::midi_message(os::MIDI_PROGRAM_CHANGE, 16)},
                                      {0, os::midi_message(os::MIDI_NOTE_ON, 60, 127)},
                                      {0, os::midi_message(os::MIDI_NOTE_ON, 67, 127)},
                                      {25, os::midi_control(0, os::MIDI_ALL_NOTES_OFF, 0)}}});
}

// The wait before the note's end takes two bytes: 0x83 has its high bit set, so another byte
// follows, and its low seven bits count 128 each: 3 * 128 + 0 = 384.
Bytes midi_file()
{
    // An instrument, and a note that is let go after 384 ticks.
    return midi_track_file(Bytes{0, 0xC0, 16, 0, 0x90, 60, 127, 0x83, 0, 0x80, 60, 0});
}
