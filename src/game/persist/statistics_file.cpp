#include "game/persist/statistics_file.h"

#include "game/persist/pilot_files.h"
#include "game/state/player_config.h"

#include <optional>

namespace {

// The check line holds each count twice, every copy scrambled with a key of its own. The keys are no secret, and
// changing them would make every pilot's counts read as zero.
constexpr std::string_view effcode1 = "k3ld+Ran_reactor1";
constexpr std::string_view effcode2 = "V4nt/Age_hostage2";
constexpr std::string_view effcode3 = "z0Rv-a!x_fusion_3";
constexpr std::string_view effcode4 = "Qu1l*feN_shields4";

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

// Nothing for a group that is missing or too long for a number.
std::optional<int> decode_stat(std::string_view group, std::string_view key)
{
    if (group.empty())
        return std::nullopt;
    const bool negative = static_cast<unsigned char>(group.front()) >= 'a';
    key.remove_prefix(negative ? 1 : 0);

    const std::string_view digits = group.substr(1);
    std::uint32_t magnitude = 0;
    if (digits.size() / 2 > sizeof magnitude)
        return std::nullopt;
    for (std::size_t i = 0; i < digits.size() / 2; ++i) {
        const std::uint8_t byte = ((digits[2 * i + 1] - FIRST_DIGIT) * 16 + digits[2 * i] - FIRST_DIGIT) ^ key[i];
        magnitude |= std::uint32_t{byte} << (8 * i);
    }
    return static_cast<int>(negative ? 0 - magnitude : magnitude);
}

// What follows "word:" on the next line; empty when the line begins otherwise.
std::string read_entry(const File& file, std::string_view word)
{
    const std::string line = read_pilot_line(file);
    std::string_view rest = line;
    return std::string(splitword(rest, ':') == word ? rest : "");
}

bool check_line_agrees(std::string_view check, int kills, int deaths)
{
    if (!check.starts_with(CHECK_VERSION) || check.size() <= CHECK_VERSION.size())
        return false;
    check.remove_prefix(CHECK_VERSION.size() + 1);
    const auto next_copy = [&](std::string_view key) { return decode_stat(splitword(check, ' '), key); };
    return next_copy(effcode1) == kills && next_copy(effcode2) == kills && next_copy(effcode3) == deaths &&
           next_copy(effcode4) == deaths;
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
    for (const std::string& group : {encode_stat(kills, effcode1), encode_stat(kills, effcode2),
                                     encode_stat(deaths, effcode3), encode_stat(deaths, effcode4)})
        text += ' ' + group;
    return write_pilot_file(pilot_file_name(STATISTICS_EXTENSION), bytes_of(text + '\n'));
}
