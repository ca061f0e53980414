// The real program under keyboard layouts other than the American one, with the key events that such a keyboard sends.
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <span>
#include <string_view>

namespace {

// What the log says of each weapon's key, in order, from a point on.
bool answers_in_order(std::string_view log, std::span<const std::string_view> answers)
{
    std::size_t at = 0;
    for (const std::string_view answer : answers) {
        at = log.find(answer, at);
        if (at == std::string_view::npos)
            return false;
    }
    return true;
}

// A French layout gives the top row, unshifted, the symbols below, at the places of 1 to 0.
TEST(Keyboard, TheTopRowChoosesTheWeaponsOnAFrenchLayout)
{
    constexpr std::string_view ANSWERS[] = {
        "Laser Cannon selected",
        "You have not found the Vulcan Cannon!",
        "You have not found the Spreadfire Cannon!",
        "You have not found the Plasma Cannon!",
        "You have not found the Fusion Cannon!",
        "Concussion Missile selected",
        "You have no Homing Missiles",
        "You have no Proximity Bombs",
        "You have no Smart Missiles",
        "You have no Mega Missiles",
    };
    RunningGame game;
    game.display.set_keyboard_layout("fr");
    game.start_new_pilots_game();
    game.wait_for_log("Level 1 begins");
    game.wait_for_frames(3);
    for (const char* key : {"ampersand", "eacute", "quotedbl", "apostrophe", "parenleft", "minus", "egrave",
                            "underscore", "ccedilla", "agrave"})
        game.press(key);
    game.wait_for("an answer to each key", [&] {
        const std::string log = game.log();
        return answers_in_order(std::string_view(log).substr(log.find("Level 1 begins")), ANSWERS);
    });
}

} // namespace
