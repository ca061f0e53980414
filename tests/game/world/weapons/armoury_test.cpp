/*
 * Checks what a pilot gains from touching powerups and which weapon is in hand afterwards. Most
 * tests hand a powerup to do_powerup through touch() and then look at the player's supplies, while
 * the later ones call the selection functions directly. Pickups and selection are linked, since a
 * new weapon may be selected at once, or after the trigger is let go, according to the order lists
 * in PlayerCfg. The game mode and the Netgame options change both what is gained and whether the
 * powerup stays in the mine.
 */
#include "game/world/weapons/weapon.h"

#include "game/assets/clips.h"
#include "game/state/controls.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/net_powerups.h"
#include "game/state/player_config.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon_order.h"
#include "support/test_world.h"

namespace {

using enum WeaponKind;

class Armoury : public WorldTest {
protected:
    Armoury() { start_test_level(MineBuilder::corridor(12).level); }

    // Returns whether the powerup is used up, which is not the same as whether it did anything: a
    // key in a network game is gained and still returns false. The object is a local one outside
    // the Objects table, and rounds matters only to a gun that carries its own ammunition.
    static bool touch(powerup_id id, int rounds = 0)
    {
        object powerup;
        powerup.id = id;
        powerup.powerup_info.count = rounds;
        return do_powerup(powerup);
    }

