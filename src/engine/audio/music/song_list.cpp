/*
 * Builds the list of song names afresh on each call and keeps nothing between calls. The first
 * word of a list file's line counts only if it names a music file, and a list that matches one
 * known short edition is then extended. The built-in names serve only when neither list file
 * opens, so one that opens but names no songs gives an empty list.
 */
#include "engine/audio/music/song_list.h"

#include "engine/audio/music/music_files.h"
#include "engine/util/files.h"

#include <algorithm>

namespace {

constexpr std::string_view ADDON_LIST = "qvx-p.sng";
constexpr std::string_view MAIN_LIST = "keldran.sng";
constexpr std::size_t LONGEST_LINE = 80;
constexpr int MAX_BUILT_IN_LEVEL_SONGS = 25;

SongName level_song_name(int number)
{
    return SongName::format("game%02d.hmp", number);
}

std::string_view first_word(std::string_view line)
{
    constexpr std::string_view BLANKS = " \t\v\f";
    // A blank line finds no start, and the clamp then leaves an empty word instead of cutting past
    // the end.
    line.remove_prefix(std::min(line.find_first_not_of(BLANKS), line.size()));
    return line.substr(0, line.find_first_of(BLANKS));
}

std::vector<SongName> read_list_file(const File& file)
{
    std::vector<SongName> songs;
    for (bool more = true; more;) {
        std::string line;
        more = PHYSFSX_fgets(line, LONGEST_LINE + 1, file);
        // Still runs when `more` has just turned false, so a song on the last line counts.
        if (const SongName name = first_word(line); is_music_file(name))
            songs.push_back(name);
    }
    return songs;
}

// One edition's list, known by its size, breaks off after the seventh level song.
void complete_short_list(std::vector<SongName>& songs)
{
    // Five screens and seven levels; adding levels 8 to 22 makes 27.
    constexpr std::size_t LISTED_SONGS = 12;
    constexpr int FILE_SIZE = 422;
    constexpr int FIRST_MISSING = 8;
    constexpr int LAST_MISSING = 22;
    if (songs.size() != LISTED_SONGS || PHYSFSX_fsize(MAIN_LIST) != FILE_SIZE)
        return;
    for (int number = FIRST_MISSING; number <= LAST_MISSING; ++number)
        songs.push_back(level_song_name(number));
}

std::vector<SongName> built_in_list()
{
    std::vector<SongName> songs{"keldran.hmp", "briefing.hmp", "endlevel.hmp", "endgame.hmp", "credits.hmp"};
    for (int number = 1; number <= MAX_BUILT_IN_LEVEL_SONGS; ++number) {
        SongName name = level_song_name(number);
        // The other numbering starts at 0, unpadded: level 1 tries game0.hmp, level 11 game10.hmp.
        if (!PHYSFSX_exists(name))
            name = SongName::format("game%d.hmp", number - 1);
        if (!PHYSFSX_exists(name))
            break;
        songs.push_back(name);
    }
    return songs;
}

} // namespace

std::vector<SongName> read_song_list()
{
    File file = PHYSFSX_openReadBuffered(ADDON_LIST);
    if (!file)
        file = PHYSFSX_openReadBuffered(MAIN_LIST);
    if (!file)
        return built_in_list();
    std::vector<SongName> songs = read_list_file(file);
    complete_short_list(songs);
    return songs;
}
