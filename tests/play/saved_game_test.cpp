// Saving and restoring in the real program, with the player's keys.
#include "game/persist/save_format.h"
#include "game/world/mine/level_file.h"
#include "support/generated_data.h"
#include "support/running_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

struct Save {
    SaveHeader header;
    SavedProgress progress;
    SavedLevel level;
};

// Needs the game's data. The result points into the file.
Save parse(const Bytes& file)
{
    ByteReader in(file);
    const SaveHeader header = read_save_header(in).value();
    const SavedProgress progress = read_saved_progress(in).value();
    const int segments = count_level_segments("level01.rkl").value();
    return {header, progress, read_saved_world(in, header.version, progress, segments).value().level.value()};
}

TEST(SavedGamePlay, ACountdownSavedWithTheKeysGoesOnAfterTheProgramWasKilled)
{
    RunningGame game;
    game.start({"-notitles"});
    for (const char* key : {"Return", "Return", "Return", "Escape"}) // pilot, new game, difficulty, briefing
        game.press_for_new_screen(key);
    game.wait_for_log("Level 1 begins");

    game.type("quintolemarchplinketsneltz"); // cheats on, weapons, and an end to the reactor
    game.wait_for_log("Killing, awarding");
    game.press_for_new_screen("alt+F2");
    game.press("Return");
    game.type("escape");
    game.press("Return");
    game.wait_for_log("Game saved");
    const Bytes first_file = game.folder.read("player.sg0");

    // Starting again kills the first process. The quick save then needs no menu, since a slot has been chosen.
    game.start({"-notitles", "-pilot", "player"});
    game.press("Down");
    game.press_for_new_screen("Return");
    game.press_for_new_screen("Return");
    game.wait_for_log("Level 1 begins");
    game.press("alt+F1");
    game.wait_for_log("Game saved");
    const Bytes second_file = game.folder.read("player.sg0");

    const LoadedGameData data;
    const Save first = parse(first_file);
    const Save second = parse(second_file);
    EXPECT_EQ(second.header.description, "escape");
    EXPECT_LT(std::ranges::count(first.header.thumbnail, first.header.thumbnail[0]), THUMBNAIL_SIZE * 0.9);
    EXPECT_TRUE(first.level.reactor.destroyed && second.level.reactor.destroyed);
    EXPECT_LE(second.level.reactor.seconds_left, first.level.reactor.seconds_left);
    EXPECT_GT(second.progress.pilot.time_total, first.progress.pilot.time_total);
    EXPECT_TRUE(second.progress.cheated);
    EXPECT_EQ(second.progress.pilot.primary_weapon_flags, first.progress.pilot.primary_weapon_flags);
    EXPECT_GT(second.progress.pilot.primary_weapon_flags, 1);
}

} // namespace
