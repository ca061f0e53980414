/*
 * Asks for a start level and a difficulty, then starts the current mission. Backing out of either
 * question returns false and starts nothing. The difficulty menu begins on Difficulty_level, so
 * that must hold the pilot's default before it opens.
 */
#include "game/menus/new_game.h"

#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/flow/level_start.h"
#include "game/persist/pilot.h"
#include "game/state/game_mode.h"
#include "game/state/player_config.h"
#include "game/ui/newmenu.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int LEVEL_INPUT_LENGTH = 10;

std::optional<int> ask_for_start_level(int highest)
{
    for (;;) {
        std::array items = {nm_item_text(string_printf("%s %d", game_text(TXT_HIGHEST_START_LEVEL), highest)),
                            nm_item_input("1", LEVEL_INPUT_LENGTH)};
        // Refers to the input item, so after the menu it holds what was typed. An empty field
        // counts as backing out.
        const std::string& typed = items.back().text;
        if (newmenu_do(NO_TITLE, game_text(TXT_START_LEVEL_TITLE), items) == MENU_ABORTED || typed.empty())
            return std::nullopt;
        if (const int level = parse_int(typed); level >= 1 && level <= highest)
            return level;
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, game_text(TXT_INVALID_START_LEVEL));
    }
}

bool do_difficulty_menu()
{
    std::array<newmenu_item, NUM_DIFFICULTY_LEVELS> items;
    for (int difficulty = 0; difficulty < NUM_DIFFICULTY_LEVELS; ++difficulty)
        items[difficulty] = nm_item_menu(game_text(TXT_DIFFICULTY_1 + difficulty));
    const int choice = newmenu_do1(NO_TITLE, game_text(TXT_DIFFICULTY_TITLE), items, {}, Difficulty_level);
    if (choice == MENU_ABORTED)
        return false;

    // Difficulty_level still holds the pilot's default here, so the file is written only when the
    // choice differs from it.
    if (choice != Difficulty_level) {
        PlayerCfg.DefaultDifficulty = choice;
        write_player_file();
    }
    Difficulty_level = choice;
    return true;
}

} // namespace

bool do_new_game_menu()
{
    // If the pilot's highest level is 9 and the mission ends at 5, the limit is 5. At 1 or below
    // there is no question.
    const int highest = std::min(get_highest_level(), Current_mission->last_level);
    const std::optional<int> start_level = highest > 1 ? ask_for_start_level(highest) : 1;
    if (!start_level)
        return false;

    Difficulty_level = PlayerCfg.DefaultDifficulty;
    if (!do_difficulty_menu())
        return false;
    StartNewGame(*start_level);
    return true;
}
