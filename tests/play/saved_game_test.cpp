// Saving and restoring in the real program, with the player's keys.
#include "game/persist/save_format.h"
#include "game/ports/flow.h"
#include "game/state/game_mode.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/segment.h"
#include "game/world/objects/damage.h"
#include "support/running_game.h"
#include "support/test_world.h"
#include "support/whole_game.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

constexpr const char* SLOT_0 = "player.sg0";
constexpr const char* FIRE = "Control_L";
constexpr fix STURDY = 10000_fix;

// Needs the level that was saved. The views point into the file.
struct Save {
    explicit Save(Bytes bytes) : file(std::move(bytes))
    {
        ByteReader in(file);
        header = read_save_header(in).value();
        progress = read_saved_progress(in).value();
        level = read_saved_world(in, header.version, progress, Num_segments).value().level.value();
    }

    std::vector<int> signatures_of(object_type type) const
    {
        std::vector<int> signatures;
        for (const object& obj : level.objects)
            if (obj.type == type)
                signatures.push_back(obj.signature);
        return signatures;
    }

    Bytes file;
    SaveHeader header;
    SavedProgress progress;
    SavedLevel level;
};

class SavedGamePlay : public testing::Test {
protected:
    // Keys that are pressed blind cannot find a door, so the scene is set in this process: the reactor is gone, and
    // the ship faces a closed door with a robot at its back.
    Bytes set_the_scene()
    {
        Difficulty_level = 0; // the longest countdown
        EXPECT_TRUE(director.start_level(1));
        const auto door = std::ranges::find_if(level_walls(), [](const wall& w) {
            return w.type == WALL_DOOR && w.keys == WALL_KEY_NONE && w.flags == WALL_DOOR_AUTO;
        });
        door_num = static_cast<int>(door - level_walls().begin());
        const vms_vector room = compute_segment_center(Segments[door->segnum]);
        const vms_vector doorway = compute_center_point_on_side(Segments[door->segnum], door->sidenum);
        vms_matrix facing_door;
        vm_vector_2_matrix(facing_door, vm_vec_sub(doorway, room));

        object& robot = *find_object(OBJ_ROBOT);
        move_object_to(*ConsoleObject, vm_vec_scale_add(doorway, facing_door.fvec, -7_fix));
        move_object_to(robot, vm_vec_scale_add(doorway, facing_door.fvec, -19_fix));
        ConsoleObject->orient = robot.orient = facing_door;
        local_player().shields = robot.shields = STURDY;
        apply_damage_to_controlcen(*find_object(OBJ_CNTRLCEN), STURDY, local_player().objnum);

        ByteWriter out;
        write_saved_game("", Bytes(THUMBNAIL_SIZE), out);
        return out.to_bytes();
    }

    void restore_from_the_main_menu()
    {
        game.press("Down");
        game.press_for_new_screen("Return");
        game.press_for_new_screen("Return");
        game.wait_for_log("Level 1 begins");
        game.wait_for_frames(3);
    }

    // It needs no menu, since the restore has chosen a slot.
    Save quick_save()
    {
        const Bytes old_file = game.folder.read(SLOT_0);
        game.press("alt+F1");
        game.wait_for("the saved game", [&] { return game.folder.read(SLOT_0) != old_file; });
        return Save(game.folder.read(SLOT_0));
    }

    // A shot opens the door, and again whenever it has closed.
    Save save_in_mid_fight()
    {
        std::optional<Save> save;
        game.wait_for("a save with a moving door, shots in flight and a ship that was hit", [&] {
            game.press(FIRE);
            save.emplace(quick_save());
            return save->level.walls[door_num].state == WALL_DOOR_OPENING && !save->signatures_of(OBJ_WEAPON).empty() &&
                   save->progress.pilot.shields < STURDY;
        });
        return std::move(*save);
    }

    WholeGame director;
    RunningGame game;
    int door_num = 0;
};

TEST_F(SavedGamePlay, AFightSavedWithTheKeysGoesOnAfterTheProgramWasKilled)
{
    game.folder.write(SLOT_0, set_the_scene());
    game.start({"-notitles"});
    game.press_for_new_screen("Return"); // a new pilot
    restore_from_the_main_menu();
    game.press_for_new_screen("alt+F2");
    game.press("Return");
    game.type("escape");
    game.press("Return");
    game.wait_for_log("Game saved");
    const Save before = save_in_mid_fight();
    EXPECT_LT(std::ranges::count(before.header.thumbnail, before.header.thumbnail[0]), THUMBNAIL_SIZE * 0.9);

    // Starting again kills the first process. With no further shot, only the restored motion can open the door.
    game.start({"-notitles", "-pilot", "player"});
    restore_from_the_main_menu();
    game.wait_for("the open door", [&] { return quick_save().level.walls[door_num].flags & WALL_DOOR_OPENED; });
    const Save after = quick_save();
    EXPECT_EQ(after.header.description, "escape");
    EXPECT_TRUE(before.level.reactor.destroyed && after.level.reactor.destroyed);
    EXPECT_LE(after.level.reactor.seconds_left, before.level.reactor.seconds_left);
    EXPECT_GT(after.progress.pilot.time_total, before.progress.pilot.time_total);
    EXPECT_LE(after.progress.pilot.shields, before.progress.pilot.shields);
    EXPECT_GT(after.progress.pilot.shields, STURDY / 2);
    EXPECT_EQ(after.signatures_of(OBJ_ROBOT), before.signatures_of(OBJ_ROBOT));
}

} // namespace
