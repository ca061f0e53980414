#include "engine/audio/music/jukebox.h"

#include "engine/audio/hooks.h"
#include "engine/audio/music/music_check.h"
#include "engine/audio/music/music_reads.h"
#include "engine/fixmath/random.h"
#include "engine/util/bounds.h"
#include "engine/util/files.h"
#include "engine/util/game_config.h"
#include "engine/util/log.h"
#include "engine/util/search_path.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int NO_TRACK = -1;
constexpr int NO_LEVEL = -1;
constexpr std::size_t PLAYLIST_BLOCK = std::size_t{1} << 20;

enum class Source { playlist, file_tree, outside };

// The list of tracks, read on a thread of its own, since a playlist may hold a hundred thousand entries and any
// source may lie on a slow disk. The thread keeps the record alive until it is done, and only then does the main
// thread look inside.
struct ListRead {
    std::filesystem::path location; // of a playlist
    string_array entries;
    // Of a playlist: for each entry, the name to play it by, or nothing for one that names nothing that is there.
    std::vector<std::optional<std::string>> paths;
    int missing = 0;
    std::optional<std::string_view> problem;
    std::atomic<bool> done = false;
};

string_array JukeboxSongs;
std::vector<std::optional<std::string>> playlist_paths; // of a playlist, as ListRead::paths
std::shared_ptr<ListRead> list_read;                    // until it is taken
bool loaded = false;                                    // the list is that of `loaded_path`, read or on its way
MusicPath loaded_path;
// The tracks that could not be started, or ended as soon as they began, since the game last asked for music.
std::vector<bool> failed_tracks;
Source source = Source::playlist;
int last_level_index = NO_LEVEL;
std::string waiting_announcement; // of a track whose file is being read

int& current_track = GameCfg.CMLevelMusicTrack[0];
int& stored_track_count = GameCfg.CMLevelMusicTrack[1];

int track_count()
{
    return static_cast<int>(JukeboxSongs.size());
}

// Puts the jukebox's directory or archive at the front of the search path while it lives, unless it is on it already.
class OutsideSource {
public:
    OutsideSource() : OutsideSource(std::string(GameCfg.CMLevelMusicPath.view())) {}

    explicit OutsideSource(std::string path) : path_(std::move(path))
    {
        // The setting ends in a separator, under which the system would not find an archive.
        is_archive_ = is_real_file(path_.substr(0, path_.size() - 1));
        if (is_archive_)
            path_.pop_back();
        mounted_ = PHYSFSX_isNewPath(path_) && PHYSFS_mount(path_.c_str(), nullptr, 0) != 0;
    }

    ~OutsideSource() { leave(); }

    // False while a file of it is still open, on a thread that reads a song.
    bool leave()
    {
        if (mounted_ && PHYSFS_unmount(path_.c_str()) != 0)
            mounted_ = false;
        return !mounted_;
    }

    OutsideSource(const OutsideSource&) = delete;
    OutsideSource& operator=(const OutsideSource&) = delete;

    bool is_archive() const { return is_archive_; }
    string_array list() const { return PHYSFSX_findabsoluteFiles("", path_, jukebox_exts); }

private:
    std::string path_;
    bool is_archive_ = false;
    bool mounted_ = false;
};

string_array parse_m3u(std::string_view rest)
{
    // Editors on some systems begin a text in UTF-8 with a byte-order mark.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    constexpr std::string_view LINE_ENDS("\r\n\0", 3);
    string_array entries;
    if (rest.starts_with(BYTE_ORDER_MARK))
        rest.remove_prefix(BYTE_ORDER_MARK.size());
    while (!rest.empty()) {
        const std::string_view line = rest.substr(0, rest.find_first_of(LINE_ENDS));
        if (!line.empty() && !line.starts_with('#'))
            entries.emplace_back(line);
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    }
    return entries;
}

