// Where the fuzz targets run: the whole game on a fake network, with a small and crowded mine in place of level 1.
// One arena serves every input of a run, since starting the game takes far longer than any of them.
#pragma once

#include "game/assets/game_tables.h"
#include "support/net_game.h"

#include <memory>

class Arena : public NetGame {
public:
    static constexpr const char* LEVEL_FILE = "level01.rkl";
    static constexpr const char* EXIT_FILE = "level01.end";
    static constexpr const char* HEIGHT_MAP_FILE = "hills.bbm";
    static constexpr int ROBOT_TYPE = 0; // that of the robot in front of the ship

    Arena();

    // These two are for the player's folder, which comes first in the search path.
    void write(std::string_view name, ByteView contents) const { game.files.write(name, contents); }
    void remove(std::string_view name) const;
    // From anywhere in the search path.
    static Bytes read(std::string_view name);

    // A new game in the built-in mission, without the briefing.
    static bool start_level();
    // A short flight with guns, missiles, a flare and a bomb, which ends at the automap.
    void fly();
    // Both. False when the level does not start.
    bool play_level();
    // One frame for each key, for as long as a game or a demo runs.
    void press(std::initializer_list<int> keys);

    // Closes whatever an input has left open.
    void return_to_menu();

    const std::unique_ptr<const GameTables> original_tables;

private:
    WindowId main_menu_;
};
