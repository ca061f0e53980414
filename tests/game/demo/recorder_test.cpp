/*
 * Drives the demo recorder through its newdemo_ calls and then checks either the events in the
 * saved file or the names in the demo folder. Most tests follow one path: start a recording, feed
 * it frames or values, stop it, and look at what was stored. Stopping asks for a name and blocks,
 * so the keys that answer are queued on game.input beforehand. The last tests make writing,
 * opening and renaming fail and read the warnings collected in screens.
 */
#include "demo_fixture.h"
#include "game/ports/flow.h"
#include "game/state/game_clock.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

namespace {

class DemoRecorder : public DemoTest {
protected:
    DemoRecorder() { start_in(); }

    // Ends the recording under a fixed name and returns the bytes of the file, so a later call in
    // the same test reads the newer demo.
    Bytes finish()
    {
        stop_recording_as("test");
        return game.files.read("demos/test.dem");
    }

    static string_array demos()
    {
        // Sorted because the expectations list the names in order.
        string_array names = list_demos();
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(DemoRecorder, RecordsAtMostTwentyFramesASecond)
{
    struct Case {
        fix frame_time;
        std::size_t recorded;
        int stored_time;
    };
    // At 1092 a frame, three frames add up to 3276, so a third of the 60 is stored, each with the
    // time of all three. At 4369 a frame is longer than that interval and each one is stored with
    // its own time.
    for (const auto& [frame_time, recorded, stored_time] : {Case{1092, 20, 3276}, Case{4369, 60, 4369}}) {
        newdemo_start_recording();
        for (int i = 0; i < 60; ++i) {
            newdemo_record_start_frame(frame_time);
            newdemo_record_viewer_object(*ConsoleObject);
            // No frame loop runs here, so the game clock is moved by hand.
            GameTime64 += frame_time;
        }
        const Bytes demo = finish();
        const auto starts = events_in(demo, ND_EVENT_START_FRAME, 3);
        ASSERT_THAT(starts, SizeIs(recorded));
        // The sixth stored start carries number 5: stored frames are numbered from zero, and
        // skipped ones leave no gap.
        EXPECT_THAT(starts[5], ElementsAre(11 + 1 + 70, 5, stored_time));
        // A skipped frame must drop its contents as well as its start, or objects would pile up in
        // the frame before.
        EXPECT_THAT(events_in(demo, ND_EVENT_VIEWER_OBJECT, 0), SizeIs(recorded));
    }
}

TEST_F(DemoRecorder, RecordsOnlyWhatHasChanged)
{
    me().energy = 150_fix;
    me().flags = 0x0800;
    newdemo_start_recording();
    // The value that comes twice shows what is left out, and the 7 shows what is written on a
    // change.
    for (const int value : {150, 150, 7}) {
        newdemo_record_player_energy(value);
        newdemo_record_primary_ammo(value);
        newdemo_record_player_flags(0x0c00);
        newdemo_record_player_weapon(true, 3);
        // The value adds only a tiny fraction to 20, so in whole units the distance stays the same
        // and is stored once.
        newdemo_record_homing_distance(20_fix + value);
    }
    Newdemo_state = ND_STATE_PAUSED; // between two levels
    newdemo_record_player_energy(8);

    using Events = std::vector<std::vector<int>>;
    const Bytes demo = finish();
    // Old value, then new. The energy was known to be 150 at the start, so the first two calls
    // write nothing, and neither does the 8 sent while paused.
    EXPECT_EQ(events_in(demo, ND_EVENT_PLAYER_ENERGY, 2), (Events{{150, 7}}));
    // Ammunition has no known value at first, so the first call is written with 150 as both old
    // and new.
    EXPECT_EQ(events_in(demo, ND_EVENT_PRIMARY_AMMO, 2), (Events{{150, 150}, {150, 7}}));
    // Both sets of flags share one number: the old 0x0800 in the upper half, the new 0x0c00 in the
    // lower.
    EXPECT_EQ(events_in(demo, ND_EVENT_PLAYER_FLAGS, 1), (Events{{0x08000c00}}));
    EXPECT_EQ(events_in(demo, ND_EVENT_PLAYER_WEAPON, 3), (Events{{1, 3, 0}}));
    EXPECT_EQ(events_in(demo, ND_EVENT_HOMING_DISTANCE, 1), (Events{{20}}));
}

TEST_F(DemoRecorder, AsksForANameAndProposesTheNextOne)
{
    const auto record = [] {
        newdemo_start_recording();
        newdemo_stop_recording();
    };
    game.input.press(KEY_ENTER).wait(2).type("my-demo").press(KEY_ENTER).wait(2); // neither will do
    game.input.press(KEY_ENTER).wait(2).type("run09").press(KEY_ENTER);
    record();
    // Enter alone takes the proposed name, which is run09 counted up to run10. Escape, further
    // down, throws the recording away, so the list stays as it was.
    game.input.press(KEY_ENTER);
    record();
    game.input.press(KEY_ESC);
    record();
    EXPECT_THAT(demos(), ElementsAre("run09.dem", "run10.dem"));

    // The name is that of the temporary file itself in other letters. It must be kept as a demo,
    // in lower case.
    game.input.type("TmpDemo").press(KEY_ENTER);
    record();
    EXPECT_THAT(demos(), ElementsAre("run09.dem", "run10.dem", "tmpdemo.dem"));
}

TEST(DemoNames, AGameStartedAgainProposesNoNameFromBefore)
{
    // Each call builds and ends a whole game of its own, so whatever the second one proposes could
    // only have outlived the first.
    const auto record_in_a_game = [](const std::function<void(ScriptedInput&)>& answer) {
        WholeGame game;
        game.files.write("level01.rkl", datagen::write_level(MineBuilder::corridor(4).level));
        EXPECT_TRUE(game.start_level(1));
        answer(game.input);
        newdemo_start_recording();
        newdemo_stop_recording();
        return list_demos();
    };
    EXPECT_THAT(record_in_a_game([](ScriptedInput& input) { input.type("run09").press(KEY_ENTER); }),
                ElementsAre("run09.dem"));
    // Nothing is proposed, so the name is refused and the question dismissed.
    EXPECT_THAT(record_in_a_game([](ScriptedInput& input) { input.press(KEY_ENTER).wait(2).press(KEY_ESC); }),
                testing::IsEmpty());
}

TEST_F(DemoRecorder, KeepsTheDemoWhenTheQuestionIsClosedFromOutside)
{
    newdemo_start_recording();
    // Closing the question is not the same as Escape: the demo is kept, under a made-up name if
    // none was typed and otherwise under the text typed so far.
    game.input.wait(2).then(game_leave_menus);
    newdemo_stop_recording();

    newdemo_start_recording();
    game.input.type("half").wait(2).then([] { window_close(Game_wind); });
    WholeGame::call(newdemo_stop_recording);
    EXPECT_THAT(demos(), ElementsAre("half.dem", "tmp0.dem"));
}

TEST_F(DemoRecorder, AFullDiskEndsTheRecordingWithOneWarningAndTheGameGoesOn)
{
    note_screens();
    const FullDisk disk(1000);

    // More than the file's buffer holds, so that the writes themselves fail.
    newdemo_start_recording();
    // About 4,000,000 characters against a disk of 1000. Many writes fail, yet one warning is
    // allowed.
    for (int i = 0; i < 20'000; ++i)
        newdemo_record_hud_message(std::string(200, 'x'));
    game.run_frames(3);
    EXPECT_EQ(Newdemo_state, ND_STATE_NORMAL);

    // Here it shows only when the file is closed.
    newdemo_start_recording();
    game.run_seconds(2);
    newdemo_stop_recording();

    // One warning from each of the two recordings, and neither leaves a demo behind.
    EXPECT_THAT(screens, ElementsAre(HasSubstr("Writingthedemofailed"), HasSubstr("Writingthedemofailed")));
    EXPECT_THAT(demos(), ElementsAre());
    const fix64 time = GameTime64;
    game.run_frames(2);
    EXPECT_GT(GameTime64, time);
}

TEST_F(DemoRecorder, SaysSoWhenTheFileCannotBeMadeOrRenamed)
{
    note_screens();
    // Writing a file below taken.dem makes that name a folder, which a demo cannot replace.
    game.files.write("demos/taken.dem/file", "");
    newdemo_start_recording();
    stop_recording_as("taken");
    EXPECT_THAT(screens, ElementsAre(HasSubstr("couldnotberenamed")));
    // The recording is still there under its temporary name after the failed renaming. Removing it
    // also clears the path for the folder made next.
    EXPECT_TRUE(std::filesystem::remove(game.files.path() / TEMPORARY_DEMO));

    game.files.write("demos/tmpdemo.dem/file", "");
    newdemo_start_recording();
    EXPECT_THAT(screens.back(), HasSubstr("Cannotopendemotempfile"));
    EXPECT_EQ(Newdemo_state, ND_STATE_NORMAL);
}

} // namespace
