/*
 * Tests the playing of audio CDs without a drive, by defining SDL's CD functions here over a list
 * of fake drives. The tests ask for songs through the game's own calls, then look at which tracks
 * the fake drive was told to play and what state it is in. A test ends a song by setting the
 * drive's status to stopped, and moves a fake clock on to let the player notice.
 */
#include "engine/audio/rbaudio.h"

#include "engine/audio/fresh_start.h"
#include "engine/audio/hooks.h"
#include "engine/platform/timer.h"
#include "engine/util/game_config.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace {

struct FakeDrive {
    SDL_CD disc{};
    bool opens = true;
    CDstatus status = CD_STOPPED;
    std::pair<int, int> played; // the first and last track
};

std::vector<FakeDrive> drives;

FakeDrive& drive_of(const SDL_CD* disc)
{
    return drives.at(disc->id);
}

int set_status(const SDL_CD* disc, CDstatus status)
{
    drive_of(disc).status = status;
    return 0;
}

} // namespace

// The linker takes these in place of SDL's.
extern "C" {

int SDL_CDNumDrives()
{
    return drives.empty() ? -1 : static_cast<int>(drives.size());
}

SDL_CD* SDL_CDOpen(int drive)
{
    // The caller gets a pointer into the vector and keeps it, so the vector must not move its
    // elements while a disc is open.
    return drives.at(drive).opens ? &drives[drive].disc : nullptr;
}

void SDL_CDClose(SDL_CD*) {}

CDstatus SDL_CDStatus(SDL_CD* disc)
{
    return drive_of(disc).status;
}

// SDL counts tracks from 0 and takes a number of tracks, while the tests compare first and last
// counted from 1: start 2 with 8 tracks is noted as 3 to 10.
int SDL_CDPlayTracks(SDL_CD* disc, int start_track, int, int track_count, int)
{
    drive_of(disc).played = {start_track + 1, start_track + track_count};
    return set_status(disc, CD_PLAYING);
}

int SDL_CDPause(SDL_CD* disc)
{
    return set_status(disc, CD_PAUSED);
}

int SDL_CDResume(SDL_CD* disc)
{
    return set_status(disc, CD_PLAYING);
}

int SDL_CDStop(SDL_CD* disc)
{
    // Stopping an empty drive must not turn it into one that holds a stopped disc.
    return drive_of(disc).status == CD_TRAYEMPTY ? 0 : set_status(disc, CD_STOPPED);
}

int SDL_CDEject(SDL_CD* disc)
{
    return set_status(disc, CD_TRAYEMPTY);
}
}

namespace {

using testing::Pair;

class Cd : public testing::Test {
protected:
    Cd()
    {
        GameCfg.MusicType = MUSIC_TYPE_REDBOOK;
        // Room for the most drives a test adds, so that adding one does not move those already
        // opened.
        drives.reserve(4);
        timer_update();
    }

    // The player keeps its drive from one request to the next: it is to let go before the drives go.
    ~Cd() override
    {
        RBAEjectDisk();
        // With no drive left that opens, the RBAInit below finds none to take in place of the old
        // one.
        for (FakeDrive& drive : drives)
            drive.opens = false;
        RBAInit();
        drives.clear();
    }

    // The tracks last 100 seconds each, after a lead-in of 2.
    static FakeDrive& add_drive(int track_count, Uint8 type = SDL_AUDIO_TRACK)
    {
        FakeDrive& drive = drives.emplace_back();
        drive.disc.id = static_cast<int>(drives.size()) - 1;
        drive.disc.numtracks = track_count;
        // One entry more than there are tracks: the last is the lead-out, which marks where the
        // final track ends.
        for (int i = 0; i <= track_count; ++i) {
            drive.disc.track[i].type = type;
            drive.disc.track[i].offset = (2 + 100 * i) * CD_FPS;
        }
        return drive;
    }

    void check_after(std::uint32_t milliseconds)
    {
        clock.now_ms += milliseconds;
        timer_update();
        RBACheckFinishedHook();
    }