    player& pilot = local_player();
};

TEST_F(Armoury, BoostsShrinkWithDifficultyAndStopAtTheCap)
{
    pilot.energy = 100_fix;
    Difficulty_level = 0;
    EXPECT_TRUE(touch(POW_ENERGY));
    Difficulty_level = 4;
    EXPECT_TRUE(touch(POW_ENERGY));
    // The two boosts, one on the easiest level and one on the hardest, are checked by their sum of
    // 24.
    EXPECT_EQ(pilot.energy, 124_fix);

    pilot.shields = 199_fix;
    // One unit of room is enough to use up a whole boost. The next one finds the shields full and
    // is refused.
    EXPECT_TRUE(touch(POW_SHIELD_BOOST));
    EXPECT_FALSE(touch(POW_SHIELD_BOOST));
    EXPECT_EQ(pilot.shields, 200_fix);
}

TEST_F(Armoury, MissilesAndRoundsFillUpToTheirCaps)
{
    pilot.secondary_ammo = {};
    // Ten of each overshoot the limits, as ten packs of four concussions would make 40 against a
    // cap of 20. Results are ignored here because the later touches are refused.
    for (const powerup_id id : {POW_CONCUSSION_4, POW_HOMING_4, POW_PROXIMITY, POW_SMART, POW_MEGA, POW_VULCAN_AMMO})
        for (int i = 0; i < 10; ++i)
            touch(id);
    EXPECT_EQ(pilot.secondary_ammo, (std::array<std::uint16_t, 5>{20, 10, 10, 5, 5}));
    EXPECT_EQ(pilot.primary_ammo[VULCAN_INDEX], 784);
    EXPECT_FALSE(touch(POW_CONCUSSION_1));
    EXPECT_FALSE(touch(POW_VULCAN_AMMO));
}

TEST_F(Armoury, ASpareGunIsWorthEnergyAloneButStaysForOthers)
{
    for (const powerup_id id : {POW_LASER, POW_LASER, POW_LASER, POW_QUAD_LASER, POW_PLASMA})
        ASSERT_TRUE(touch(id));
    for (const powerup_id id : {POW_LASER, POW_QUAD_LASER, POW_PLASMA}) {
        // Starting from zero makes sure that there is room for the energy, so that any gain shows.
        pilot.energy = 0;
        Game_mode = GM_NETWORK;
        EXPECT_FALSE(touch(id));
        Game_mode = GM_SINGLE_PLAYER;
        EXPECT_TRUE(touch(id));
        EXPECT_GT(pilot.energy, 0);
    }
    EXPECT_EQ(pilot.laser_level, 3);
}

TEST_F(Armoury, AVulcanCannonBringsItsRoundsUnlessTheHostRationsThem)
{
    Netgame.LowVulcan = 1;
    const std::uint32_t coop = GM_NETWORK | GM_MULTI_COOP;
    // In a cooperative game the cannon brings the rounds it holds but at least 196, so 5 becomes
    // 196 even with LowVulcan set. In a plain network game the option applies and 300 becomes 98.
    for (const auto& [mode, held, gained] : {std::tuple{coop, 300, 300}, {coop, 5, 196}, {GM_NETWORK, 300, 98}}) {
        Game_mode = mode;
        // The cannon and its rounds are taken away again, or the next touch would count as a spare
        // gun.
        pilot.primary_weapon_flags = weapon_bit(LASER_INDEX);
        pilot.primary_ammo = {};
        EXPECT_TRUE(touch(POW_VULCAN, held));
        EXPECT_EQ(pilot.primary_ammo[VULCAN_INDEX], gained);
    }
}

TEST_F(Armoury, KeysStayInAMultiplayerMineAndTimedEffectsDoNotStack)
{
    EXPECT_TRUE(touch(POW_KEY_BLUE));
    Game_mode = GM_NETWORK;
    EXPECT_FALSE(touch(POW_KEY_GOLD));
    EXPECT_EQ(pilot.flags, PLAYER_FLAGS_BLUE_KEY | PLAYER_FLAGS_GOLD_KEY);

    GameTime64 = 5_fix;
    EXPECT_TRUE(touch(POW_CLOAK) && touch(POW_INVULNERABILITY));
    GameTime64 = 9_fix;
    EXPECT_FALSE(touch(POW_CLOAK) || touch(POW_INVULNERABILITY));
    // The refused cloak must not restart the first one, which still counts from 5 s.
    EXPECT_EQ(pilot.cloak_time, 5_fix);
}

TEST_F(Armoury, ConcussionsThatFindNoRoomGoBackIntoTheMine)
{
    Game_mode = GM_NETWORK;
    Netgame.RespawnConcs = 1;
    pilot.secondary_ammo[CONCUSSION_INDEX] = 17;
    EXPECT_TRUE(touch(POW_CONCUSSION_4));
    // With a cap of 20 and 17 on board, three of the four missiles fit and are noted for
    // respawning. The fourth becomes the one powerup in the mine.
    EXPECT_EQ(RespawningConcussions[0], 3);
    EXPECT_EQ(count_objects(OBJ_POWERUP), 1);
}

TEST_F(Armoury, ABetterGunIsSelectedOnlyOnceTheTriggerIsReleased)
{
    Controls.fire_primary_state = 1;
    touch(POW_PLASMA);
    touch(POW_SPREADFIRE);
    delayed_autoselect();
    EXPECT_EQ(Primary_weapon, LASER_INDEX);

    Controls.fire_primary_state = 0;
    delayed_autoselect();
    // Both guns were picked up while firing, and the better one wins although the other came
    // later. The change also costs a second before the next shot.
    EXPECT_EQ(Primary_weapon, PLASMA_INDEX);
    EXPECT_EQ(Next_laser_fire_time, GameTime64 + 1_fix);

    touch(POW_VULCAN);
    EXPECT_EQ(Primary_weapon, PLASMA_INDEX);
    touch(POW_PROXIMITY);
    EXPECT_EQ(Secondary_weapon, CONCUSSION_INDEX) << "bombs lie below the separator";
}

TEST_F(Armoury, AGunChosenBeforeTheShipWasLostIsNotSelectedForTheNextOne)
{
    Controls.fire_primary_state = 1;
    touch(POW_PLASMA);
    // Losing the ship leaves just the laser while the plasma choice is still waiting, so ownership
    // has to be checked again on release.
    pilot.primary_weapon_flags = weapon_bit(LASER_INDEX);
    Controls.fire_primary_state = 0;
    delayed_autoselect();
    EXPECT_EQ(Primary_weapon, LASER_INDEX);
}

TEST_F(Armoury, QuadLasersRankByTheirOwnEntry)
{
    PlayerCfg.PrimaryOrder = {ORDER_QUAD_LASERS, 4, 3, 2, 1, 0, ORDER_SEPARATOR};
    touch(POW_PLASMA);
    touch(POW_QUAD_LASER);
    touch(POW_FUSION);
    // The quad entry leads the list, so the fusion cannon does not replace the lasers. Ranked by
    // the plain laser's entry, they would come last.
    EXPECT_EQ(Primary_weapon, LASER_INDEX);
}

TEST_F(Armoury, RunningDryMovesDownTheListAndAtLastToTheLaser)
{
    touch(POW_VULCAN);
    touch(POW_FUSION);
    pilot.energy = 1.5_fix;
    // Fusion ranks higher, but 1.5 units of energy do not pay for it, while the vulcan needs
    // rounds only.
    auto_select_weapon(primary);
    EXPECT_EQ(Primary_weapon, VULCAN_INDEX);

    pilot.energy = 0;
    pilot.primary_ammo = {};
    auto_select_weapon(primary);
    EXPECT_EQ(Primary_weapon, LASER_INDEX);

    do_weapon_select(VULCAN_INDEX, primary);
    do_weapon_select(PLASMA_INDEX, primary);
    // The vulcan is owned but empty and the plasma cannon is not owned, so both requests are
    // refused.
    EXPECT_EQ(Primary_weapon, LASER_INDEX);
    do_weapon_select(FUSION_INDEX, primary);
    EXPECT_EQ(Primary_weapon, FUSION_INDEX) << "the key asks for no energy";
}

TEST_F(Armoury, CyclingPassesTheSeparatorUnlessThePilotForbidsIt)
{
    touch(POW_CONCUSSION_1);
    touch(POW_HOMING_1);
    touch(POW_PROXIMITY);
    // The homing missile was selected on pickup, so the first step down gives the concussion.
    // Weapons without ammunition are passed over, and the list wraps round after the bombs.
    for (const int expected : {CONCUSSION_INDEX, PROXIMITY_INDEX, HOMING_INDEX, CONCUSSION_INDEX}) {
        CycleSecondary();
        EXPECT_EQ(Secondary_weapon, expected);
    }
    PlayerCfg.CycleAutoselectOnly = 1;
    CycleSecondary();
    EXPECT_EQ(Secondary_weapon, HOMING_INDEX);
}

TEST_F(Armoury, OddAndDamagedOrderListsDoNoHarm)
{
    pilot.secondary_ammo = {};
    // With the separator on top nothing may be selected automatically, and there is no ammunition
    // either, yet a valid weapon must remain selected.
    PlayerCfg.SecondaryOrder = {ORDER_SEPARATOR, 4, 3, 2, 1, 0};
    auto_select_weapon(secondary);
    EXPECT_EQ(Secondary_weapon, CONCUSSION_INDEX);

    // 200 is no weapon, 1 appears twice, and 0 and 4 do not appear, so the whole list is replaced
    // by the default.
    PlayerCfg.SecondaryOrder = {200, 200, 3, 2, 1, 1};
    CycleSecondary();
    EXPECT_EQ(PlayerCfg.SecondaryOrder, DefaultSecondaryOrder);
}

TEST_F(Armoury, APowerupAnimatesUnlessItsClipTakesNoTime)
{
    object powerup = datagen::powerup_object(POW_ENERGY, TEST_VCLIP_POWERUP, 0, {});
    powerup.lifeleft = IMMORTAL_TIME;
    powerup.vclip_info.frametime = 0;
    FrameTime = 1.1_fix;
    do_powerup_frame(powerup);
    EXPECT_EQ(powerup.vclip_info.framenum, 1);

    // A frame that takes no time can never use up the elapsed time, so the picture has to stay as
    // it is.
    Vclip[TEST_VCLIP_POWERUP].frame_time = 0;
    do_powerup_frame(powerup);
    EXPECT_EQ(powerup.vclip_info.framenum, 1);
}

} // namespace
