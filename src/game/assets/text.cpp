/*
 * Fills the game's text table from a plain or a scrambled file. Loading reads the file, splits it
 * into lines, unscrambles them if needed and resolves their escapes; the strings are then kept in
 * loaded_texts, and Text_string points at their characters. Entries that the file does not reach
 * keep their built-in defaults. A pointer taken from the table therefore holds only until the next
 * load_text or free_text.
 */
#include "game/assets/text.h"

#include "engine/util/args.h"
#include "engine/util/error.h"
#include "engine/util/files.h"

#include <bit>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, N_TEXT_STRINGS> default_texts()
{
    std::array<const char*, N_TEXT_STRINGS> texts{};
    // Without this, the entries not named below would be null pointers.
    texts.fill("");
    // Every default sits at 514 or above, matching N_REQUIRED_TEXT_STRINGS; lower entries stay
    // empty until a file is loaded.
    texts[TXT_DONE] = "done";
    texts[TXT_CHEATER] = "CHEATER!";
    texts[TXT_SECONDARY_HUD_NAME + 0] = "Concussion";
    texts[TXT_SECONDARY_HUD_NAME + 1] = "Homing";
    texts[TXT_SECONDARY_HUD_NAME + 2] = "ProxBomb";
    texts[TXT_SECONDARY_HUD_NAME + 3] = "Smart";
    texts[TXT_SECONDARY_HUD_NAME + 4] = "Mega";
    texts[TXT_DEMO_MISSION_MISSING] =
        "Mission '%s' not found.\nYou must have this mission\nfile in order to playback\nthis demo.";
    texts[TXT_FORCE_LEVEL_START] = "Force level start";
    texts[TXT_END_NETGAME_QUESTION] = "Quitting now means ending the\nentire netgame\n\nAre you sure?";
    texts[TXT_NETGAME_MISSION_MISSING] =
        "The mission for that netgame\nis not installed on your\nsystem.  Cannot join.";
    texts[TXT_SELECT_MULTIPLAYER_MISSION] = "Start Multiplayer Game\n\nSelect mission";
    texts[TXT_MISSION_LOAD_FAILED] = "Error loading mission file";
    texts[TXT_DEFAULT_MACRO + 0] = "You will pay dearly for that!";
    texts[TXT_DEFAULT_MACRO + 1] = "Revenge is mine!!";
    texts[TXT_DEFAULT_MACRO + 2] = "Man I'm good!";
    texts[TXT_DEFAULT_MACRO + 3] = "Its almost too easy!";
    texts[TXT_SECRET_EXIT_FOUND] = "Alternate exit found!\n\nProceeding to Secret Level!";
    texts[TXT_SHOW_ALL_ON_AUTOMAP] = "Show all players on automap";
    texts[TXT_A_ROBOT] = "Killed by a robot";
    texts[TXT_CONSISTENCY_ERROR] =
        "A consistency error has been\ndetected in your network connection.\nCheck you hardware and re-join";
    texts[TXT_DEMO_WRITE_FAILED] = "An error occured while writing\ndemo.  Demo is likely corrupted.\n"
                                   "Enter demo name now or\npress ESC to delete demo.";
    texts[TXT_REACTOR_INVULNERABLE_FOR] = "The main reactor is invulnerable for";
    texts[TXT_REACTOR_LIFE] = "Reactor life";
    texts[TXT_MINUTES] = "min";
    texts[TXT_READING_SETTINGS] = "Getting settings from KELDRAN.CFG...";
    texts[TXT_MESSAGE_PROMPT] = "Message";
    texts[TXT_MACRO_PROMPT] = "Macro";
    return texts;
}

// What Text_string points into.
std::vector<std::string> loaded_texts;

// Rotate left, apply the key, rotate left again: 0xE5 becomes 0xCB, then 0xA0, then 0x41, the
// letter A. The casts keep the rotations to eight unsigned bits. It is not its own inverse, so
// scrambling needs the steps backwards with right rotations.
char unscrambled(char c)
{
    const auto once = static_cast<std::uint8_t>(std::rotl(static_cast<std::uint8_t>(c), 1) ^ TEXT_SCRAMBLING_KEY);
    return static_cast<char>(std::rotl(once, 1));
}