    const FreshStart fresh_start;
    TempFileTree files;
    FakeClock clock;
};

TEST_F(Cd, FirstDriveWithAnAudioDiscIsTaken)
{
    EXPECT_EQ(songs_play_song(SONG_TITLE, true), NO_SONG);
    EXPECT_EQ(songs_play_level_song(1, 0), NO_SONG);
    EXPECT_EQ(RBAGetNumberOfTracks(), -1);

    // The first drive does not open and the second holds data, so the third is taken, with its 3
    // tracks, and not the fourth with 9.
    add_drive(9).opens = false;
    add_drive(1, SDL_DATA_TRACK);
    add_drive(3);
    add_drive(9);
    RBAInit();
    // Starts at 2, 102 and 202 seconds give digit sums of 9 in all, over 300 seconds.
    EXPECT_EQ(RBAGetDiscID(), 0x09012C03U);
    EXPECT_FALSE(songs_haveg1_cd());
}

TEST_F(Cd, ScreensHaveFixedTracks)
{
    FakeDrive& drive = add_drive(20);
    const std::pair<int, int> tracks[] = {
        {SONG_TITLE, 2}, {SONG_BRIEFING, 3}, {SONG_ENDLEVEL, 4}, {SONG_ENDGAME, 20}, {SONG_CREDITS, 5}};
    for (const auto& [song, track] : tracks) {
        EXPECT_EQ(songs_play_song(song, false), song);
        EXPECT_THAT(drive.played, Pair(track, track));
    }
    // Track 4 is still on the shortened disc, but the credits' track 5 is not.
    drive.disc.numtracks = 4;
    EXPECT_EQ(songs_play_song(SONG_ENDLEVEL, false), SONG_ENDLEVEL);
    EXPECT_EQ(songs_play_song(SONG_CREDITS, false), NO_SONG);
}

TEST_F(Cd, GamesOwnDiscRepeatsOneTrackForEachLevel)
{
    static std::string clock_calls;
    audio_hooks.stop_time = [] { clock_calls += "stop "; };
    audio_hooks.start_time = [] { clock_calls += "start"; };
    GameCfg.OrigTrackOrder = 1;
    FakeDrive& drive = add_drive(20);

    // Level, offset and the track expected. Level 15 begins on track 6, a step back from there
    // wraps round to 20, and two steps forward give 6 and 7. Asking for the same level again with
    // offset 0 keeps the 7 that was chosen.
    const std::array<int, 3> steps[] = {{2, 0, 7}, {15, 0, 6}, {15, -1, 20}, {15, 1, 6}, {15, 1, 7}, {15, 0, 7}};
    for (const auto& [level, offset, track] : steps) {
        EXPECT_EQ(songs_play_level_song(level, offset), level + 4);
        EXPECT_THAT(drive.played, Pair(track, track));
    }

    // The drive is looked at again only once more than 2000 ms have gone by since the last look: a
    // stop right after this one goes unnoticed at 2000 ms and is seen at 2001.
    check_after(3000);
    drive.status = CD_STOPPED;
    check_after(2000);
    EXPECT_EQ(drive.status, CD_STOPPED);
    check_after(1);
    EXPECT_EQ(drive.status, CD_PLAYING);
    EXPECT_THAT(drive.played, Pair(7, 7));
    EXPECT_EQ(clock_calls, "stop start");

    songs_stop_all();
    check_after(3000);
    EXPECT_EQ(drive.status, CD_STOPPED);
}

TEST_F(Cd, OtherDiscsPlayThroughAndStartOver)
{
    // Here the level only says where to begin: level 3 plays tracks 3 to 10, and when the disc
    // stops it starts over from track 1.
    FakeDrive& drive = add_drive(10);
    songs_play_level_song(3, 0);
    EXPECT_THAT(drive.played, Pair(3, 10));
    drive.status = CD_STOPPED;
    check_after(3000);
    EXPECT_THAT(drive.played, Pair(1, 10));

    songs_pause();
    EXPECT_EQ(drive.status, CD_PAUSED);
    songs_pause_resume();
    EXPECT_EQ(drive.status, CD_PLAYING);

    songs_stop_all();
    RBAEjectDisk();
    EXPECT_EQ(songs_play_level_song(3, 0), NO_SONG);
}

} // namespace
