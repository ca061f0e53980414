/*
 * Reads and writes a pilot's options as a text file of titled sections. option_sections builds the
 * sections, and their fields carry both the code that formats a setting and the code that parses
 * it, so the reader and the writer share them. Reading goes line by line: read_sections finds the
 * section by its title, and read_section hands a line's value to the field with its key. A missing
 * line leaves its setting as it was. Corrections that depend on the version or on two toggles
 * together follow once everything has been read.
 */
#include "game/persist/options_file.h"

#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "game/controls/bindings.h"
#include "game/persist/pilot_files.h"
#include "game/persist/statistics_file.h"
#include "game/persist/text_fields.h"
#include "game/state/player_config.h"
#include "game/world/weapons/weapon_order.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr int NUM_HUD_MODES = 4;
constexpr int NUM_WEAPON_KEYS = NUM_KRX_CONTROLS / ROWS_PER_WEAPON;

using Version = std::array<int, 3>;

// That version stored rubbish in these bindings, which it did not have yet.
constexpr Version VERSION_WITH_FEWER_BINDINGS = {0, 56, 0};
constexpr std::array<int, 4> LATER_JOYSTICK_BINDINGS = {44, 45, 46, 47};
constexpr std::array<int, 2> LATER_MOUSE_BINDINGS = {27, 28};

constexpr std::string_view WEAPON_KEYS_SECTION = "weapon keys v2";

// The name must be in lower case, because titles are lowered before they are searched for it.
struct Section {
    std::string_view name;
    TextFields fields;
};

// Lists of numbers

enum class Notation { hexadecimal, any }; // "0x" and digits; or as C writes a number

// Stops at the first item that is missing or malformed, and leaves the rest as they are.
template <typename Number, std::size_t Extent>
void parse_list(std::string_view text, char separator, Notation notation, std::span<Number, Extent> numbers)
{
    // splitword takes the item off the front of the text, so each turn sees the next one. From
    // 0x1,zz,0x3 only the first number is set.
    for (Number& number : numbers) {
        const std::string item(splitword(text, separator));
        if (notation == Notation::hexadecimal && !item.starts_with("0x"))
            return;
        char* end = nullptr;
        // Base 0 accepts decimal, 0x and, after a leading 0, octal, so 010 is read as 8.
        const long long value = std::strtoll(item.c_str(), &end, 0);
        if (end == item.c_str())
            return;
        number = static_cast<Number>(value);
        // A number with a tail still counts, but ends the list: 5x,6 stores 5 and leaves the
        // second number alone.
        if (*end != '\0')
            return;
    }
}

std::string format_list(const auto& numbers, Notation notation)
{
    std::string text;
    for (const int number : numbers)
        text += (text.empty() ? "" : ",") + string_printf(notation == Notation::hexadecimal ? "0x%x" : "%i", number);
    return text;
}

// Bytes that the line lacks become 0, or `last_default` in the last place.
TextField bytes_field(std::string key, std::span<std::uint8_t> bytes, std::uint8_t last_default = 0)
{
    return {std::move(key), [bytes] { return format_list(bytes, Notation::hexadecimal); },
            [bytes, last_default](std::string_view value) {
                // The defaults go in before parsing, which stops early on a short line: 0x1,0x2
                // for four bytes gives 1, 2, 0 and last_default. The span must not be empty, as
                // back() needs an element.
                std::ranges::fill(bytes, 0);
                bytes.back() = last_default;
                parse_list(value, ',', Notation::hexadecimal, bytes);
            }};
}

// The fields

TextField with_check(TextField field, std::function<void()> check)
{
    // The new parse holds a copy of the old one, made before the assignment, and so calls that
    // rather than itself.
    field.parse = [parse = field.parse, check = std::move(check)](std::string_view value) {
        parse(value);
        check();
    };
    return field;
}

// For a number that will be an index.
template <typename Number>
TextField choice_field(std::string key, Number& number, int choices, Number fallback)
{
    // The check runs only when the line is present; a setting that the file lacks is not tested.
    return with_check(number_field(std::move(key), number), [&number, choices, fallback] {
        if (!in_range(number, choices))
            number = fallback;
    });
}

void add_numbered(TextFields& fields, const std::string& key, std::span<int> numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        fields.push_back(number_field(key + std::to_string(i), numbers[i]));
}

TextFields weapon_order_fields()
{
    // A primary line that lacks its last entry gets ORDER_QUAD_LASERS there instead of 0.
    return {with_check(bytes_field("primary", PlayerCfg.PrimaryOrder, ORDER_QUAD_LASERS), repair_weapon_ordering),
            with_check(bytes_field("secondary", PlayerCfg.SecondaryOrder), repair_weapon_ordering)};
}

