/*
 * Checks the game's HMP songs at three depths: the events parsed from a file, the player that
 * buffers them for the MIDI device, and the sound that reaches the speakers. Parser tests lay out
 * a file by hand or with write_song and compare the ticks and keys that notes_of collects. Player
 * tests write the bytes into a temporary tree and look at what hmp_play returns and leaves in the
 * hmp_file. The heard tests run under both sound systems and go through the songs_ calls, where a
 * song starts only at a poll after it has been read, so they wait for that before they listen.
 */
#include "engine/audio/hmp.h"

#include "datagen/formats/song_writer.h"
#include "engine/audio/fresh_start.h"
#include "engine/audio/music_samples.h"
#include "engine/audio/songs.h"
#include "engine/audio/speakers.h"
#include "engine/util/log.h"
#include "support/child_process.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using datagen::SONG_LOOP_END;
using datagen::SONG_LOOP_START;
using datagen::write_song;
using testing::ElementsAre;
using testing::Pair;

// The channel goes into the low bits of the status byte, so a note on channel 1 starts with 0x91.
constexpr std::uint32_t note(int key, int channel = 0)
{
    return os::midi_message(os::MIDI_NOTE_ON + channel, key, 127);
}

// A file of one track at 120 ticks a second, laid out by hand.
Bytes file_with_track(const Bytes& events)
{
    // The file's header takes 0x308 bytes and the track's own header 12. Whatever is not set below
    // stays zero.
    Bytes file(0x308 + 12);
    std::ranges::copy(std::string_view("HMIMIDIP"), file.begin());
    file[0x30] = 1;
    file[0x38] = 120;
    // A track's length counts its own header, so four bytes of events give 16. It is written as a
    // single byte here, which leaves room for at most 243 bytes of events.
    file[0x308 + 4] = static_cast<std::uint8_t>(12 + events.size());
    file.insert(file.end(), events.begin(), events.end());
    return file;
}

// The tick and key of each note that is struck in so many passes.
std::vector<std::pair<int, int>> notes_of(const Bytes& file, int passes = 1)
{
    HmpSong song = HmpSong::parse(file).value();
    std::vector<std::pair<int, int>> notes;
    // The tick runs on through the repeats, so a note of a later pass is listed at the time it is
    // heard, not at its place in the file.
    int tick = 0;
    do {
        // Any status but event ends the pass. The song is rewound only when another pass is due,
        // so with one pass repeat is never called.
        for (HmpSong::Step step = song.next(); step.status == HmpSong::Status::event; step = song.next()) {
            tick += static_cast<int>(step.event.delta_ticks);
            if (const auto fields = os::midi_fields(step.event.value); fields.status == os::MIDI_NOTE_ON)
                notes.emplace_back(tick, fields.first);
        }
    } while (--passes > 0 && song.repeat());
    return notes;
}

TEST(HmpSong, FormatIsPinnedByHand)
{
    // A delay is stored with its low seven bits first, and the top bit marks its last byte: 0x05,
    // 0x81 is 5 + 1 * 128 = 133, and 0x80 alone is no delay.
    const Bytes file = file_with_track({0x80, 0xC0, 5, 0x05, 0x81, 0x90, 60, 127, 0x80, 0xFF, 0x2F, 0});
    EXPECT_THAT(notes_of(file), ElementsAre(Pair(133, 60)));
    // The later event is given first: the writer has to sort by tick and add the end of track
    // itself.
    EXPECT_EQ(write_song(120, {{{133, note(60)}, {0, os::midi_message(os::MIDI_PROGRAM_CHANGE, 5)}}}), file);

    // The text is passed over but its delay counts: 2 before it and 3 after it put the note at
    // tick 5.
    const Bytes with_text = file_with_track({0x82, 0xFF, 1, 2, 'h', 'i', 0x83, 0x90, 60, 127});
    EXPECT_THAT(notes_of(with_text), ElementsAre(Pair(5, 60)));
}

