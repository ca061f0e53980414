/*
 * Translates between the bytes of a profile and a player_config with its old saved games.
 * parse_profile() reads the fixed header, lets find_layout() tell the form from version and
 * length, and then takes the level table, saved games, macros and bindings in the order they lie.
 * profile_bytes() writes the same order in one form of the current version. The two have to change
 * together, since nothing in the file marks where a section begins.
 */
#include "game/persist/profile_file.h"

#include "engine/util/bounds.h"
#include "engine/util/error.h"
#include "game/controls/bindings.h"
#include "game/state/game_mode.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::string_view MAGIC = "RLPK";

enum ProfileVersion {
    OLDEST_VERSION = 4,
    FIRST_WITH_LONG_MACROS = 5,
    FIRST_WITH_LEVEL_TABLE = 6,
    VERSION_WITHOUT_SAVED_GAMES = 7,
    CURRENT_VERSION = 8,
};
constexpr int COMPATIBLE_VERSION = 16;

constexpr std::size_t MISSION_NAME_SIZE = 9;
constexpr std::size_t LEVEL_ENTRY_SIZE = MISSION_NAME_SIZE + 1;
constexpr std::size_t SHORT_MACRO_SIZE = 25;
constexpr std::size_t MACRO_SIZE = 35;

// Rows of bindings for devices that the game no longer knows. They stay, since versions are told apart by length.
constexpr std::size_t GAP_AFTER_JOYSTICK = 3 * MAX_CONTROLS;
constexpr std::size_t GAP_AFTER_MOUSE = MAX_CONTROLS;
constexpr char GAP_FILLER = '0';
// Written to keep the length; read_controls() skips it whatever its value.
constexpr int UNUSED_LAST_BYTE = 8;

// Before the level table, finishing the seven levels of the short edition was recorded as the seventh.
constexpr int LAST_LEVEL_OF_SHORT_EDITION = 7;

struct Layout {
    std::size_t macro_size = MACRO_SIZE;
    std::size_t gap_after_header = 0;
};

// Versions 7 and 8 came in several forms, which differ in the length of what is not the level table.
std::optional<Layout> find_layout(int version, std::int64_t length)
{
    // The length here is that of the file without its level entries. A version 8 file of 2290
    // bytes with 3 levels gives 2290 - 3 * 10 = 2260: long macros, and 8 bytes to skip after the
    // header.
    struct Form {
        int version;
        std::int64_t length;
        Layout layout;
    };
    static constexpr std::array<Form, 6> FORMS = {{{7, 472, {SHORT_MACRO_SIZE, 0}},
                                                   {7, 512, {MACRO_SIZE, 0}},
                                                   {8, 2212, {SHORT_MACRO_SIZE, 0}},
                                                   {8, 2252, {MACRO_SIZE, 0}},
                                                   {8, 2220, {SHORT_MACRO_SIZE, 8}},
                                                   {8, 2260, {MACRO_SIZE, 8}}}};

    // Versions 4 to 6 have one form each and are not checked by length, so a short one shows up as
    // cut_short at the end of parse_profile().
    if (version < VERSION_WITHOUT_SAVED_GAMES)
        return Layout{version < FIRST_WITH_LONG_MACROS ? SHORT_MACRO_SIZE : MACRO_SIZE};
    for (const Form& form : FORMS)
        if (form.version == version && form.length == length)
            return form.layout;
    return std::nullopt;
}

// Before there was a table, the count was the level reached in the built-in mission.
std::vector<hli> read_level_table(ByteReader& in, int version, int count)
{
    // Nothing is read here, as these versions have no table in the file. A count of 7 becomes
    // level 8, and 6 stays 6.
    if (version < FIRST_WITH_LEVEL_TABLE)
        return {{"", static_cast<std::uint8_t>(count == LAST_LEVEL_OF_SHORT_EDITION ? count + 1 : count)}};

    std::vector<hli> table(count);
    for (hli& entry : table)
        entry = {in.text(MISSION_NAME_SIZE), in.u8()};
    return table;
}