TextFields keyboard_fields()
{
    TextFields fields;
    // The same key recurs in the joystick and mouse sections; they stay apart because a line is
    // looked up only in its own section.
    add_numbered(fields, "sensitivity", PlayerCfg.KeyboardSens);
    return fields;
}

TextFields joystick_fields()
{
    TextFields fields;
    add_numbered(fields, "sensitivity", PlayerCfg.JoystickSens);
    add_numbered(fields, "deadzone", PlayerCfg.JoystickDead);
    add_numbered(fields, "undercalibrate", PlayerCfg.JoystickUndercalibrate);
    return fields;
}

TextFields mouse_fields()
{
    TextFields fields = {number_field("flightsim", PlayerCfg.MouseFlightSim),
                         number_field("mouseimpulse", PlayerCfg.MouseImpulse)};
    add_numbered(fields, "sensitivity", PlayerCfg.MouseSens);
    add_numbered(fields, "overrun", PlayerCfg.MouseOverrun);
    fields.push_back(number_field("fsdead", PlayerCfg.MouseFSDead));
    fields.push_back(number_field("fsindi", PlayerCfg.MouseFSIndicator));
    return fields;
}

// Named like the number keys: the tenth weapon is "0".
TextFields weapon_key_fields()
{
    TextFields fields;
    for (int weapon = 0; weapon < NUM_WEAPON_KEYS; ++weapon) {
        // A weapon's bindings lie together: weapon 2 owns the ROWS_PER_WEAPON bytes from 2 *
        // ROWS_PER_WEAPON on, under the key 3.
        const auto bindings = std::span(PlayerCfg.KeySettingsKRX).subspan(weapon * ROWS_PER_WEAPON, ROWS_PER_WEAPON);
        fields.push_back(bytes_field(std::to_string((weapon + 1) % NUM_WEAPON_KEYS), bindings));
    }
    return fields;
}

TextFields cockpit_fields()
{
    // The check inside choice_field runs first, so CockpitMode[1] receives the corrected mode and
    // not the number from the file.
    return {
        with_check(choice_field("mode", PlayerCfg.CockpitMode[0], CM_FULL_SCREEN + 1, CM_FULL_COCKPIT),
                   [] { PlayerCfg.CockpitMode[1] = PlayerCfg.CockpitMode[0]; }),
        choice_field("hud", PlayerCfg.HudMode, NUM_HUD_MODES, 0),
        number_field("rettype", PlayerCfg.ReticleType),
        {"retrgba", [] { return format_list(PlayerCfg.ReticleRGBA, Notation::any); },
         [](std::string_view value) { parse_list(value, ',', Notation::any, std::span(PlayerCfg.ReticleRGBA)); }},
        number_field("retsize", PlayerCfg.ReticleSize),
    };
}

TextFields toggle_fields()
{
    // The two colours admit NO_PREFERRED_COLOR itself, hence the + 1. An extreme maxfps moves to
    // the nearest limit instead of a fallback.
    return {
        number_field("persistentdebris", PlayerCfg.PersistentDebris),
        number_field("prshot", PlayerCfg.PRShot),
        number_field("noredundancy", PlayerCfg.NoRedundancy),
        number_field("multimessages", PlayerCfg.MultiMessages),
        number_field("norankings", PlayerCfg.NoRankings),
        number_field("bombgauge", PlayerCfg.BombGauge),
        number_field("automapfreeflight", PlayerCfg.AutomapFreeFlight),
        number_field("disablecockpit", PlayerCfg.DisableCockpit),
        number_field("stickyrearview", PlayerCfg.StickyRearview),
        number_field("selectafterfire", PlayerCfg.SelectAfterFire),
        number_field("nofireautoselect", PlayerCfg.NoFireAutoselect),
        number_field("cycleautoselectonly", PlayerCfg.CycleAutoselectOnly),
        number_field("vulcanammowarnings", PlayerCfg.VulcanAmmoWarnings),
        number_field("shieldwarnings", PlayerCfg.ShieldWarnings),
        choice_field("shipcolor", PlayerCfg.ShipColor, NO_PREFERRED_COLOR + 1, NO_PREFERRED_COLOR),
        choice_field("missilecolor", PlayerCfg.MissileColor, NO_PREFERRED_COLOR + 1, NO_PREFERRED_COLOR),
        with_check(number_field("maxfps", PlayerCfg.MaxFPS),
                   [] { PlayerCfg.MaxFPS = std::clamp(PlayerCfg.MaxFPS, MINIMUM_FPS, MAXIMUM_FPS); }),
    };
}

TextFields graphics_fields()
{
    return {number_field("alphaeffects", PlayerCfg.AlphaEffects),
            number_field("dynlightcolor", PlayerCfg.DynLightColor)};
}

constexpr std::string_view VERSION_SECTION = "plx version";

