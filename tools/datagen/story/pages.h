// The story as its writers see it: pages of speeches, without line breaks, codes or section numbers.
// story.cpp lays them out for the game's briefing screens.
#pragma once

#include "datagen/catalogue/robots.h"
#include "game/assets/powerup_ids.h"

#include <optional>
#include <string_view>
#include <vector>

namespace datagen {

// Each has its own colour. The three characters are named before what they say.
enum class Voice {
    HEADING,
    NOTICE,
    HARROW,   // the dispatcher of Pit Rescue: dry, tired, on your side
    TOBB,     // the mechanic: practical, and fond of the robots in spite of himself
    TALLYMAN, // the works scheduler: never anything but polite
};

// A line feed forces a new line, and a tab goes to a second column.
struct Speech {
    Voice voice;
    std::string_view text;
};

struct Page {
    std::vector<Speech> speeches;
    std::string_view inset = {}; // the name of a picture beside the text
    std::optional<powerup_id> item =
        std::nullopt; // turns beside the text; every later page of the screen needs one too
};

using Screen = std::vector<Page>;

// A page with the turning model. Tobb presents it.
struct Dossier {
    int level; // before which it is shown; 0 for the introduction
    robot_type type;
    std::string_view name;
    std::string_view description;
    std::string_view advice;
};

constexpr std::string_view MINER_INSET = "miner";

// The screens of the introduction but for its dossiers, which come third.
std::vector<Screen> introduction();

// The page that follows the level's name.
std::vector<Speech> level_orders(int level);

std::vector<Dossier> dossiers();
std::vector<Screen> ending();

// A "$" before a line asks for the title font and a "*" for the subtitle font.
std::string_view credits_text();

} // namespace datagen
