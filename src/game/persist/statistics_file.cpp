#include "game/persist/statistics_file.h"

#include "game/persist/pilot_files.h"
#include "game/state/player_config.h"

#include <array>
#include <optional>

namespace {

// The check line holds each count twice, every copy scrambled with a key of its own. The keys are no secret, and
// changing them would make every pilot's counts read as zero.
constexpr std::string_view effcode1 = "k3ld+Ran_reactor1";
constexpr std::string_view effcode2 = "V4nt/Age_hostage2";
constexpr std::string_view effcode3 = "z0Rv-a!x_fusion_3";
constexpr std::string_view effcode4 = "Qu1l*feN_shields4";

constexpr std::array KEYS{effcode1, effcode2, effcode3, effcode4}; // in the order of the copies

std::array<int, KEYS.size()> copies_of(int kills, int deaths)
{
    return {kills, kills, deaths, deaths};
}

constexpr std::string_view CHECK_VERSION = "01";
constexpr int FIRST_DIGIT = '!';

// A letter that counts the bytes, in lower case for a negative number; then two digits a byte, the lowest first.
std::string encode_stat(int number, std::string_view key)
{
    const bool negative = number < 0;
    key.remove_prefix(negative ? 1 : 0);

    std::string group(1, negative ? 'a' : 'A');
    const auto bits = static_cast<std::uint32_t>(number);
    for (std::uint32_t rest = negative ? 0 - bits : bits; rest != 0; rest >>= 8) {
        const std::uint8_t byte = rest ^ key.front();
        key.remove_prefix(1);
        ++group.front();
        group += static_cast<char>(FIRST_DIGIT + (byte & 15));
        group += static_cast<char>(FIRST_DIGIT + (byte >> 4));
    }
    return group;
}

struct GroupEnd {
    bool fits = true;                     // in the four bytes of a number
    std::optional<std::string_view> rest; // after the blank that ends the group; nothing when the text ends first
};

// Reads the group at the start of `text` into `number`. The letter's count of bytes is not trusted: the digits go on
// to the blank or the end. An empty text leaves the number as it was.
GroupEnd decode_stat(std::string_view text, int& number, std::string_view key)
{
    if (text.empty())
        return {};
    const bool negative = static_cast<unsigned char>(text.front()) >= 'a';
    key.remove_prefix(negative ? 1 : 0);
    const auto digit = [&](std::size_t at) { return static_cast<unsigned char>(text[at]) - FIRST_DIGIT; };

    std::uint32_t magnitude = 0;
    std::size_t at = 1;
    for (std::size_t byte = 0; at + 1 < text.size() && text[at] != ' '; at += 2, ++byte) {
        if (byte == sizeof magnitude)
            return {.fits = false, .rest = std::nullopt};
        const auto scrambled = static_cast<std::uint8_t>(digit(at + 1) * 16 + digit(at));
        magnitude |= std::uint32_t{static_cast<std::uint8_t>(scrambled ^ key[byte])} << (8 * byte);
    }
    number = static_cast<int>(negative ? 0 - magnitude : magnitude);
    if (at >= text.size() || text[at] != ' ')
        return {};
    return {.fits = true, .rest = text.substr(at + 1)};
}

// What follows "word:" on the next line; empty when the line begins otherwise.
std::string read_entry(const File& file, std::string_view word)
{
    const std::string line = read_pilot_line(file);
    std::string_view rest = line;
    return std::string(splitword(rest, ':') == word ? rest : "");
}

// "01", a blank and the four groups; a line of no more than "01 A A A A" is not looked at. A copy that is not there
// keeps the value that it starts with, which agrees with a count of 0 only for the second copies.
bool check_line_agrees(std::string_view check, int kills, int deaths)
{
    constexpr std::size_t LONGEST_UNREAD = std::string_view("01 A A A A").size();
    std::array copies{-1, 0, -1, 0};
    if (check.size() > LONGEST_UNREAD && check.starts_with(CHECK_VERSION)) {
        std::optional<std::string_view> rest = check.substr(CHECK_VERSION.size() + 1);
        for (std::size_t i = 0; i < copies.size() && rest; ++i) {
            const GroupEnd end = decode_stat(*rest, copies[i], KEYS[i]);
            if (!end.fits)
                return false;
            rest = end.rest;
        }
    }
    return copies == copies_of(kills, deaths);
}

} // namespace

void plyr_read_stats()
{
    PlayerCfg.LifetimeKills = PlayerCfg.LifetimeKilled = 0;
    const File file = PHYSFSX_openReadBuffered(pilot_file_name(STATISTICS_EXTENSION));
    if (!file)
        return;

    const int kills = parse_int(read_entry(file, "kills"));
    const int deaths = parse_int(read_entry(file, "deaths"));
    if (check_line_agrees(read_entry(file, "key"), kills, deaths)) {
        PlayerCfg.LifetimeKills = kills;
        PlayerCfg.LifetimeKilled = deaths;
    }
}

bool plyr_save_stats()
{
    const int kills = PlayerCfg.LifetimeKills;
    const int deaths = PlayerCfg.LifetimeKilled;
    std::string text = string_printf("kills:%i\ndeaths:%i\nkey:", kills, deaths).append(CHECK_VERSION);
    const std::array copies = copies_of(kills, deaths);
    for (std::size_t i = 0; i < copies.size(); ++i)
        text += ' ' + encode_stat(copies[i], KEYS[i]);
    return write_pilot_file(pilot_file_name(STATISTICS_EXTENSION), bytes_of(text + '\n'));
}
