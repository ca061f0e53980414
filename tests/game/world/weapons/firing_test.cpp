/*
 * Checks firing from the trigger to the damage done: rate, cost, kind and place of the shots, and
 * what stops them. The pilot's own shots go through do_laser_firing_player and do_missile_firing,
 * and those of other players through do_laser_firing and net_missile_firing. The tests write the
 * values they need into Weapon_info, advance the world by frames and then read the supplies, the
 * shots in flight or the shields that the target has lost. Fire times, supplies and the selected
 * weapon are globals, so a test with several cases calls start() or resets them itself.
 */
#include "game/world/weapons/firing.h"

#include "game/assets/sound_ids.h"
#include "game/assets/weapon_info.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/world/objects/death.h"
#include "game/world/weapons/laser.h"
#include "game/world/weapons/weapon.h"
#include "support/heard_sounds.h"
#include "support/hud_messages.h"
#include "support/printers.h"
#include "support/test_world.h"

#include <gmock/gmock.h>

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Far more than a case takes away, so that the robot survives and the loss can be read off
// exactly. The highest total for a primary is 8 x 2 x 11 = 176, for plasma.
constexpr fix TARGET_SHIELDS = 1000_fix;
constexpr vms_vector AHEAD{0, 0, 1_fix};

// A fully armed ship in a corridor, with a heavy robot that holds still 40 units ahead.
class Firing : public WorldTest {
protected:
    Firing() { start(); }

    // Separate from the constructor so that a test can begin again for each of its cases.
    void start()
    {
        reset_test_world();
        Difficulty_level = 2;
        MineBuilder mine = MineBuilder::corridor(4);
        // This only takes the address of the slot. The robot's fields are set after
        // start_test_level, so that starting the level cannot overwrite them.
        target = &Objects[mine.add_robot(TEST_ROBOT_GUNNER, 2)];
        start_test_level(mine.level);
        target->control_type = CT_NONE;
        target->shields = TARGET_SHIELDS;
        target->physics_info.mass = 10000_fix;

        // Five bits, one for each of the weapons 0 to 4.
        me.primary_weapon_flags = me.secondary_weapon_flags = 0x1f;
        me.primary_ammo[VULCAN_INDEX] = 100;
        me.secondary_ammo.fill(5);
        // A fire time of zero is already due, so the first frame with the trigger held fires.
        Next_laser_fire_time = Next_missile_fire_time = 0;
        Primary_weapon = LASER_INDEX;
        Missile_gun = 0;
    }

    // Moves the world on before it asks for shots, so after the last frame the newest shots have
    // not moved yet. The result counts firings, not shots: one laser firing makes two shots.
    static int hold_trigger(int frames, fix frame_time = TEST_FRAME_TIME)
    {
        int firings = 0;
        for (int frame = 0; frame < frames; ++frame) {
            step_world(frame_time);
            firings += do_laser_firing_player();
        }
        return firings;
    }

    // One value of each shot in flight, in the order of firing.
    static std::vector<int> shots(int (*value)(const object&))
    {
        std::vector<int> values;
        // The order of firing is read from the order of the slots, which holds as long as new
        // shots take rising slots.
        for (const object& obj : object_slots())
            if (obj.type == OBJ_WEAPON)
                values.push_back(value(obj));
        return values;
    }

    static std::vector<int> shot_types()
    {
        return shots([](const object& shot) -> int { return shot.id; });
    }

    static void clear_shots()
    {
        clear_transient_objects(true);
        // Deleting objects disturbs the order in which slots are handed out, on which shots()
        // relies, so the bookkeeping is reset as well.
        special_reset_objects();
    }

    fix damage_done() const { return TARGET_SHIELDS - target->shields; }

    player& me = local_player();
    object* target = nullptr;
};

