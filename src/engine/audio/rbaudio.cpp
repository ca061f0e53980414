/*
 * Keeps one CD drive open through SDL and plays its audio tracks. RBAInit walks the drives and
 * leaves the first with an audio track in `drive`, which the other calls share. `enabled` records
 * that this search succeeded; ejecting clears it, so the next RBAInit searches again. A hook
 * handed over with a request to play is called from RBACheckFinishedHook, which has to be polled
 * for the end to be noticed.
 */
#include "engine/audio/rbaudio.h"

#include "engine/platform/timer.h"
#include "engine/util/error.h"
#include "engine/util/log.h"

#include <SDL.h>

#include <algorithm>
#include <span>

namespace {

constexpr fix END_CHECK_INTERVAL = 2_fix;

SDL_CD* drive = nullptr;
bool enabled = false;
MusicHook redbook_finished_hook = nullptr;
fix64 last_end_check = 0;

void close_drive()
{
    if (drive)
        SDL_CDClose(drive);
    drive = nullptr;
}

// Asking for the status also reads the table of contents anew.
bool has_disc()
{
    return drive && CD_INDRIVE(SDL_CDStatus(drive));
}

// Needs an open drive. The view points into the drive's own structure, so it ends with close_drive
// and is as fresh as the last SDL_CDStatus.
std::span<const SDL_CDtrack> tracks()
{
    return {drive->track, static_cast<std::size_t>(drive->numtracks)};
}

bool has_audio_disc()
{
    // has_disc comes first: it rules out a null drive and refreshes the table that tracks() reads.
    return has_disc() &&
           std::ranges::any_of(tracks(), [](const SDL_CDtrack& track) { return track.type == SDL_AUDIO_TRACK; });
}

std::uint32_t start_second(const SDL_CDtrack& track)
{
    return track.offset / CD_FPS;
}

std::uint32_t digit_sum(std::uint32_t number)
{
    std::uint32_t sum = 0;
    for (; number > 0; number /= 10)
        sum += number % 10;
    return sum;
}

// Logs the tracks.
void RBAList()
{
    if (!drive)
        return;
    for (const SDL_CDtrack& track : tracks()) {
        con_printf(CON_VERBOSE, "RBAudio: CD track %d, type %s, length %d, offset %d", track.id,
                   track.type == SDL_AUDIO_TRACK ? "audio" : "data", static_cast<int>(track.length),
                   static_cast<int>(track.offset));
    }
}

} // namespace

void RBAInit()
{
    if (enabled)
        return;
    if (SDL_InitSubSystem(SDL_INIT_CDROM) < 0) {
        Warning("RBAudio: SDL library initialisation failed: %s.", SDL_GetError());
        return;
    }
    const int drive_count = SDL_CDNumDrives();
    if (drive_count < 1) {
        con_printf(CON_NORMAL, "RBAudio: No cdrom drives found!\n");
        return;
    }
    for (int number = 0; number < drive_count; ++number) {
        // Lets go of the drive tried before, or of one still open after an eject.
        close_drive();
        drive = SDL_CDOpen(number);
        if (!drive) {
            Warning("RBAudio: Could not open cdrom %i for redbook audio:%s\n", number, SDL_GetError());
        } else if (has_audio_disc()) {
            enabled = true;
            RBAList();
            return;
        }
    }
    con_printf(CON_NORMAL, "RBAudio: No audio CDs found\n");
    close_drive();
}

bool RBAEnabled()
{
    return enabled;
}

int RBAGetNumberOfTracks()
{
    if (!has_disc())
        return -1;
    con_printf(CON_VERBOSE, "RBAudio: Found %i tracks on CD\n", drive->numtracks);
    return drive->numtracks;
}

std::uint32_t RBAGetDiscID()
{
    if (!drive)
        return 0;
    // Adds up the decimal digits of each track's start second: a track that starts at second 245
    // adds 11.
    std::uint32_t checksum = 0;
    for (const SDL_CDtrack& track : tracks())
        checksum += digit_sum(start_second(track));
    // The entry after the last track is the lead-out.
    const std::uint32_t seconds = start_second(drive->track[drive->numtracks]) - start_second(drive->track[0]);
    // The top byte holds the checksum, from 0 to 254, the low byte the number of tracks, and the
    // bits from 8 up the seconds from the first track to the lead-out.
    return (checksum % 255) << 24 | seconds << 8 | static_cast<std::uint32_t>(drive->numtracks);
}

bool RBAPlayTracks(int first, int last, MusicHook hook)
{
    if (!has_disc())
        return false;
    con_printf(CON_VERBOSE, "RBAudio: Playing tracks %i to %i\n", first, last);
    // SDL counts tracks from 0 and wants a number of tracks, so 6 to 8 becomes a start of 5 and a
    // count of 3.
    if (SDL_CDPlayTracks(drive, first - 1, 0, last - first + 1, 0) < 0)
        return false;
    // Stored only after a successful start, so a refused request leaves the earlier hook in place.
    redbook_finished_hook = hook;
    return true;
}

void RBACheckFinishedHook()
{
    if (!drive || timer_query() - last_end_check <= END_CHECK_INTERVAL)
        return;
    // The hook stays set when it is called, so a drive that is still stopped calls it again once
    // the interval has passed.
    if (SDL_CDStatus(drive) == CD_STOPPED && redbook_finished_hook) {
        con_printf(CON_VERBOSE, "RBAudio: Playback done, calling finished-hook\n");
        redbook_finished_hook({});
    }
    last_end_check = timer_query();
}

void RBAStop()
{
    if (!drive)
        return;
    SDL_CDStop(drive);
    // Otherwise the next check would take this stop for the end of the music.
    redbook_finished_hook = nullptr;
    con_printf(CON_VERBOSE, "RBAudio: Playback stopped\n");
}

void RBAPause()
{
    if (!drive)
        return;
    SDL_CDPause(drive);
    con_printf(CON_VERBOSE, "RBAudio: Playback paused\n");
}

void RBAResume()
{
    if (!drive)
        return;
    SDL_CDResume(drive);
    con_printf(CON_VERBOSE, "RBAudio: Playback resumed\n");
}

void RBAPauseResume()
{
    // No drive counts as CD_ERROR, which matches neither branch, just as a stopped disc does.
    const CDstatus status = drive ? SDL_CDStatus(drive) : CD_ERROR;
    if (status == CD_PLAYING) {
        con_printf(CON_VERBOSE, "RBAudio: Toggle Playback pause\n");
        SDL_CDPause(drive);
    } else if (status == CD_PAUSED) {
        con_printf(CON_VERBOSE, "RBAudio: Toggle Playback resume\n");
        SDL_CDResume(drive);
    }
}

void RBAEjectDisk()
{
    if (drive)
        SDL_CDEject(drive);
    enabled = false;
}