struct TextFile {
    std::string name;
    std::string contents;
    bool scrambled = false;
};

TextFile read_text_file()
{
    TextFile file{GameArg.text.value_or("keldran.tex"), {}};
    std::optional<Bytes> bytes = read_whole_file(file.name);
    if (!bytes) {
        // Also tried when the file named by "-text" cannot be read. The name is replaced so that
        // later errors cite the file in use.
        file.name = "keldran.txb";
        file.scrambled = true;
        bytes = read_whole_file(file.name);
    }
    if (!bytes)
        Error("Cannot open file KELDRAN.TEX or KELDRAN.TXB");
    file.contents = text_of(*bytes);
    // In a scrambled file a byte of 13 is data: it unscrambles to 0xE2.
    if (!file.scrambled)
        std::erase(file.contents, '\r');
    return file;
}

std::string without_escapes(std::string_view line, int line_number, const std::string& filename)
{
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        // Steps onto the character after the backslash, so the loop resumes behind the pair. A
        // backslash that ends the line gives a space, which is refused below.
        const char key = ++i < line.size() ? line[i] : ' ';
        if (key != 'n' && key != 't' && key != '\\')
            Error("Unsupported key sequence <\\%c> on line %d of file <%s>", key, line_number, filename.c_str());
        text += key == 'n' ? '\n' : key == 't' ? '\t' : key;
    }
    return text;
}

// What follows the last line feed is not an entry.
std::vector<std::string> split_entries(const TextFile& file)
{
    std::vector<std::string> entries;
    std::string_view rest = file.contents;
    while (entries.size() < N_TEXT_STRINGS && rest.find('\n') != std::string_view::npos) {
        std::string line(splitword(rest, '\n'));
        // After the split, because line feeds are not scrambled, but before the escapes, because
        // backslashes are.
        if (file.scrambled)
            decode_text_line(line);
        entries.push_back(without_escapes(line.c_str(), static_cast<int>(entries.size()) + 1, file.name));
    }
    return entries;
}

} // namespace

constinit std::array<const char*, N_TEXT_STRINGS> Text_string = default_texts();

void load_text()
{
    std::vector<std::string> entries = split_entries(read_text_file());
    // Has to precede the edits below, which index entries 116 and 330 directly.
    if (entries.size() < N_REQUIRED_TEXT_STRINGS)
        Error("Not enough strings in text file - expecting %d (or at least %d), found %zu", N_TEXT_STRINGS,
              N_REQUIRED_TEXT_STRINGS, entries.size() + 1);

    // The long name would not fit the cockpit's weapon box.
    if (d_stricmp(entries[TXT_SPREADFIRE_SHORT_NAME], "SPREADFIRE") == 0)
        entries[TXT_SPREADFIRE_SHORT_NAME] = "SPREAD";
    entries[TXT_SELECT_DEMO] += "\n<Ctrl-C> converts format\nIntel <-> PowerPC";

    // Puts back the defaults first. After a file of 520 entries, 520 to 620 then hold defaults and
    // not pointers into an earlier load.
    free_text();
    loaded_texts = std::move(entries);
    // Pointers are taken only once the strings are in their final place; resizing loaded_texts
    // later could leave them dangling.
    for (std::size_t i = 0; i < loaded_texts.size(); ++i)
        Text_string[i] = loaded_texts[i].c_str();
}

void free_text()
{
    // The table lets go of the strings before they are destroyed.
    Text_string = default_texts();
    loaded_texts.clear();
}

void decode_text_line(std::span<char> line)
{
    for (char& c : line) {
        // Tested before unscrambling, which would turn a zero into 0xD6.
        if (c == '\0')
            return;
        c = unscrambled(c);
    }
}

void decode_text(std::span<char> text)
{
    for (char& c : text) {
        // A line feed would otherwise become 0xFE. Zeros do not end the work here, unlike in
        // decode_text_line.
        if (c != '\n')
            c = unscrambled(c);
    }
}
