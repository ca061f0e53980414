/*
 * Finds the playable missions, loads one and locates its files. build_mission_list puts the
 * built-in mission, recognised by the size of the main archive, before the add-ons found under
 * "missions/"; load_mission turns one entry into Current_mission. An empty file name marks the
 * built-in mission throughout. An add-on may bring its own archive, whose path is kept in
 * mounted_archive until free_mission unmounts it.
 */
#include "game/assets/mission.h"

#include "engine/util/error.h"
#include "engine/util/files.h"
#include "engine/util/log.h"
#include "engine/util/search_path.h"

#include <algorithm>

std::optional<mission> Current_mission;

namespace {

constexpr std::string_view MISSION_DIRECTORY = "missions/";
constexpr std::string_view BLANKS = " \t\v\f";
constexpr std::size_t MAX_PATH_LENGTH = 257;
constexpr std::size_t TITLE_LINE_SIZE = 80;
constexpr std::size_t LINE_SIZE = 259;

// The operating system's path of the loaded add-on's archive.
std::optional<std::string> mounted_archive;

// The built-in mission

enum class Edition { shareware, mac_shareware, bundled, full, unknown };

// Only the exact size in bytes identifies an archive. A size not listed is logged when the list is
// built, and the mission is then titled and loaded like the full one.
Edition edition_of_size(std::int64_t hog_size)
{
    switch (hog_size) {
    case 2339773:
    case 2365676:
        return Edition::shareware;
    case 3370339:
        return Edition::mac_shareware;
    case 4492107:
    case 4494862:
        return Edition::bundled;
    case 6856183:
    case 6856701:
    case 7261423:
    case 7456179:
        return Edition::full;
    default:
        return Edition::unknown;
    }
}

void add_builtin_mission_to_list(std::vector<mle>& list)
{
    mle entry;
    entry.builtin_hogsize = PHYSFSX_fsize(MAIN_ARCHIVE_NAME);
    // Without the main archive the list has no built-in entry and starts with the add-ons.
    if (entry.builtin_hogsize == -1)
        return;
    const Edition edition = edition_of_size(entry.builtin_hogsize);
    if (edition == Edition::unknown)
        con_printf(CON_URGENT, "Unknown G1 hogsize %d\n", static_cast<int>(entry.builtin_hogsize));
    if (edition == Edition::shareware || edition == Edition::mac_shareware)
        entry.mission_name = "Keldran Demo";
    else
        entry.mission_name = edition == Edition::bundled ? "Vendrallion Korbet" : FULL_MISSION_TITLE;
    list.push_back(entry);
}

// Fills in both kinds of level from plain counts. With count 27, extension "rkl" and bases {10,
// 21, 24}, the levels run from level01.rkl to level27.rkl, the secret ones from levels1.rkl to
// levels3.rkl, and last_secret_level becomes -3, since secret levels count downwards from zero.
void number_levels(mission& m, int count, const char* extension, std::vector<int> secret_bases)
{
    m.last_level = count;
    for (int level = 1; level <= count; ++level)
        m.level_names.push_back(MissionFileName::format("level%02d.%s", level, extension));
    m.n_secret_levels = static_cast<int>(secret_bases.size());
    m.last_secret_level = -m.n_secret_levels;
    for (int level = 1; level <= m.n_secret_levels; ++level)
        m.secret_level_names.push_back(MissionFileName::format("levels%1d.rkl", level));
    m.secret_level_table = std::move(secret_bases);
}

void load_builtin_mission(mission& m)
{
    const Edition edition = edition_of_size(m.builtin_hogsize);
    m.briefing_text_filename = "briefing.txb";
    if (edition == Edition::shareware || edition == Edition::mac_shareware) {
        number_levels(m, edition == Edition::shareware ? 7 : 3, "skl", {});
        m.ending_text_filename = "ending.txb";
    } else if (edition == Edition::bundled) {
        number_levels(m, 15, "rkl", {10});
        // Only the last level has a name of its own, so level15.rkl is replaced by korbet15.rkl
        // after the numbering.
        m.level_names.back() = MissionFileName::format("korbet%02d.rkl", m.last_level);
        m.briefing_text_filename = "briefkor.txb";
        m.ending_text_filename = "endkor.txb";
    } else {
        number_levels(m, 27, "rkl", {10, 21, 24});
        m.ending_text_filename = "endreg.txb";
    }
}

// The lines of a mission file

// A last line counts even without a line end.
bool next_line(std::string& line, std::size_t size, const File& file)
{
    const bool found = PHYSFSX_fgets(line, size, file) || !line.empty();
    // Cuts the line at the first zero byte, if it has one; otherwise size() is the smaller value
    // and nothing is erased.
    line.erase(std::min(line.find('\0'), line.size()));
    return found;
}

// Compares only the start of the line and ignores case, so "NAME = x" matches the key "name", and
// so does any longer word that begins with it.
bool istok(std::string_view line, std::string_view key)
{
    return d_stricmp(line.substr(0, key.size()), key) == 0;
}

// What follows the "=" on a line that begins with the key.
std::optional<std::string_view> value_of(std::string_view line, std::string_view key)
{
    const std::size_t equals = line.find('=');
    if (!istok(line, key) || equals == std::string_view::npos)
        return std::nullopt;
    // Skips blanks after the "=". A line with nothing behind it gives an empty value, not nullopt.
    // The result points into the line, so it must be used or copied before the next line is read
    // into the same string.
    return line.substr(std::min(line.find_first_not_of(BLANKS, equals + 1), line.size()));
}

std::string_view first_word(std::string_view text)
{
    return text.substr(0, text.find_first_of(BLANKS));
}

bool fits_file_name(std::string_view name)
{
    return name.size() <= MissionFileName::capacity();
}

// The list of add-ons

std::optional<mle> read_mission_file(const std::string& directory, const std::string& name)
{
    mle entry;
    entry.filename = name.substr(0, name.find('.'));
    // The path is kept relative to "missions/" and without extension: castle.msn in
    // "missions/sub/" becomes "sub/castle". load_add_on builds the names of the ".msn" and the
    // ".hog" from it.
    entry.path = directory.substr(MISSION_DIRECTORY.size()) + entry.filename;
    const File file = PHYSFSX_openReadBuffered(directory + name);
    std::string line;
    // An empty file name is what marks the built-in mission.
    if (entry.filename.empty() || !file)
        return std::nullopt;

    std::optional<std::string_view> title =
        next_line(line, TITLE_LINE_SIZE, file) ? value_of(line, "name") : std::nullopt;
    if (!title) {
        con_printf(CON_NORMAL, "The mission %s%s is left out: its first line does not give its name (name = ...)\n",
                   directory.c_str(), name.c_str());
        return std::nullopt;
    }
    // Anything from a semicolon on is not part of the title, and trailing blanks go too: "Castle ;
    // v2" becomes "Castle". If only blanks are left, npos + 1 is 0 and the title is empty.
    title = title->substr(0, title->find(';'));
    entry.mission_name = title->substr(0, title->find_last_not_of(BLANKS) + 1);

    // This overwrites the text that title points into, so the name had to be stored first. Only
    // the second line is looked at for the type; without one there, the mission is not
    // anarchy-only.
    if (next_line(line, TITLE_LINE_SIZE, file))
        entry.anarchy_only_flag = istok(value_of(line, "type").value_or(""), "anarchy");
    return entry;
}

// A link does not count, so none can make the search endless.
bool is_directory(const std::string& path)
{
    // PHYSFS_stat returns nonzero on success, and about is only read then.
    PHYSFS_Stat about;
    return PHYSFS_stat(path.c_str(), &about) != 0 && about.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

bool is_mission_file(std::string_view name)
{
    return d_stricmp(file_extension(name), ".msn") == 0 || d_stricmp(file_extension(name), ".mn2") == 0;
}

// Walks the folders depth first and appends to one shared list.
void add_missions_to_list(std::vector<mle>& list, const std::string& directory, bool with_anarchy_only)
{
    for (const std::string& name : list_directory(directory)) {
        // The limit counts the built-in mission as well. Since the list is shared, a full list
        // ends the outer calls too as soon as they reach their next name.
        if (list.size() == MAX_MISSIONS)
            return;
        // Skips files and folders alike, which also limits how deep the search can go.
        if (directory.size() + name.size() > MAX_PATH_LENGTH)
            continue;
        if (is_directory(directory + name)) {
            add_missions_to_list(list, directory + name + '/', with_anarchy_only);
        } else if (is_mission_file(name)) {
            const std::optional<mle> entry = read_mission_file(directory, name);
            if (entry && (with_anarchy_only || !entry->anarchy_only_flag))
                list.push_back(*entry);
        }
    }
}

// Loading an add-on

// Where the mission's loose files are looked for after the file's own name: the folder of its ".msn", then "missions/".
string_array loose_file_folders(const mle& m)
{
    const std::string missions(MISSION_DIRECTORY);
    string_array folders;
    // For the path "sub/castle" this adds "missions/sub/". For "castle" there is no slash, npos +
    // 1 is 0, and the folder is "missions/" itself, which the next test keeps from being listed
    // twice.
    if (!m.filename.empty())
        folders.push_back(missions + m.path.substr(0, m.path.rfind('/') + 1));
    if (folders.empty() || folders.front() != missions)
        folders.push_back(missions);
    return folders;
}

std::optional<std::string> find_loose_file(const mle& m, std::string_view name)
{
    // The bare name comes first, so a file that the search path already offers wins over a loose
    // one in the mission folders.
    if (PHYSFSX_exists(name))
        return std::string(name);
    for (const std::string& folder : loose_file_folders(m))
        if (PHYSFSX_exists(folder + std::string(name)))
            return folder + std::string(name);
    return std::nullopt;
}

// The plain form if there is one, else the scrambled. A name too long to store counts as no such file.
std::optional<MissionFileName> find_text_file(const mle& m, std::string_view stem)
{
    for (const char* extension : {".tex", ".txb"}) {
        const std::string name = std::string(stem) + extension;
        // Only the bare name is returned, without the folder it was found in; mission_file finds
        // the folder again when the text is needed.
        if (fits_file_name(name) && find_loose_file(m, name))
            return MissionFileName(name);
    }
    return std::nullopt;
}

void set_default_texts(mission& m)
{
    // Both texts start out as the file named after the mission. If neither form exists, the
    // scrambled name is stored all the same, unless it is too long, in which case the texts stay
    // unset.
    const std::string scrambled = m.filename + ".txb";
    if (fits_file_name(scrambled))
        m.briefing_text_filename = m.ending_text_filename = find_text_file(m, m.filename).value_or(scrambled.c_str());
}

void choose_text_file(const mission& m, MissionFileName& choice, std::string_view value)
{
    const std::string_view name = first_word(value);
    // The extension given in the mission file is dropped, so "intro.txb" still picks intro.tex if
    // that exists. When nothing suitable is found, the earlier choice stands.
    if (!name.empty() && fits_file_name(name))
        choice = find_text_file(m, removeext(name)).value_or(choice);
}

void read_levels(mission& m, int announced, const File& file)
{
    const int count = std::clamp(announced, 0, MAX_LEVELS_PER_MISSION);
    m.level_names.clear();
    std::string line;
    // The names follow the num_levels line in the same file, one to a line, so reading them moves
    // the caller's position past them. The list ends early at the end of the file or at a name too
    // long to store.
    while (std::ssize(m.level_names) < count && next_line(line, LINE_SIZE, file) && fits_file_name(first_word(line)))
        m.level_names.emplace_back(first_word(line));
    // Counts the names really read, not those announced: five announced but three present gives 3.
    m.last_level = static_cast<int>(m.level_names.size());
}

void read_secret_levels(mission& m, int announced, const File& file)
{
    // Only the low eight bits of the announced number count, so 257 is taken as 1. Negative
    // numbers become 0 first.
    m.n_secret_levels = std::min<int>(static_cast<std::uint8_t>(std::max(announced, 0)), MAX_LEVELS_PER_MISSION);
    // All entries exist from the start, with empty names and base level 0, so stopping early
    // leaves the remaining ones in that state.
    m.secret_level_names.assign(m.n_secret_levels, {});
    m.secret_level_table.assign(m.n_secret_levels, 0);
    m.last_secret_level = 0;

    std::string line;
    for (int i = 0; i < m.n_secret_levels && next_line(line, LINE_SIZE, file); ++i) {
        std::string_view rest = line;
        // A line such as "levels1.rkl,10" gives the name levels1.rkl and the base level 10.
        const std::string_view name = first_word(splitword(rest, ','));
        const int base_level = parse_int(rest);
        // Base levels are checked against last_level, which read_levels sets, so num_levels has to
        // come before num_secrets in the mission file. The first bad line ends the list.
        if (!fits_file_name(name) || base_level < 1 || base_level > m.last_level)
            return;
        m.secret_level_names[i] = name;
        m.secret_level_table[i] = base_level;
        // Goes down by one for each accepted entry: two good lines give -2, whatever number was
        // announced.
        --m.last_secret_level;
    }
}

// False when the mission has an archive that cannot be used, which the log names. It is checked as the main archive
// is: one whose entries run past its end would have PhysFS read beyond it.
bool mount_mission_archive(const std::string& name)
{
    std::string path;
    switch (mount_checked_archive(name, path, false)) {
    case ArchiveMount::mounted:
        // The path is kept because the archive's own contents could change where its name leads.
        mounted_archive = path;
        return true;
    case ArchiveMount::missing:
        // An archive is optional: without one the mission can still use loose files, and
        // mounted_archive stays empty.
        return true;
    case ArchiveMount::unreadable:
        con_printf(CON_URGENT, "The archive %s cannot be read.\n", path.c_str());
        return false;
    case ArchiveMount::damaged:
        con_printf(CON_URGENT, "The archive %s is damaged: its files run past its end.\n", path.c_str());
        return false;
    }
    return false;
}

bool load_add_on(mission& m)
{
    const std::string stem = std::string(MISSION_DIRECTORY) + m.path;
    // Odd, and kept: a mission listed from a ".mn2" file is still loaded from its ".msn".
    const File file = PHYSFSX_openReadBuffered(stem + ".msn");
    // The archive is only tried once the mission file is open. It must be mounted before the text
    // files are chosen below, because that choice depends on which files can be found.
    if (!file || !mount_mission_archive(stem + ".hog"))
        return false;
    set_default_texts(m);

    // Each pass handles one "key = value" line and ignores those with other keys. The two level
    // readers take further lines from the same file, so the loop goes on after their lists.
    for (std::string line; next_line(line, LINE_SIZE, file);) {
        if (const auto briefing = value_of(line, "briefing"))
            choose_text_file(m, m.briefing_text_filename, *briefing);
        else if (const auto ending = value_of(line, "ending"))
            choose_text_file(m, m.ending_text_filename, *ending);
        else if (const auto levels = value_of(line, "num_levels"))
            read_levels(m, parse_int(*levels), file);
        else if (const auto secrets = value_of(line, "num_secrets"))
            read_secret_levels(m, parse_int(*secrets), file);
    }
    // A mission without a single level counts as failed, and load_mission then unmounts its
    // archive.
    return m.last_level > 0;
}

} // namespace

// True for the one shareware edition only; the Mac shareware has an edition of its own and gives
// false.
bool main_archive_is_shareware()
{
    return edition_of_size(PHYSFSX_fsize(MAIN_ARCHIVE_NAME)) == Edition::shareware;
}

std::vector<mle> build_mission_list(bool with_anarchy_only)
{
    std::vector<mle> list;
    add_builtin_mission_to_list(list);
    const std::ptrdiff_t first_add_on = std::ssize(list);
    add_missions_to_list(list, std::string(MISSION_DIRECTORY), with_anarchy_only);
    // Sorts only the add-ons, so the built-in mission stays on top. Titles are compared without
    // case, and equal ones keep the order in which they were found.
    std::stable_sort(list.begin() + first_add_on, list.end(),
                     [](const mle& a, const mle& b) { return d_stricmp(a.mission_name, b.mission_name) < 0; });
    return list;
}

bool load_mission(const mle& entry)
{
    mission loaded;
    // Copied before free_mission, because the entry may be part of the Current_mission that it
    // destroys.
    static_cast<mle&>(loaded) = entry;
    free_mission();
    if (!PHYSFSX_addRelToSearchPath(MAIN_ARCHIVE_NAME, true))
        Error("keldran.hog not available!\n");

    if (loaded.filename.empty()) {
        load_builtin_mission(loaded);
    } else if (!load_add_on(loaded)) {
        // Unmounts the archive that load_add_on may have mounted. The previous mission is already
        // gone, so after a failure none is loaded.
        free_mission();
        return false;
    }
    Current_mission = std::move(loaded);
    return true;
}

bool load_mission_by_name(std::string_view filename)
{
    // The caller's text may belong to the mission that is about to go.
    const std::string wanted(filename);
    bool loaded = false;
    // Odd, and kept: of several missions with this name, the last one wins.
    for (const mle& entry : build_mission_list(true)) {
        // Every match is loaded in turn, each freeing the one before, so the result is that of the
        // last match. Anarchy-only missions are included.
        if (d_stricmp(entry.filename, wanted) == 0)
            loaded = load_mission(entry);
    }
    return loaded;
}

void free_mission()
{
    // The path is needed to unmount the archive, so it is cleared only afterwards. With nothing
    // loaded, the function does nothing.
    if (mounted_archive)
        PHYSFS_unmount(mounted_archive->c_str());
    mounted_archive.reset();
    Current_mission.reset();
}

std::string mission_file(std::string_view name)
{
    // With no mission loaded, an empty entry stands in, which limits the search to the name itself
    // and "missions/". A file found nowhere gives back the name unchanged, so the result is never
    // empty for a name that is not.
    const mle built_in;
    return find_loose_file(Current_mission ? *Current_mission : built_in, name).value_or(std::string(name));
}

std::string mission_in_words()
{
    if (!Current_mission)
        return {};
    // An add-on reads like "the mission Castle (missions/sub/castle.msn)"; the built-in mission
    // has no file to show and gets its title alone.
    std::string words = "the mission " + std::string(Current_mission->mission_name.view());
    if (!Current_mission->filename.empty())
        words += " (" + std::string(MISSION_DIRECTORY) + Current_mission->path + ".msn)";
    return words;
}