TEST_F(Firing, EachPrimaryHasItsRateCostAndDamage)
{
    struct Case {
        int index;
        // A gun's wait and cost can come from another table entry than its damage: spreadfire is
        // priced by entry 12 but its shots are of type 20.
        int priced_as, flies_as;
        fix wait, energy, strength;
        int firings, shots_a_firing, rounds_used; // in just under a second
    };
    const Case cases[] = {
        {LASER_INDEX, 0, 0, 0.25_fix, 0.5_fix, 10_fix, 4, 2, 0},
        {VULCAN_INDEX, 11, 11, 0.0625_fix, 0, 4_fix, 16, 1, 16},
        {SPREADFIRE_INDEX, 12, 20, 0.2_fix, 0.75_fix, 7_fix, 5, 3, 0},
        {PLASMA_INDEX, 13, 13, 0.125_fix, 1.5_fix, 11_fix, 8, 2, 0},
        {FUSION_INDEX, 14, 14, 0.5_fix, 2_fix, 30_fix, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        start();
        Primary_weapon = c.index;
        Weapon_info[c.priced_as].fire_wait = c.wait;
        Weapon_info[c.priced_as].energy_usage = c.energy;
        Weapon_info[c.flies_as].strength[Difficulty_level] = c.strength;
        ship().movement_type = MT_NONE; // no recoil spoils the aim

        // The 63 frames end just before one second. A laser with a wait of 0.25 s fires at 0,
        // 0.25, 0.5 and 0.75 s, and one more frame would add a fifth firing.
        EXPECT_EQ(hold_trigger(63), c.firings);
        EXPECT_EQ(me.energy, 100_fix - c.firings * c.energy);
        EXPECT_EQ(me.primary_ammo[VULCAN_INDEX], 100 - c.rounds_used);
        // The shots fired last still need time to cover the 40 units to the robot.
        run_world(1_fix);
        // For the laser this is 4 firings x 2 shots x 10 = 80.
        EXPECT_EQ(damage_done(), c.firings * c.shots_a_firing * c.strength);
    }
}

TEST_F(Firing, EachSecondaryHasItsRateCostAndDamage)
{
    const int types[] = {8, 15, 16, 17, 18};
    for (int index = 0; index < MAX_SECONDARY_WEAPONS; ++index) {
        SCOPED_TRACE(index);
        start();
        weapon_info& info = Weapon_info[types[index]];
        info.fire_wait = int_to_fix(index + 1);
        info.strength[Difficulty_level] = int_to_fix(20 + index);
        // Without a blast radius just the direct hit counts, and without drag the bomb keeps its
        // speed all the way.
        info.damage_radius = info.drag = 0;
        Secondary_weapon = index;
        GameTime64 = 10_fix;

        // The speed must be set before firing, because a bomb takes it over when it is dropped. At
        // 50 units a second it covers the 40 units to the robot within the second that follows.
        ship().physics_info.velocity = {0, 0, 50_fix}; // which is all that carries a bomb
        do_missile_firing(false);
        // Stops the ship after the launch, so that it does not follow its own bomb into the robot.
        ship().movement_type = MT_NONE;

        EXPECT_THAT(shot_types(), ElementsAre(types[index]));
        EXPECT_EQ(me.secondary_ammo[index], 4);
        EXPECT_EQ(me.energy, 100_fix);
        // The clock stands at 10 s and the wait is index + 1 seconds, so the first weapon is ready
        // again at 11 s.
        EXPECT_EQ(Next_missile_fire_time, int_to_fix(11 + index));
        run_world(1_fix);
        EXPECT_EQ(damage_done(), int_to_fix(20 + index));
    }
}

TEST_F(Firing, TheRateDoesNotDependOnTheFrameRate)
{
    Weapon_info[WEAPON_ID_LASER_1].fire_wait = FIX_ONE / 16;
    for (const int frames_a_second : {4, 16, 256}) {
        GameTime64 = Next_laser_fire_time = 0;
        // At 4 frames a second each frame spans four waits, so the shots that fell due within it
        // must be made up together. Both ends of the second count, hence 17 and not 16.
        EXPECT_EQ(hold_trigger(frames_a_second, FIX_ONE / frames_a_second), 17) << "at 0, 1/16 ... 1 s";
    }

    cheats.rapid_fire = true;
    GameTime64 = Next_laser_fire_time = 0;
    // The cheat replaces the table's wait: 26 firings with both ends counted make 25 intervals in
    // a second.
    EXPECT_EQ(hold_trigger(64), 26);
}

TEST_F(Firing, ATableWithoutWaitOrCountNeitherHangsNorDividesByZero)
{
    Weapon_info[WEAPON_ID_LASER_1].fire_wait = 0;
    Weapon_info[WEAPON_ID_LASER_1].fire_count = 0;
    // Without a wait the next fire time would not move past the clock, so one firing a frame is
    // the limit. The energy shows that a count of zero still fires and costs one unit each time.
    EXPECT_EQ(hold_trigger(3), 3);
    EXPECT_EQ(me.energy, 97_fix);
}

TEST_F(Firing, TheEasyLevelsPayLessEnergy)
{
    const fix costs[] = {0.5_fix, 0.75_fix, 1_fix, 1_fix, 1_fix};
    for (Difficulty_level = 0; Difficulty_level < NUM_DIFFICULTY_LEVELS; ++Difficulty_level) {
        me.energy = 100_fix;
        // Makes the laser ready again at once, as the clock runs on from level to level.
        Next_laser_fire_time = 0;
        hold_trigger(1);
        Flare_create(ship());
        // The laser firing and the flare cost one unit each at full price, hence the factor of
        // two. On level 1 that leaves 100 - 2 x 0.75 = 98.5.
        EXPECT_EQ(me.energy, 100_fix - 2 * costs[Difficulty_level]);
    }
}

TEST_F(Firing, AShipOutOfEnergyFallsBackOnTheVulcanUntilThatIsEmptyToo)
{
    me.energy = 1_fix;
    me.primary_ammo[VULCAN_INDEX] = 3;
    // This firing spends the last unit of energy, and the change to the vulcan follows from it in
    // the same frame.
    EXPECT_EQ(hold_trigger(1), 1);
    EXPECT_EQ(Primary_weapon, VULCAN_INDEX);
    EXPECT_EQ(hold_trigger(5 * 64), 3);
    Flare_create(ship());
    // Five seconds are enough for the three rounds to be gone, so a shot found here could only be
    // a flare fired without energy.
    EXPECT_THAT(shot_types(), IsEmpty());
}

TEST_F(Firing, EachLowSupplyIsAnnouncedOnceAsItIsReached)
{
    HeardSounds heard;
    // Fires one shot at a time and notes the supply left whenever the beep sounds. The supply is
    // passed as a function because it has to be read anew after each shot.
    const auto warned_at = [&](int weapon, const auto& supply) {
        Primary_weapon = weapon;
        std::vector<int> levels;
        while (supply() > 2) {
            hold_trigger(1, TEST_WEAPON_FIRE_WAIT);
            if (std::ranges::count(heard.take(), SOUND_WARNING_BEEP) != 0)
                levels.push_back(supply());
        }
        return levels;
    };
    // Uses up the firing that is due at time 0. Without it the first long frame would contain two
    // firings and the supply would skip a value.
    hold_trigger(1);
    // The beep comes with the first value below 80, 40 and 20 rounds, and below 20, 10 and 5 units
    // of energy.
    EXPECT_THAT(warned_at(VULCAN_INDEX, [&] { return me.primary_ammo[VULCAN_INDEX]; }), ElementsAre(79, 39, 19));
    EXPECT_THAT(warned_at(LASER_INDEX, [&] { return fix_to_int(me.energy); }), ElementsAre(19, 9, 4));
    EXPECT_THAT(take_hud_messages(), ElementsAre("Vulcan ammo warning.", "Vulcan ammo low.", "Vulcan ammo critical!",
                                                 "Energy warning.", "Energy low.", "Energy critical!"));
}

TEST_F(Firing, SelectingANearlyEmptyVulcanWarnsOfIt)
{
    using Texts = std::vector<std::string>;
    // The limits on selecting differ from those while firing: the text changes between 83 and 82
    // rounds and again between 41 and 40.
    for (const auto& [rounds, expected] : {std::pair{83, Texts{}},
                                           {82, {"Vulcan ammo low."}},
                                           {41, {"Vulcan ammo low."}},
                                           {40, {"Vulcan ammo critical!"}}}) {
        // Puts the laser back in hand, so that each case is a real change of weapon.
        Primary_weapon = LASER_INDEX;
        me.primary_ammo[VULCAN_INDEX] = static_cast<std::uint16_t>(rounds);
        select_weapon(VULCAN_INDEX, WeaponKind::primary, SELECT_REARM);
        EXPECT_EQ(take_hud_messages(), expected) << rounds;
    }
}

TEST_F(Firing, TheDeadAndTheUnarmedFireNothing)
{
    me.secondary_ammo[PROXIMITY_INDEX] = 0;
    // Tried while the pilot is still alive, so it is the lack of bombs that stops this one.
    do_missile_firing(true);
    Player_is_dead = true;
    Global_laser_firing_count = 1;
    do_missile_firing(false);
    EXPECT_EQ(do_laser_firing_player(), 0);
    // A firing that was already waiting is dropped, or it would go off later.
    EXPECT_EQ(Global_laser_firing_count, 0);
    EXPECT_THAT(shot_types(), IsEmpty());
}

TEST_F(Firing, QuadLasersFireFourShotsOfTheLevelAtFullDamageWithOneSound)
{
    me.laser_level = 2;
    me.flags |= PLAYER_FLAGS_QUAD_LASERS;
    hold_trigger(1);
    EXPECT_THAT(shot_types(), ElementsAre(2, 2, 2, 2));
    // The two ordinary guns fire first, and the extra pair sits one unit further out on either
    // side.
    EXPECT_THAT(shots([](const object& shot) { return shot.pos.x; }), ElementsAre(-2_fix, 2_fix, -3_fix, 3_fix));
    EXPECT_THAT(shots([](const object& shot) { return shot.laser_info.multiplier; }), Each(1_fix));
    // Sound is left to the first shot alone, so that a volley is not heard four times.
    EXPECT_THAT(shots([](const object& shot) -> int { return shot.flags; }),
                ElementsAre(0, OF_SILENT, OF_SILENT, OF_SILENT));
}

TEST_F(Firing, SpreadfireTurnsItsFanAndMissilesTakeTurns)
{
    Primary_weapon = SPREADFIRE_INDEX;
    hold_trigger(16);
    // One fan upright and the next flat, or the other way about: the turn goes on from the last shot of any game.
    const std::vector<fix> up_first = {6.25_fix, -6.25_fix, 0, 0, 0, 0};
    const std::vector<fix> flat_first = {0, 0, 0, 6.25_fix, -6.25_fix, 0};
    const auto spread = std::pair(shots([](const object& shot) { return shot.physics_info.velocity.y; }),
                                  shots([](const object& shot) { return shot.physics_info.velocity.x; }));
    // Each fan has one shot in the middle and two that part at 6.25, along y in one fan and along
    // x in the other. Comparing both lists as a pair makes sure that the two fans differ.
    EXPECT_THAT(spread, testing::AnyOf(testing::Pair(up_first, flat_first), testing::Pair(flat_first, up_first)));

    clear_shots();
    // The calls launch without waiting for the rearm time, so three in a row give three missiles
    // from alternating sides.
    for (int i = 0; i < 3; ++i)
        do_missile_firing(false);
    EXPECT_THAT(shots([](const object& shot) { return shot.pos.x; }), ElementsAre(-1_fix, 1_fix, -1_fix));
    EXPECT_THAT(shots([](const object& shot) { return shot.pos.z; }), Each(4_fix)) << "the tail is at the gun";
}

TEST_F(Firing, AFusionChargeScalesTheDamageAndTheShotKicksBack)
{
    struct Case {
        std::uint32_t mode;
        fix charge, multiplier;
    };
    // For a single player the factor is 1 plus half the charge, so 4 gives 3 and 6 gives 4. In a
    // network game a charge of 1 gives 0.75, half of 1.5, and a charge of 6 gives no more than 1.
    const Case cases[] = {{GM_SINGLE_PLAYER, 0, 1_fix},
                          {GM_SINGLE_PLAYER, 4_fix, 3_fix},
                          {GM_SINGLE_PLAYER, 6_fix, 4_fix},
                          {GM_NETWORK, 1_fix, 0.75_fix},
                          {GM_NETWORK, 6_fix, 1_fix}};
    for (const Case& c : cases) {
        start();
        Game_mode = c.mode;
        Fusion_charge = c.charge;
        do_laser_firing(0, FUSION_INDEX, 0, 0, 1, AHEAD);
        EXPECT_THAT(shots([](const object& shot) { return shot.laser_info.multiplier; }),
                    ElementsAre(c.multiplier, c.multiplier));
        EXPECT_EQ(Fusion_charge, 0);
        // The kick is the same for every charge. The ship is at rest before each case because
        // start() sets up the world again.
        EXPECT_EQ(ship().physics_info.velocity, vm_vec_make(0, 0, -32_fix));
    }
}

TEST_F(Firing, AGunInTheRockFiresNothingButIsPaidFor)
{
    move_object_to(ship(), {9_fix, 0, 0});
    do_laser_firing_player();
    // The guns are 2 units either side of the ship, at x = 7 and x = 11, and the wall is at x =
    // 10. Just the left shot is made, yet the full unit of energy is charged.
    EXPECT_THAT(shots([](const object& shot) { return shot.pos.x; }), ElementsAre(7_fix));
    EXPECT_EQ(me.energy, 99_fix);
}

TEST_F(Firing, ABombKeepsTheShipsSpeedAndSparesItForTwoSeconds)
{
    ship().physics_info.velocity = {0, 0, -20_fix};
    do_missile_firing(true);
    const object& bomb = *find_object(OBJ_WEAPON);
    EXPECT_EQ(bomb.physics_info.velocity, vm_vec_make(0, 0, -20_fix));

    // The bomb was dropped at time 0, so these two times lie either side of the two seconds in
    // which it ignores its own ship.
    GameTime64 = 1.9_fix;
    EXPECT_TRUE(laser_are_related(object_number(bomb), 0));
    GameTime64 = 2.1_fix;
    EXPECT_FALSE(laser_are_related(object_number(bomb), 0));

    const int shot = Laser_create_new(AHEAD, {}, 0, 0, WEAPON_ID_PLASMA, false);
    const int other = Laser_create_new(AHEAD, {}, 0, 0, WEAPON_ID_PLASMA, false);
    EXPECT_TRUE(laser_are_related(shot, other));
    EXPECT_FALSE(laser_are_related(shot, object_number(bomb))) << "one can shoot one's own bombs";
    EXPECT_FALSE(laser_are_related(shot, object_number(*target)));
}

TEST_F(Firing, AShotThatHasStalledVanishesButAFlareBurnsOn)
{
    Flare_create(ship());
    do_missile_firing(false);
    EXPECT_NEAR(find_object(OBJ_WEAPON)->lifeleft, TEST_WEAPON_LIFETIME, 1_fix);
    // A speed of 1.9 is slow enough to count as stalled for the missile, while the flare is
    // exempt.
    for (object& obj : object_slots())
        obj.physics_info.velocity = {0, 0, obj.type == OBJ_WEAPON ? 1.9_fix : 0};

    run_world(0.25_fix);
    EXPECT_THAT(shot_types(), ElementsAre(WEAPON_ID_FLARE));
    // The missile goes without an explosion.
    EXPECT_EQ(count_objects(OBJ_FIREBALL), 0);
}

TEST_F(Firing, APeersShotsAreRepeatedUnlessTheyNameWhatDoesNotExist)
{
    Game_mode = GM_NETWORK;
    const int peer = obj_create(OBJ_PLAYER, 1, 1, {0, 0, 20_fix}, &vmd_identity_matrix, TEST_SHIP_RADIUS, CT_REMOTE,
                                MT_PHYSICS, RT_POLYOBJ);
    Players[1].objnum = peer;
    Primary_weapon = PLASMA_INDEX;

    // Each of these three calls names something out of range: a sixth gun, a laser level that is
    // no laser, and a missile number that stands for no missile. The pilot's own selection must
    // stay untouched as well.
    do_laser_firing(peer, 5, 0, 0, 1, AHEAD);
    do_laser_firing(peer, LASER_INDEX, WEAPON_ID_MEGA, 0, 1, AHEAD);
    net_missile_firing(1, 11, 0, AHEAD);
    EXPECT_THAT(shot_types(), IsEmpty());
    EXPECT_EQ(Primary_weapon, PLASMA_INDEX);

    do_laser_firing(peer, VULCAN_INDEX, 0, 0, 200, AHEAD);
    net_missile_firing(1, 15, 0, AHEAD);
    // The 200 rounds asked for are cut to three. The missile number is not the type of the shot,
    // as 15 makes a missile of type 9.
    EXPECT_THAT(shot_types(), ElementsAre(11, 11, 11, 9));

    clear_shots();
    for (const int track : {1, 350, 0xffff}) {
        Network_laser_track = track;
        net_missile_firing(1, 7, 0, AHEAD);
    }
    // Object 1 exists and is kept as the goal, whereas 350 and 0xffff name no object and leave the
    // missile without one.
    EXPECT_THAT(shots([](const object& shot) -> int { return shot.laser_info.track_goal; }), ElementsAre(1, -1, -1));
    // This stays at -1 because another player's shot must not be taken for the pilot's own.
    EXPECT_EQ(Player_fired_laser_this_frame, -1);
}

} // namespace