TEST(HmpSong, ImpossibleFilesAreRefused)
{
    const Bytes good = file_with_track({0x80, 0xFF, 0x2F, 0});
    ASSERT_TRUE(HmpSong::parse(good));
    // In turn: a wrong signature; no tracks, 33 of them, and two where the file holds one; a rate
    // of zero, and one with its topmost bit set; a track shorter than its own header, and one that
    // runs far past the end of the file.
    const std::pair<int, std::uint8_t> changes[] = {{7, 'Q'},  {0x30, 0},    {0x30, 33},  {0x30, 2},
                                                    {0x38, 0}, {0x3B, 0x80}, {0x30C, 11}, {0x30F, 0x7F}};
    for (const auto& [offset, value] : changes) {
        Bytes file = good;
        file[offset] = value;
        EXPECT_FALSE(HmpSong::parse(file)) << offset;
    }
    EXPECT_FALSE(HmpSong::parse(ByteView(good).first(good.size() - 1)));
}

TEST(HmpSong, RepeatsRunFromMarkerToMarkerOnEveryTrack)
{
    // The loop is 4000 ticks long, so the note at 1200 comes again at 5200 and 9200. The markers
    // on the first track bind all three: the note at 900 lies before the loop and is heard once,
    // those at 5001 and 5500 lie behind it and are never heard.
    const Bytes file = write_song(100, {{{0, note(1)}, {1000, SONG_LOOP_START}, {5000, SONG_LOOP_END}, {5500, note(4)}},
                                        {{500, note(2)}, {1200, note(3)}, {4900, note(5)}, {5001, note(6)}},
                                        {{900, note(7)}}});
    EXPECT_THAT(notes_of(file, 3), ElementsAre(Pair(0, 1), Pair(500, 2), Pair(900, 7), Pair(1200, 3), Pair(4900, 5),
                                               Pair(5200, 3), Pair(8900, 5), Pair(9200, 3), Pair(12900, 5)));
}

TEST(HmpSong, WithoutAStartMarkerTheWholeSongRepeats)
{
    // A start marker with no end marker loops to the end of the song: from 29 to 40 is 11 ticks,
    // so the note at 40 comes again at 51.
    Bytes file = write_song(100, {{{10, note(1)}, {29, SONG_LOOP_START}, {40, note(2)}}});
    EXPECT_THAT(notes_of(file, 2), ElementsAre(Pair(10, 1), Pair(40, 2), Pair(51, 2)));
    // In a file of this size the start marker is not heeded. The second pass begins from the top
    // at tick 40, which puts its notes at 40 + 10 and 40 + 40.
    file.resize(86949);
    EXPECT_THAT(notes_of(file, 2), ElementsAre(Pair(10, 1), Pair(40, 2), Pair(50, 1), Pair(80, 2)));
}

class HmpPlayer : public testing::Test {
protected:
    const FreshStart fresh_start;

    std::unique_ptr<hmp_file> open(const Bytes& file)
    {
        files.write("song.hmp", file);
        return hmp_open("song.hmp");
    }

    TempFileTree files;
};

TEST_F(HmpPlayer, BadEventsAreReported)
{
    // A delay whose last byte never comes, a data byte where a status belongs, a status of 0xF0, a
    // program change with no end of track behind it, and a text that claims nine bytes but has
    // one.
    const Bytes tracks[] = {{0x05}, {0x80, 0x40, 1, 2}, {0x80, 0xF0, 1, 2}, {0x80, 0xC0, 1}, {0x80, 0xFF, 1, 9, 'x'}};
    for (const Bytes& track : tracks)
        EXPECT_EQ(hmp_play(*open(file_with_track(track)), true), HMP_BAD_DATA) << testing::PrintToString(track);
}

