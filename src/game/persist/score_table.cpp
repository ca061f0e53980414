/*
 * Keeps the high scores in one file of fixed layout: signature, version, saying and ten entries.
 * read_score_file accepts the file whole or not at all; scores_read turns a damaged one into an
 * empty table, while scores_report_damage tells the player. Nothing is cached, so each of these
 * calls reads the file again. scores_write must write the fields in the order in which
 * read_score_file takes them.
 */
#include "game/persist/score_table.h"

#include "engine/util/files.h"
#include "game/assets/text.h"
#include "game/state/game_mode.h"
#include "game/ui/newmenu.h"

namespace {

constexpr const char* SCORES_FILE_NAME = "keldran.hi";
constexpr std::string_view SIGNATURE = "KHS";
constexpr int VERSION = 1;
constexpr std::size_t SAYING_SIZE = 50;
constexpr std::size_t NAME_SIZE = CALLSIGN_LEN + 1;

constexpr std::array<const char*, MAX_HIGH_SCORES> DEFAULT_NAMES = {"Quillfen", "Vask", "Quen",     "Tavo",  "Kesh",
                                                                    "Dusa",     "Varn", "Grentham", "Ilsek", "Bom"};
constexpr int DEFAULT_SCORE_STEP = 1000;

all_scores default_scores()
{
    all_scores scores;
    scores.cool_saying = game_text(TXT_DEFAULT_SAYING);
    // The first place gets (10 - 0) * 1000 = 10000 points and the last (10 - 9) * 1000 = 1000, so
    // the table starts out sorted.
    for (int place = 0; place < MAX_HIGH_SCORES; ++place)
        scores.stats[place] = {.name = DEFAULT_NAMES[place], .score = (MAX_HIGH_SCORES - place) * DEFAULT_SCORE_STEP};
    return scores;
}

// Nothing when it is damaged.
std::optional<all_scores> read_score_file()
{
    // A missing file is not damage. scores_reset relies on this.
    if (!PHYSFSX_exists(SCORES_FILE_NAME, false))
        return default_scores();

    // A file that exists but can't be read becomes empty, fails the signature test and so counts
    // as damaged.
    const Bytes file = read_whole_file(SCORES_FILE_NAME).value_or(Bytes{});
    ByteReader in(file);
    if (in.text(SIGNATURE.size()) != SIGNATURE || in.u8() != VERSION)
        return std::nullopt;

    all_scores scores;
    scores.cool_saying = in.text(SAYING_SIZE);
    // Braces evaluate their items from left to right, which keeps these reads in file order.
    // Parentheses would not promise that.
    for (stats_info& entry : scores.stats)
        entry = {in.text(NAME_SIZE), in.i32(), in.i8(), in.i8(), in.i8(), in.i16(), in.i16(), in.i32()};
    // A file that is too short fails the first test, and one with bytes left over the second.
    return in.ok() && in.at_end() ? std::optional(scores) : std::nullopt;
}

void write_entry(const stats_info& entry, ByteWriter& out)
{
    out.text(entry.name, NAME_SIZE);
    out.i32(entry.score);
    out.i8(entry.starting_level);
    out.i8(entry.ending_level);
    out.i8(entry.diff_level);
    out.i16(entry.kill_ratio);
    out.i16(entry.hostage_ratio);
    out.i32(entry.seconds);
}

std::int16_t percentage(int part, int whole)
{
    // Rounds down: 2 of 3 gives 200 / 3 = 66. A level without robots or hostages gives 0 instead
    // of a division by zero.
    return static_cast<std::int16_t>(whole > 0 ? part * 100 / whole : 0);
}

} // namespace

all_scores scores_read()
{
    return read_score_file().value_or(all_scores{});
}

void scores_report_damage()
{
    if (!read_score_file())
        nm_messagebox(game_text(TXT_WARNING), {game_text(TXT_OK)},
                      string_printf("The high scores are damaged:\n'%s'", SCORES_FILE_NAME));
}

bool scores_write(const all_scores& scores)
{
    ByteWriter out;
    out.bytes(bytes_of(SIGNATURE));
    // A changed layout needs a new VERSION, or older files would be read with the wrong fields.
    out.u8(VERSION);
    out.text(scores.cool_saying, SAYING_SIZE);
    for (const stats_info& entry : scores.stats)
        write_entry(entry, out);

    if (replace_file(SCORES_FILE_NAME, out.view()))
        return true;
    nm_messagebox(game_text(TXT_WARNING), {game_text(TXT_OK)},
                  string_printf("%s\n'%s'", game_text(TXT_CANNOT_OPEN_FILE), SCORES_FILE_NAME));
    return false;
}

void scores_reset()
{
    PHYSFS_delete(SCORES_FILE_NAME);
}

stats_info scores_fill_struct()
{
    constexpr int SECONDS_PER_HOUR = 3600;
    const player& pilot = local_player();
    // Whole hours are counted apart from time_total, which is fixed-point seconds: 2 hours and 90
    // seconds give 2 * 3600 + 90 = 7290.
    return {.name = pilot.callsign,
            .score = pilot.score,
            .starting_level = pilot.starting_level,
            .ending_level = pilot.level,
            .diff_level = static_cast<std::int8_t>(Difficulty_level),
            .kill_ratio = percentage(pilot.num_kills_total, pilot.num_robots_total),
            .hostage_ratio = percentage(pilot.hostages_rescued_total, pilot.hostages_total),
            .seconds = pilot.hours_total * SECONDS_PER_HOUR + fix_to_int(pilot.time_total)};
}
