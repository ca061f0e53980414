/*
 * Tests sounds that have a place in the mine: how numbers map to samples, how loud and from which
 * side a sound arrives, and how long a loop lives. A loop is linked to a point or an object, and
 * each sync, by digi_sync_sounds or a world step, works out again whether it can be heard.
 * HeardSounds records the channels that result.
 */
#include "game/world/objects/sound_objects.h"

#include "engine/audio/digi.h"
#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/assets/sound_map.h"
#include "support/heard_sounds.h"
#include "support/test_world.h"

namespace {

constexpr int FAN = 40;
constexpr int ENGINE = 41;

// A corridor with a door after room 2 and a powerup in room 2.
class PlacedSound : public WorldTest {
protected:
    PlacedSound()
    {
        MineBuilder mine = MineBuilder::corridor(20);
        mine.add_door(2, SIDE_AHEAD);
        thing = mine.add_powerup(0, 2);
        start_test_level(mine.level);
    }

    static SoundLevels levels(const vms_vector& pos, int segnum, fix reach = DEFAULT_SOUND_REACH)
    {
        // The listener is in the middle of room 0, facing along z, and the sound has full volume,
        // so the result shows the effect of distance and direction alone.
        return digi_get_sound_loc(vmd_identity_matrix, {}, 0, pos, segnum, FIX_ONE, reach);
    }

    static int loop_in_room(int segnum, int sound = FAN, int sidenum = 0)
    {
        return digi_link_sound_to_pos(sound, segnum, sidenum, {0, 0, segnum * ROOM_SIZE}, true, FIX_ONE);
    }

    HeardSounds heard;
    int thing = 0;
};

} // namespace

TEST_F(PlacedSound, NumbersTranslateBothWaysAndBadOnesAreSilent)
{
    Sounds[5] = 77;
    Sounds[6] = NO_SOUND_SAMPLE;
    Sounds[7] = 252;
    EXPECT_EQ(digi_xlat_sound(5), 77);
    EXPECT_EQ(digi_unxlat_sound(77), 5);
    for (const int bad : {-1, 6, 7, 250, 255}) {
        EXPECT_EQ(digi_xlat_sound(bad), -1);
        EXPECT_EQ(digi_play_sample(bad, FIX_ONE), -1);
    }

    // With low memory a number first passes through AltSounds: 9 leads to 5 and on to 77, and 77
    // leads back to 9. Number 5 has no usable entry there.
    GameArg.lowmem = true;
    AltSounds[9] = 5;
    AltSounds[10] = 251;
    EXPECT_EQ(digi_xlat_sound(9), 77);
    EXPECT_EQ(digi_unxlat_sound(77), 9);
    EXPECT_EQ(digi_xlat_sound(5), -1);
    EXPECT_EQ(digi_xlat_sound(10), -1);
    GameArg.lowmem = false;

    GameSounds[FAN].data = nullptr;
    EXPECT_EQ(loop_in_room(1), -1);
    // Room 20 is one past the last, and the slot after the powerup holds no object. The volume of
    // 9 further down, out of 65536, is too faint to take a channel.
    EXPECT_EQ(loop_in_room(20, ENGINE), -1);
    EXPECT_EQ(digi_link_sound_to_object(ENGINE, thing + 1, true, FIX_ONE), -1);
    digi_play_sample_3d(ENGINE, 0, 9);
    EXPECT_TRUE(heard.channels.empty());
}