TEST_F(HmpPlayer, LoopThatTakesNoTimeEndsTheSong)
{
    // An empty song, one whose only note is at tick 0, and markers on the same tick. Repeating any
    // of them would never bring time forward, so the song has to be stopped by the time hmp_play
    // returns, although a loop was asked for.
    const datagen::SongTrack tracks[] = {{}, {{0, note(60)}}, {{1, SONG_LOOP_START}, {1, SONG_LOOP_END}}};
    for (const datagen::SongTrack& track : tracks) {
        const auto hmp = open(write_song(100, {track}));
        ASSERT_EQ(hmp_play(*hmp, true), HMP_OK);
        EXPECT_TRUE(hmp->stop);
    }
}

TEST_F(HmpPlayer, WithoutADeviceASongRunsItsCourseAndOneLineSaysWhy)
{
    datagen::SongTrack track;
    // A note on each tick at 10,000 ticks a second: a thousand events that last a tenth of a
    // second.
    for (std::uint32_t tick = 0; tick < 1000; ++tick)
        track.push_back({tick, note(60)});
    const auto hmp = open(write_song(10'000, {track}));
    constexpr std::string_view BEFORE = "The song begins";
    con_printf(CON_CRITICAL, "%s\n", BEFORE.data());
    ASSERT_EQ(hmp_play(*hmp, false), HMP_OK);
    EXPECT_TRUE(wait_until([&] { return hmp->stop && hmp->bufs_in_mm == 0; }));

    songs_poll();
    songs_poll();
    EXPECT_THAT(con_line(CON_LINES_MAX - 1).text.c_str(), testing::HasSubstr("no audio device"));
    // The line logged before the song is still the last but one after two polls, so exactly one
    // line was added.
    EXPECT_EQ(con_line(CON_LINES_MAX - 2).text, BEFORE);
}

TEST_F(HmpPlayer, SongsOwnVolumeIsScaledByTheMusicVolume)
{
    hmp_setvolume(nullptr, 64);
    // At one tick a second the event is 1000 seconds away. Its value of 90 is scaled by 64 to 45,
    // which gives the bytes 0xB3, 7 and 0x2D from the lowest up.
    const auto hmp = open(write_song(1, {{{1000, os::midi_control(3, os::MIDI_VOLUME, 90)}}}));
    ASSERT_EQ(hmp_play(*hmp, false), HMP_OK);
    EXPECT_EQ(hmp->buffers[0].events[1].value, 0x2D07B3U);
}

// A song is read off the game's thread, and starts at a later poll.
bool started_once_read()
{
    return wait_until([] {
               songs_poll();
               return !songs_on_their_way();
           }) &&
           songs_file_playing();
}

class HeardSong : public testing::TestWithParam<SoundSystem> {
protected:
    const FreshStart fresh_start;
    TempFileTree files;
    Speakers speakers{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Hmp, HeardSong, testing::Values(SoundSystem::plain_sdl, SoundSystem::sdl_mixer));

bool loud(Level level)
{
    return level.left > 0.08 && level.right > 0.08;
}

TEST_P(HeardSong, FollowsVolumePauseAndStop)
{
    files.write("keldran.hmp", organ_song());
    ASSERT_EQ(songs_play_song(SONG_TITLE, true), SONG_TITLE);
    ASSERT_TRUE(started_once_read());
    EXPECT_TRUE(speakers.hear(loud));

    // MIDI volume goes by the square, so half the setting is about a quarter of the level.
    const double full = peak(speakers.listen(1)).left;
    songs_set_volume(4);
    // The band reaches a factor of two to either side of that quarter.
    EXPECT_TRUE(speakers.hear([full](Level level) { return level.left > full / 8 && level.left < full / 2; }, 1));
    songs_set_volume(0);
    EXPECT_TRUE(speakers.hear(silence, 1));
    songs_set_volume(8);
    EXPECT_TRUE(speakers.hear(loud));

    songs_pause();
    EXPECT_TRUE(speakers.hear(silence, 1));
    songs_resume();
    EXPECT_TRUE(speakers.hear(loud));
    songs_stop_all();
    EXPECT_TRUE(speakers.hear(silence, 1));
}

TEST_P(HeardSong, LoopsAtItsMarkers)
{
    // The opening and the tail are on the left, the loop on the right.
    const datagen::SongTrack set_up{{0, os::midi_control(0, os::MIDI_PAN, 0)},
                                    {0, os::midi_control(1, os::MIDI_PAN, 127)},
                                    {0, os::midi_message(os::MIDI_PROGRAM_CHANGE + 0, 16)},
                                    {0, os::midi_message(os::MIDI_PROGRAM_CHANGE + 1, 16)}};
    // At 100 ticks a second each pass of the loop lasts 0.3 seconds: 0.2 of sound and 0.1 of
    // quiet. The note at 61 lies behind the end marker, so an L after the first R means that the
    // loop was missed.
    const datagen::SongTrack tune{
        {0, note(60, 0)},  {20, os::midi_control(0, os::MIDI_ALL_SOUND_OFF, 0)}, {30, SONG_LOOP_START},
        {30, note(60, 1)}, {50, os::midi_control(1, os::MIDI_ALL_SOUND_OFF, 0)}, {60, SONG_LOOP_END},
        {61, note(60, 0)}};
    files.write("tune.hmp", write_song(100, {set_up, tune}));
    ASSERT_TRUE(songs_play_file("tune.hmp", true, nullptr));
    ASSERT_TRUE(started_once_read());

    std::string sides;
    const auto enough_notes = [&] {
        sides.clear();
        // Starts as a long silence, so that the first note counts as a new one, and at half of
        // INT_MAX so that adding to it cannot overflow.
        int quiet_frames = INT_MAX / 2;
        for (const Level frame : speakers.recording()) {
            const bool sounds = std::max(frame.left, frame.right) > 0.03;
            const char side = frame.left > frame.right ? 'L' : 'R';
            // A busy machine can leave a gap in the opening note.
            if (sounds && quiet_frames > digi_sample_rate / 20 && (side == 'R' || sides != "L"))
                sides += side;
            quiet_frames = sounds ? 0 : quiet_frames + 1;
        }
        // The opening and eleven passes of the loop.
        return sides.size() >= 12;
    };
    ASSERT_TRUE(wait_until(enough_notes)) << sides;
    EXPECT_THAT(sides, testing::MatchesRegex("LR+"));
}

TEST_P(HeardSong, SurvivesHastyChanges)
{
    datagen::SongTrack busy;
    // The whole song takes 2 milliseconds, so it ends or loops while the calls below are still
    // being made.
    for (std::uint32_t tick = 0; tick < 200; ++tick)
        busy.push_back({tick, os::midi_control(0, os::MIDI_VOLUME, 100)});
    files.write("busy.hmp", write_song(100'000, {busy}));
    files.write("organ.hmp", organ_song());

    // The different divisors bring looping, waiting, pausing and volume together in changing
    // combinations.
    for (int round = 0; round < 100; ++round) {
        ASSERT_TRUE(songs_play_file("busy.hmp", round % 3 != 0, nullptr));
        // Some are changed before they have been read, and some once they play.
        if (round % 4 == 0) {
            ASSERT_TRUE(started_once_read());
        }
        if (round % 10 == 0)
            speakers.listen(0);
        songs_pause();
        songs_set_volume(round % 9);
        if (round % 2 == 0)
            songs_resume();
        songs_poll();
    }
    // Round 99 leaves its song paused and the volume at 99 % 9 = 0. The new song must be loud all
    // the same.
    ASSERT_TRUE(songs_play_file("organ.hmp", true, nullptr));
    ASSERT_TRUE(started_once_read());
    EXPECT_TRUE(speakers.hear(loud));
}

} // namespace
