#include "engine/audio/music/music_check.h"

#include "engine/audio/music/music_files.h"
#include "engine/os/home_directory.h"
#include "engine/util/files.h"
#include "engine/util/log.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

namespace {

// libsndfile's own numbers for two of its refusals, which its header leaves unnamed.
constexpr int SNDFILE_NO_REGULAR_FILE = 7;
constexpr int SNDFILE_FLAC_DECODER_FAILED = 161;

struct MusicKind {
    std::string_view extension;
    std::int64_t smallest; // bytes in the shortest file of the kind
    std::string_view signature;
    std::string_view wrong_signature;
};

// HMP: a header of 0x308 bytes and the 12-byte header of a track. MIDI: the 14-byte header chunk and the 8-byte head
// of a track chunk; SDL_mixer hands a ".mid" of another kind to the synthesizer, which refuses it on every buffer.
// Ogg: a 27-byte page header, one segment length and the 30-byte identification packet. FLAC: its 4-byte mark and
// the stream information block of 4 + 34 bytes. MP3: the smallest frame of MPEG audio.
constexpr std::array<MusicKind, 5> KINDS{{
    {".hmp", 0x308 + 12, "HMIMIDIP", "not a song of the game's own kind"},
    {".mid", 14 + 8, "MThd", "not a MIDI file, whatever its name says"},
    {".ogg", 27 + 1 + 30, "", ""},
    {".flac", 4 + 4 + 34, "", ""},
    {".mp3", 48, "", ""},
}};

const MusicKind* kind_of(std::string_view name)
{
    const auto kind =
        std::ranges::find_if(KINDS, [name](const MusicKind& k) { return has_extension(name, k.extension); });
    return kind == KINDS.end() ? nullptr : &*kind;
}

// What lies under one of the places that the name may stand for.
struct Found {
    std::string_view unusable; // why nothing can be read there, whatever the kind
    std::int64_t size = 0;
    std::string head; // the first bytes, as many as a signature has
};

constexpr std::string_view NOT_REGULAR = "not a regular file";

Found unusable(std::string_view why)
{
    Found found;
    found.unusable = why;
    return found;
}

std::optional<Found> look_at_real_file(const std::filesystem::path& path, std::size_t head_size)
{
    if (const std::optional<std::string_view> problem = real_file_problem(path))
        return *problem == NOT_FOUND ? std::nullopt : std::optional(unusable(*problem));
    std::error_code error;
    Found found{.unusable = {},
                .size = static_cast<std::int64_t>(std::filesystem::file_size(path, error)),
                .head = std::string(head_size, '\0')};
    if (head_size == 0)
        return found; // the decoder reads the rest, on a thread of its own: a slow disk would hold up the game
    std::ifstream file(path, std::ios::binary);
    file.read(found.head.data(), static_cast<std::streamsize>(head_size));
    found.head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return found;
}

std::optional<Found> look_in_file_tree(std::string_view name, std::size_t head_size)
{
    std::string corrected(name);
    if (PHYSFSEXT_locateCorrectCase(corrected) != CASE_FOUND)
        return std::nullopt;
    PHYSFS_Stat status{};
    if (PHYSFS_stat(corrected.c_str(), &status) == 0)
        return std::nullopt;
    if (status.filetype != PHYSFS_FILETYPE_REGULAR)
        return unusable(NOT_REGULAR);
    Found found{.unusable = {}, .size = status.filesize, .head = std::string(head_size, '\0')};
    if (head_size == 0)
        return found;
    const File file = open_read_unbuffered(corrected);
    const PHYSFS_sint64 read = file ? PHYSFS_readBytes(file.get(), found.head.data(), head_size) : 0;
    found.head.resize(static_cast<std::size_t>(std::max<PHYSFS_sint64>(read, 0)));
    return found;
}

std::vector<Found> look_everywhere(std::string_view name, std::size_t head_size)
{
    std::vector<Found> found;
    for (const MusicPlace& place : music_places(name)) {
        std::optional<Found> there =
            place.in_file_tree ? look_in_file_tree(place.name, head_size) : look_at_real_file(place.name, head_size);
        if (there)
            found.push_back(std::move(*there));
    }
    return found;
}

std::optional<std::string> problem_of(const Found& found, const MusicKind& kind)
{
    if (!found.unusable.empty())
        return std::string(found.unusable);
    if (found.size == 0)
        return "the file is empty";
    if (found.size < kind.smallest)
        return "too short to hold music";
    if (!found.head.starts_with(kind.signature))
        return std::string(kind.wrong_signature);
    return std::nullopt;
}

} // namespace

std::optional<std::string> music_file_problem(std::string_view name)
{
    if (has_extension(name, ".m3u"))
        return "a playlist, not a music file";
    const MusicKind* kind = kind_of(name);
    if (!kind)
        return "not a format the game plays (music files end in .hmp, .mid, .ogg, .flac or .mp3)";

    // The player takes the first place that holds a file it can use, so the first problem counts only when no place
    // is free of one.
    std::optional<std::string> first_problem;
    for (const Found& found : look_everywhere(name, kind->signature.size())) {
        std::optional<std::string> problem = problem_of(found, *kind);
        if (!problem)
            return std::nullopt;
        if (!first_problem)
            first_problem = std::move(problem);
    }
    return first_problem;
}

std::string refusal_in_words(int code, std::string_view library_words)
{
    switch (code) {
    case SNDFILE_NO_REGULAR_FILE:
        return "too short, or not the kind of music its name says";
    case SNDFILE_FLAC_DECODER_FAILED:
        return "damaged, or cut short";
    default:
        return std::string(library_words);
    }
}

void report_unplayable_music(std::string_view name, std::string_view reason)
{
    con_printf(CON_CRITICAL, "Music %s could not be loaded: %s\n", std::string(name).c_str(),
               std::string(reason).c_str());
}

std::optional<std::string_view> real_file_problem(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error == std::errc::too_many_symbolic_link_levels)
        return "a link that leads round in a loop";
    if (error == std::errc::permission_denied)
        return "cannot be read";
    if (error || !std::filesystem::exists(status))
        return NOT_FOUND;
    if (!std::filesystem::is_regular_file(status))
        return NOT_REGULAR;
    return std::nullopt;
}

std::vector<MusicPlace> music_places(std::string_view name)
{
    std::vector<MusicPlace> places;
    if (!is_hmp_file(name)) {
        places.push_back({std::string(name)});
        if (std::optional<std::string> home = music_path_in_home(name))
            places.push_back({std::move(*home)});
        if (std::optional<std::string> real = PHYSFSX_getRealPath(name))
            places.push_back({std::move(*real)});
    }
    places.push_back({std::string(name), true});
    return places;
}

std::optional<std::string> music_path_in_home(std::string_view name)
{
    if (!name.starts_with('~'))
        return std::nullopt;
    name.remove_prefix(1);
    if (name.starts_with(PHYSFS_getDirSeparator()))
        name.remove_prefix(1);
    return os::home_directory().append(name);
}