void read_into(std::span<std::uint8_t> destination, ByteReader& in)
{
    std::ranges::copy(in.bytes(destination.size()), destination.begin());
}

void read_controls(ByteReader& in, player_config& config)
{
    read_into(config.KeySettings[TABLE_KEYBOARD], in);
    read_into(config.KeySettings[TABLE_JOYSTICK], in);
    in.skip(GAP_AFTER_JOYSTICK);
    read_into(config.KeySettings[TABLE_MOUSE], in);
    in.skip(GAP_AFTER_MOUSE);
    config.ControlType = in.u8();
    in.skip(1);
}

} // namespace

ProfileFault parse_profile(ByteView file, player_config& config, OldSavedGames& saved_games)
{
    ByteReader in(file);
    const std::string_view magic = in.text(MAGIC.size());
    const int version = in.i16();
    const int compatible_version = in.i16();
    if (!in.ok())
        Error("Error reading short in PHYSFSX_readShort()");
    const int count = in.i32();
    const int difficulty = in.i32();
    // This goes into config before the file is known to be a profile, so the caller has to reset
    // config after a fault.
    config.AutoLeveling = in.i32();
    if (!in.ok())
        Error("Error reading int in PHYSFSX_readInt()");

    if (magic != MAGIC)
        return ProfileFault::not_a_profile;
    if (version < OLDEST_VERSION || compatible_version < COMPATIBLE_VERSION)
        return ProfileFault::too_old;
    // The product is made in 64 bits, so a wild count cannot overflow it. The range check below
    // then keeps such a count from sizing the table.
    const std::optional<Layout> layout =
        find_layout(version, std::ssize(file) - std::int64_t{LEVEL_ENTRY_SIZE} * count);
    if (!layout || !in_range(count, MAX_HIGHEST_LEVELS + 1))
        return ProfileFault::unknown_size;

    // Any other value leaves the difficulty that config already had.
    if (in_range(difficulty, NUM_DIFFICULTY_LEVELS))
        config.DefaultDifficulty = difficulty;
    in.skip(layout->gap_after_header);
    config.HighestLevels = read_level_table(in, version, count);
    if (version != VERSION_WITHOUT_SAVED_GAMES)
        for (auto& record : saved_games)
            read_into(record, in);
    for (ChatText& macro : config.NetworkMessageMacro)
        macro = in.text(layout->macro_size);
    read_controls(in, config);
    return in.ok() ? ProfileFault::none : ProfileFault::cut_short;
}

Bytes profile_bytes(const player_config& config, const OldSavedGames& saved_games)
{
    // The fields must come to 2252 bytes plus 10 for each level, the version 8 form with long
    // macros and no gap, or find_layout() will not know the file again.
    ByteWriter out;
    out.bytes(bytes_of(MAGIC));
    out.u16(CURRENT_VERSION);
    out.u16(COMPATIBLE_VERSION);
    out.i32(std::ssize(config.HighestLevels));
    out.i32(config.DefaultDifficulty);
    out.i32(config.AutoLeveling);

    for (const hli& entry : config.HighestLevels) {
        out.text(entry.Shortname, MISSION_NAME_SIZE);
        out.u8(entry.LevelNum);
    }
    for (const auto& record : saved_games)
        out.bytes(record);
    for (const ChatText& macro : config.NetworkMessageMacro)
        out.text(macro, MACRO_SIZE);

    out.bytes(config.KeySettings[TABLE_KEYBOARD]);
    out.bytes(config.KeySettings[TABLE_JOYSTICK]);
    out.fill(GAP_AFTER_JOYSTICK, GAP_FILLER);
    out.bytes(config.KeySettings[TABLE_MOUSE]);
    out.fill(GAP_AFTER_MOUSE, GAP_FILLER);
    out.u8(config.ControlType);
    out.u8(UNUSED_LAST_BYTE);
    return out.to_bytes();
}
