/*
 * Builds the paths of a pilot's files from directory, callsign and extension, and writes and reads
 * those files through PhysFS.
 */
#include "game/persist/pilot_files.h"

#include "engine/util/args.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "game/state/player.h"

std::string_view pilot_directory()
{
    return GameArg.use_players_dir ? "Players/" : "";
}

std::string pilot_file_name(std::string_view callsign, std::string_view extension)
{
    // A callsign longer than CALLSIGN_LEN is cut, so two that differ only after that point share
    // their files.
    return std::string(pilot_directory()).append(callsign.substr(0, CALLSIGN_LEN)).append(extension);
}

std::string pilot_file_name(std::string_view extension)
{
    return pilot_file_name(local_player().callsign, extension);
}

bool write_pilot_file(std::string name, ByteView contents)
{
    // This may change the letters of the path, so the directory is cut from the name and created
    // only afterwards, in the case that is already in use.
    PHYSFSEXT_locateCorrectCase(name);
    if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
        PHYSFS_mkdir(name.substr(0, slash).c_str());
    if (replace_file(name, contents))
        return true;

    // Asking for the error clears it, and the caller may want to show it too.
    const PHYSFS_ErrorCode cause = PHYSFS_getLastErrorCode();
    con_printf(CON_URGENT, "Cannot write %s: %s\n", name.c_str(), PHYSFS_getErrorByCode(cause));
    PHYSFS_setErrorCode(cause);
    return false;
}

std::string read_pilot_line(const File& file)
{
    constexpr std::size_t LONGEST_LINE = 49;
    std::string line;
    PHYSFSX_fgets(line, LONGEST_LINE + 1, file);
    return line;
}
