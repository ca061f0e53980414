/*
 * Works out the points for a finished level and shows them line by line. level_bonus computes the
 * parts without touching the player; DoEndLevelScoreGlitz adds their total to the score and then
 * builds the lines. It must run while Current_level_num, the level name and the player's shields,
 * energy and hostages still describe the level just ended.
 */
#include "game/flow/level_bonus.h"

#include "engine/graphics/palette.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/hud/score.h"
#include "game/state/cheats.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/ui/menu_background.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/level_file.h"

namespace {

// These count once for each step of difficulty.
constexpr int POINTS_PER_SHIELD = 10;
constexpr int POINTS_PER_ENERGY = 5;
constexpr int POINTS_PER_HOSTAGE = 500;
constexpr int FULL_RESCUE_POINTS_PER_HOSTAGE = 1000;

constexpr int POINTS_PER_LIFE = 10'000;
constexpr int SKILL_BONUS_STEP = 100;

bool ends_mission_with_lives()
{
    return !is_multiplayer() && local_player().lives > 0 && Current_level_num == Current_mission->last_level;
}

int skill_bonus(const player& p)
{
    // At difficulty 4, a gain of 12345 points gives 12345 * 3 / 2 = 18517, cut down to 18500;
    // difficulties 0 and 1 earn nothing.
    if (Difficulty_level <= 1)
        return 0;
    const int points = (p.score - p.last_score) * (Difficulty_level - 1) / 2;
    return points - points % SKILL_BONUS_STEP;
}

newmenu_item points_line(text_id label, int points, const char* end = "")
{
    return nm_item_text(string_printf("%s%i%s", game_text(label), points, end));
}

newmenu_item optional_line(text_id label, std::optional<int> points)
{
    // An absent bonus still takes up a row, left blank; a bonus of 0 is printed.
    return points ? points_line(label, *points, "\n") : nm_item_text();
}

std::vector<newmenu_item> bonus_lines(const LevelBonus& bonus)
{
    std::vector lines = {
        points_line(TXT_SHIELD_BONUS, bonus.shields),
        points_line(TXT_ENERGY_BONUS, bonus.energy),
        points_line(TXT_HOSTAGE_BONUS, bonus.hostages),
        points_line(TXT_SKILL_BONUS, bonus.skill),
        optional_line(TXT_FULL_RESCUE_BONUS, bonus.full_rescue),
    };
    if (ends_mission_with_lives())
        lines.push_back(optional_line(TXT_SHIP_BONUS, bonus.lives));
    lines.push_back(points_line(TXT_TOTAL_BONUS, bonus.total(), "\n"));
    lines.push_back(points_line(TXT_TOTAL_SCORE, local_player().score));
    return lines;
}

std::string bonus_heading(const LevelBonus& bonus)
{
    // Secret levels have negative numbers, so level -2 is shown as 2 with its own label.
    const bool secret = Current_level_num < 0;
    return string_printf("%s%s %d %s\n%s%s %s", bonus.lives ? "\n\n\n" : "\n",
                         game_text(secret ? TXT_SECRET_LEVEL : TXT_LEVEL), std::abs(Current_level_num),
                         game_text(TXT_LEVEL_COMPLETE), secret ? " " : "", Current_level_name.c_str(),
                         game_text(TXT_MINE_DESTROYED));
}

} // namespace

LevelBonus level_bonus()
{
    LevelBonus bonus;
    if (cheats.enabled)
        return bonus;

    const player& me = local_player();
    // At difficulty 2 the factor is 3, so 80 units of shields earn 80 * 3 * 10 = 2400 points.
    const int factor = Difficulty_level + 1;
    bonus.shields = fix_to_int(me.shields) * factor * POINTS_PER_SHIELD;
    bonus.energy = fix_to_int(me.energy) * factor * POINTS_PER_ENERGY;
    bonus.hostages = me.hostages_on_board * factor * POINTS_PER_HOSTAGE;
    bonus.skill = skill_bonus(me);
    // A level without hostages counts as a full rescue too, worth 0 points.
    if (me.hostages_on_board == me.hostages_level)
        bonus.full_rescue = me.hostages_on_board * factor * FULL_RESCUE_POINTS_PER_HOSTAGE;
    if (ends_mission_with_lives())
        bonus.lives = me.lives * POINTS_PER_LIFE;
    return bonus;
}

void DoEndLevelScoreGlitz()
{
    gr_palette_load(gr_palette);
    // The bonus is worked out before the score changes, because skill_bonus measures the score
    // gained since last_score; adding first would count the bonus as well.
    const LevelBonus bonus = level_bonus();
    add_bonus_points_to_score(bonus.total());

    std::vector<newmenu_item> lines = bonus_lines(bonus);
    newmenu_do2(NO_TITLE, bonus_heading(bonus), lines, {}, 0, menu_picture_name());
}