std::vector<Section> option_sections(Version& version_read)
{
    // Writing gives the program's version; reading stores the file's in version_read, which must
    // therefore outlive the sections. It is cleared first, so that 0.56, which names two parts,
    // compares equal to 0.56.0.
    const TextField version = {std::string(VERSION_SECTION), [] { return TEXT_FILE_VERSION; },
                               [&version_read](std::string_view value) {
                                   version_read = {};
                                   parse_list(value, '.', Notation::any, std::span(version_read));
                               }};
    return {{"weapon reorder", weapon_order_fields()},
            {"keyboard", keyboard_fields()},
            {"joystick", joystick_fields()},
            {"mouse", mouse_fields()},
            {WEAPON_KEYS_SECTION, weapon_key_fields()},
            {"cockpit", cockpit_fields()},
            {"toggles", toggle_fields()},
            {"graphics", graphics_fields()},
            {VERSION_SECTION, {version}}};
}

// Reading

bool at_end(const File& file)
{
    return PHYSFS_eof(file.get()) != 0;
}

std::string lower_case(std::string_view text)
{
    std::string lower(text);
    d_strlwr(lower);
    return lower;
}

bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The key under which the section lists the field that a line sets.
std::string listed_key(const Section& section, const std::string& key)
{
    if (section.name == VERSION_SECTION)
        return std::string(VERSION_SECTION);
    // The tenth weapon may be written 10 or 0, and both become "0". An empty key needs its own
    // test, since an empty string is contained in any other.
    const bool is_weapon_number = section.name == WEAPON_KEYS_SECTION && contains("0123456789", key.substr(0, 1)) &&
                                  !key.empty() && parse_int(key) <= NUM_WEAPON_KEYS;
    return is_weapon_number ? std::to_string(parse_int(key) % NUM_WEAPON_KEYS) : key;
}

// A file's last line is never used: it may have been cut short.
void read_section(const File& file, const Section& section)
{
    while (!at_end(file)) {
        const std::string line = read_pilot_line(file);
        std::string_view value = line;
        const std::string key = lower_case(splitword(value, '='));
        // No field's key may contain "end", or its line would close the section. The second at_end
        // comes after the read, which is how the last line is recognised.
        if (contains(key, "end") || at_end(file))
            return;
        const auto field = std::ranges::find(section.fields, listed_key(section, key), &TextField::key);
        if (field != section.fields.end())
            field->parse(value);
    }
}

void skip_section(const File& file)
{
    while (!at_end(file) && !contains(lower_case(read_pilot_line(file)), "end")) {
    }
}

void read_sections(const File& file, const std::vector<Section>& sections)
{
    while (!at_end(file)) {
        const std::string line = lower_case(read_pilot_line(file));
        const std::string title = line.substr(0, line.find(':'));
        // Looks for the name anywhere in the title, brackets included. A plain "[weapon keys]"
        // lacks the v2 and goes to skip_section.
        const auto section =
            std::ranges::find_if(sections, [&](const Section& known) { return contains(title, known.name); });
        // The [krx options] line only opens the file; skipping from it would swallow the first
        // section up to its [end].
        if (section != sections.end())
            read_section(file, *section);
        else if (contains(title, "end"))
            return;
        else if (title.starts_with('[') && !contains(title, "krx options"))
            skip_section(file);
    }
}

void unbind_later_controls()
{
    for (const int control : LATER_JOYSTICK_BINDINGS)
        PlayerCfg.KeySettings[TABLE_JOYSTICK][control] = UNBOUND;
    for (const int control : LATER_MOUSE_BINDINGS)
        PlayerCfg.KeySettings[TABLE_MOUSE][control] = UNBOUND;
}

} // namespace

bool read_player_krx(const std::string& filename)
{
    // Comes before the options file is opened, so the statistics are read even when that file is
    // missing.
    plyr_read_stats();
    const File file = PHYSFSX_openReadBuffered(filename);
    if (!file || at_end(file))
        return false;

    Version version{};
    read_sections(file, option_sections(version));
    // Waits until everything is read, because the version stands at the end of the file.
    if (version == VERSION_WITH_FEWER_BINDINGS)
        unbind_later_controls();
    // Overrides what the file says about nofireautoselect, in whatever order the two toggles came.
    if (PlayerCfg.SelectAfterFire)
        PlayerCfg.NoFireAutoselect = 1;
    return true;
}

bool write_player_krx(const std::string& filename)
{
    // option_sections wants somewhere to store a version it reads; writing parses nothing, so this
    // stays zero.
    Version unused{};
    std::string text = "[KRX Options]\n";
    for (const Section& section : option_sections(unused))
        text += '[' + std::string(section.name) + "]\n" + format_fields(section.fields) + "[end]\n";
    // The outer [end] closes [KRX Options], and read_sections stops at it.
    return write_pilot_file(filename, bytes_of(text + "[end]\n"));
}