bool names_something(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// Whether anything of that name is in one of the places where the players look, of whatever kind.
bool is_anywhere(std::string_view name)
{
    return std::ranges::any_of(music_places(name), [](const MusicPlace& place) {
        return place.in_file_tree ? PHYSFSX_exists(place.name) : names_something(place.name);
    });
}

// Music players write the names of the songs beside a playlist relative to it, so a relative entry is looked for
// there first, and then as it stands.
std::optional<std::string> existing_entry_path(const std::filesystem::path& folder, const std::string& entry)
{
    if (const std::filesystem::path beside = folder / entry; is_real_file(beside))
        return beside.string();
    for (const MusicPlace& place : music_places(entry))
        if (place.in_file_tree ? PHYSFSX_exists(place.name) : is_real_file(place.name))
            return entry;
    return std::nullopt;
}

// On the playlist's thread, since each look may list a folder to correct the letter case and the playlist may hold
// a hundred thousand entries: the name to play the entry by, or nothing when it names nothing that is there.
// Playlists written on other systems may separate folders with backslashes, which are taken as such only when the
// name as it stands names nothing. An ".hmp" song can only be read through the file tree.
std::optional<std::string> playlist_entry_path(const std::filesystem::path& folder, const std::string& entry)
{
    if (std::filesystem::path(entry).is_absolute() || entry.starts_with('~') || is_hmp_file(entry))
        return is_anywhere(entry) ? std::optional(entry) : std::nullopt;
    if (std::optional<std::string> path = existing_entry_path(folder, entry))
        return path;
    std::string with_slashes = entry;
    std::ranges::replace(with_slashes, '\\', '/');
    if (with_slashes != entry)
        if (std::optional<std::string> path = existing_entry_path(folder, with_slashes))
            return path;
    // Something that is no regular file, such as a folder or a FIFO, is what the player is told of.
    if (const std::filesystem::path beside = folder / entry; names_something(beside))
        return beside.string();
    return is_anywhere(entry) ? std::optional(entry) : std::nullopt;
}

void find_entries(ListRead& read)
{
    const std::filesystem::path folder = read.location.parent_path();
    read.paths.reserve(read.entries.size());
    for (const std::string& entry : read.entries) {
        read.paths.push_back(playlist_entry_path(folder, entry));
        read.missing += read.paths.back() ? 0 : 1;
    }
}

// On the playlist's thread.
void read_m3u(ListRead& read)
{
    read.problem = real_file_problem(read.location);
    if (read.problem)
        return;
    // Read a large block at a time: a slow disk is asked seldom.
    std::vector<char> block(PLAYLIST_BLOCK);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(block.data(), static_cast<std::streamsize>(block.size()));
    file.open(read.location, std::ios::binary);
    std::ostringstream text;
    if (!file || !(text << file.rdbuf())) {
        read.problem = "cannot be read";
        return;
    }
    read.entries = parse_m3u(text.view());
    find_entries(read);
}

template <typename Work>
void start_reading_list(std::shared_ptr<ListRead> read, Work work)
{
    list_read = read;
    read_off_the_game_thread(read, work);
}

void start_reading_m3u(std::string_view name)
{
    const std::optional<std::string> in_tree = PHYSFSX_exists(name, false) ? PHYSFSX_getRealPath(name) : std::nullopt;
    auto read = std::make_shared<ListRead>();
    read->location = in_tree.value_or(std::string(name));
    start_reading_list(std::move(read), read_m3u);
}

void start_listing_tree_directory(const MusicPath& path)
{
    start_reading_list(std::make_shared<ListRead>(), [path = std::string(path.view())](ListRead& read) {
        read.entries = PHYSFSX_findFiles(path, jukebox_exts);
    });
}

void start_listing_outside_source(const MusicPath& path)
{
    start_reading_list(std::make_shared<ListRead>(), [path = std::string(path.view())](ListRead& read) {
        read.entries = OutsideSource(path).list();
    });
}

// False when the setting has no room for one.
bool end_with_separator(MusicPath& path)
{
    const std::string_view separator = PHYSFS_getDirSeparator();
    if (path.view().ends_with(separator))
        return true;
    if (path.size() + separator.size() > MusicPath::capacity())
        return false;
    path.append(separator);
    return true;
}

bool is_tree_directory(const MusicPath& path)
{
    PHYSFS_Stat status{};
    return PHYSFS_stat(path.c_str(), &status) != 0 && status.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

void store_track_count()
{
    if (JukeboxSongs.empty()) {
        current_track = stored_track_count = NO_TRACK;
        con_printf(CON_DEBUG, "Jukebox music could not be found!\n");
        return;
    }
    con_printf(CON_DEBUG, "Jukebox: %d music file(s) found in %s\n", track_count(), GameCfg.CMLevelMusicPath.c_str());
    // Another list begins at its first track, whatever level the last one was at.
    if (stored_track_count != track_count()) {
        stored_track_count = track_count();
        current_track = 0;
        last_level_index = NO_LEVEL;
    }
}

void step_track(int offset)
{
    current_track = ((current_track + offset) % track_count() + track_count()) % track_count();
}

// An archive stays in the file tree while a song of it is read off the game's thread.
std::unique_ptr<OutsideSource> source_being_read;

// False for an entry of a playlist that names nothing there, which has been said once for the whole list.
bool play_entry(int track, bool repeat, MusicHook hook)
{
    const std::string& entry = JukeboxSongs[track];
    if (source == Source::playlist)
        return playlist_paths[track] && songs_play_file(*playlist_paths[track], repeat, hook);
    if (source == Source::outside) {
        // These two can only be read through the file tree. They are read whole, so the source need not stay in it
        // once they have been.
        auto outside = std::make_unique<OutsideSource>();
        if (outside->is_archive() || is_hmp_file(entry)) {
            const bool played = songs_play_file(entry, repeat, hook);
            if (songs_on_their_way() && !source_being_read)
                source_being_read = std::move(outside);
            return played;
        }
    }
    return songs_play_file(GameCfg.CMLevelMusicPath.c_str() + entry, repeat, hook);
}

// Once for the list, however often it is played round: a line for each entry at each pass would bury the log.
void report_missing_entries(int missing)
{
    const auto first = std::ranges::find_if(playlist_paths, [](const auto& path) { return !path; });
    con_printf(CON_CRITICAL, "Playlist %s: %d of its %d entries are not there, the first of them %s\n",
               GameCfg.CMLevelMusicPath.c_str(), missing, track_count(),
               JukeboxSongs[static_cast<std::size_t>(first - playlist_paths.begin())].c_str());
}

void announce(std::string_view entry)
{
    constexpr std::size_t LONGEST_SHOWN = 40;
    std::string message = "Now playing: ";
    if (entry.size() >= LONGEST_SHOWN) {
        message += "...";
        entry.remove_prefix(entry.size() - LONGEST_SHOWN);
    }
    audio_hooks.hud_message(message.append(entry));
}

} // namespace

void jukebox_load()
{
    // The list is read once for as long as the setting stays; only the tracks that failed are tried again.
    failed_tracks.clear();
    MusicPath& path = GameCfg.CMLevelMusicPath;
    if (loaded && path == loaded_path)
        return;
    jukebox_unload();
    if (has_extension(path, ".m3u")) {
        source = Source::playlist;
        start_reading_m3u(path);
    } else if (!end_with_separator(path)) {
        return;
    } else if (is_tree_directory(path)) {
        source = Source::file_tree;
        start_listing_tree_directory(path);
    } else {
        source = Source::outside;
        start_listing_outside_source(path);
    }
    loaded = true;
    loaded_path = path;
}

void jukebox_unload()
{
    source_being_read.reset();
    list_read.reset();
    waiting_announcement.clear();
    JukeboxSongs.clear();
    playlist_paths.clear();
    failed_tracks.clear();
    loaded = false;
}

bool jukebox_ready()
{
    if (!list_read)
        return true;
    if (!list_read->done.load(std::memory_order_acquire))
        return false;
    const std::shared_ptr<ListRead> read = std::exchange(list_read, nullptr);
    JukeboxSongs = std::move(read->entries);
    playlist_paths = std::move(read->paths);
    if (read->problem)
        con_printf(CON_CRITICAL, "Playlist %s could not be read: %s\n", GameCfg.CMLevelMusicPath.c_str(),
                   std::string(*read->problem).c_str());
    if (read->missing > 0)
        report_missing_entries(read->missing);
    store_track_count();
    return true;
}

bool jukebox_choose_track(int level_index, int offset)
{
    if (JukeboxSongs.empty())
        return false;
    const music_play_order order = GameCfg.CMLevelMusicPlayOrder;
    if (order == MUSIC_ORDER_RANDOM) {
        current_track = d_rand() % track_count();
    } else if (offset != 0) {
        step_track(offset);
    } else if (order == MUSIC_ORDER_CONTINUOUS) {
        if (last_level_index != NO_LEVEL && last_level_index != level_index)
            step_track(1);
        last_level_index = level_index;
    } else if (order == MUSIC_ORDER_LEVEL) {
        current_track = level_index % track_count();
    }
    return true;
}

bool jukebox_choose_next_track(bool ended_at_once)
{
    if (ended_at_once && is_index_of(current_track, failed_tracks))
        failed_tracks[current_track] = true;
    return current_track != NO_TRACK && jukebox_choose_track(last_level_index, 1);
}

bool jukebox_play(MusicHook hook)
{
    if (!is_index_of(current_track, JukeboxSongs))
        return false;
    failed_tracks.resize(JukeboxSongs.size());
    waiting_announcement.clear();
    const bool repeat = GameCfg.CMLevelMusicPlayOrder == MUSIC_ORDER_LEVEL;
    // A track that cannot be started gives way to the next, once round the list; its player has said why. One that
    // fails once its file has been read calls the hook as a track that ended at once, repeated or not.
    for (int tried = 0; tried < track_count(); ++tried, step_track(1)) {
        if (failed_tracks[current_track])
            continue;
        const std::string& entry = JukeboxSongs[current_track];
        if (play_entry(current_track, repeat, hook)) {
            if (songs_on_their_way())
                waiting_announcement = entry;
            else
                announce(entry);
            return true;
        }
        failed_tracks[current_track] = true;
    }
    con_printf(CON_CRITICAL, "Jukebox: none of the %d music file(s) in %s could be played\n", track_count(),
               GameCfg.CMLevelMusicPath.c_str());
    return false;
}

void jukebox_poll()
{
    if (songs_on_their_way())
        return;
    if (source_being_read && source_being_read->leave())
        source_being_read.reset();
    if (waiting_announcement.empty())
        return;
    const std::string entry = std::exchange(waiting_announcement, {});
    if (songs_file_playing())
        announce(entry);
}