TEST_F(PlacedSound, FadesAlongTheWayThroughTheMineAndComesFromItsSide)
{
    EXPECT_EQ(levels({0, 0, 40_fix}, 2), (SoundLevels{0.875_fix, 0.5_fix})); // 40 of 5/4 x 256
    // A reach of 16 ends at 16 * 5 / 4 = 20, so the sound has just faded out. In room 4 distance
    // alone would leave 1 - 80 / 320 = 0.75, so that silence is the door's doing.
    EXPECT_EQ(levels({0, 0, 20_fix}, 1, 16_fix), SoundLevels{});
    EXPECT_EQ(levels({0, 0, 80_fix}, 4), SoundLevels{}); // behind the door

    EXPECT_EQ(levels({5_fix, 0, 0}, 0).pan, 1_fix);
    EXPECT_EQ(levels({-5_fix, 0, 0}, 0).pan, 0);
    GameCfg.ReverseStereo = 1;
    EXPECT_EQ(levels({5_fix, 0, 0}, 0).pan, 0);
    GameCfg.ReverseStereo = 0;
}

TEST_F(PlacedSound, ThatLoopsIsHeardWhileTheDoorStandsOpen)
{
    // The link is made although nothing can be heard yet, and a later frame starts the loop once
    // the door is open.
    EXPECT_NE(loop_in_room(4), -1);
    step_world();
    EXPECT_EQ(heard.loops_playing(), 0);

    wall_toggle(2, SIDE_AHEAD);
    step_world();
    ASSERT_EQ(heard.loops_playing(), 1);
    EXPECT_EQ(heard.channels[0].volume, 0.75_fix);

    // Now 60 away: 1 - 60 / 320 = 0.8125. The ship is turned so that z is on its right.
    move_object_to(ship(), {0, 0, 20_fix});
    ship().orient = {{0, 0, 1_fix}, {0, 1_fix, 0}, {-1_fix, 0, 0}};
    digi_sync_sounds();
    EXPECT_EQ(heard.channels[0].volume, 0.8125_fix);
    EXPECT_EQ(heard.channels[0].pan, 1_fix);

    // Long enough for the door to shut again.
    run_world(6_fix);
    EXPECT_EQ(heard.loops_playing(), 0);
}

TEST_F(PlacedSound, EndsWithItsObjectEvenWhenTheSlotIsTakenAgain)
{
    digi_link_sound_to_object(ENGINE, thing, true, FIX_ONE);
    digi_link_sound_to_object(FAN, thing, true, FIX_ONE);
    digi_kill_sound_linked_to_object(thing);
    EXPECT_EQ(heard.loops_playing(), 0);

    digi_link_sound_to_object(ENGINE, thing, true, FIX_ONE);
    digi_sync_sounds();
    EXPECT_EQ(heard.loops_playing(), 1);
    obj_delete(thing);
    // The slot freed last is handed out first, so the light now has the powerup's number. The loop
    // must not pass to it.
    ASSERT_EQ(obj_create(OBJ_LIGHT, 0, 0, {}, nullptr, 0, CT_LIGHT, MT_NONE, RT_NONE), thing);
    digi_sync_sounds();
    EXPECT_EQ(heard.loops_playing(), 0);
}

TEST_F(PlacedSound, IsKilledBySideAndSoundPausedAndStopped)
{
    loop_in_room(1, FAN, SIDE_TOP);
    loop_in_room(1, ENGINE, SIDE_TOP);
    loop_in_room(1, FAN, SIDE_LEFT);
    digi_kill_sound_linked_to_segment(1, SIDE_TOP, FAN);
    EXPECT_EQ(heard.loops_playing(), 2);
    // Here -1 matches any sound on that side, and the loop on the left stays.
    digi_kill_sound_linked_to_segment(1, SIDE_TOP, -1);
    EXPECT_EQ(heard.loops_playing(), 1);

    digi_pause_digi_sounds();
    EXPECT_EQ(heard.loops_playing(), 0);
    ship().pos.z += 1_fix;
    digi_resume_digi_sounds();
    EXPECT_EQ(heard.loops_playing(), 1);

    digi_stop_digi_sounds();
    // The loop left from before must be gone after the stop, or the last of these 150 would find
    // no room.
    for (int i = 0; i < 150; ++i)
        ASSERT_NE(loop_in_room(1), -1);
    EXPECT_EQ(loop_in_room(1), -1);
    EXPECT_EQ(heard.loops_playing(), 150);
}
