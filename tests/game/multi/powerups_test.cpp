/*
 * Checks which powerups a level starts with under the rules of a game, and what a ship may still
 * drop. Each test adds pickups to the standard mine and starts a game, which replaces, copies or
 * limits them; the tests then count what is left. A pickup that is not allowed turns into a shield
 * boost, so the boosts account for what was removed.
 */
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/powerup.h"
#include "multi_fixture.h"
#include "support/test_world.h"

using testing::ElementsAre;

namespace {

class Powerups : public MultiTest {
protected:
    // The standard mine has a pack of homing missiles already.
    static MineBuilder mine_with(std::initializer_list<int> powerups)
    {
        // The hostage becomes object 13, right behind the reactor, and the first of `powerups` 14.
        MineBuilder mine = standard_mine();
        mine.add_hostage(9);
        for (const int id : powerups)
            mine.add_powerup(id, 8);
        return mine;
    }

    static int count(int powerup) { return count_living(OBJ_POWERUP, powerup); }
};

} // namespace

TEST_F(Powerups, AFightHasNoRobotsHostagesOrKeysAndOnlyWhatTheHostAllows)
{
    const auto rules = [] {
        Netgame.AllowedItems &= ~(1U << 6 | 1U << 7); // fusion and homing
        Netgame.LowVulcan = 1;
    };
    start(NETGAME_ANARCHY, HOST, rules,
          mine_with({POW_VULCAN, POW_VULCAN_AMMO, POW_FUSION, POW_PLASMA, POW_KEY_RED, POW_EXTRA_LIFE,
                     POW_INVULNERABILITY, POW_INVULNERABILITY, POW_INVULNERABILITY, POW_CLOAK}));

    EXPECT_EQ(count_objects(OBJ_ROBOT) + count_objects(OBJ_HOSTAGE), 0);
    // The extra life turns into an invulnerability as well. That makes four, of which three may
    // stay.
    EXPECT_EQ(count(POW_INVULNERABILITY), 3);
    EXPECT_EQ(count(POW_CLOAK) + count(POW_PLASMA), 2);
    EXPECT_EQ(count(POW_SHIELD_BOOST), 6) << "homing, hostage, ammunition, fusion, key, the fourth invulnerability";
    // Object 14, the vulcan cannon, with the reduced load that LowVulcan gives.
    EXPECT_EQ(Objects[REACTOR + 2].powerup_info.count, 98);
    EXPECT_EQ(MaxPowerupsAllowed[POW_FUSION], 0);
    EXPECT_EQ(MaxPowerupsAllowed[POW_PLASMA], 1);
}

TEST_F(Powerups, ACooperativeLevelKeepsItsRobotsHostagesAndKeys)
{
    start(NETGAME_COOPERATIVE, HOST, {}, mine_with({POW_KEY_RED}));
    EXPECT_EQ(count_objects(OBJ_ROBOT), 4);
    EXPECT_EQ(count_objects(OBJ_HOSTAGE), 1);
    EXPECT_EQ(count(POW_KEY_RED), 1);
}

TEST_F(Powerups, WeaponsAreCopiedAndThenGuidedMissilesLimited)
{
    const auto rules = [] {
        Netgame.DuplicatePrimaries = 3;
        Netgame.DuplicateSecondaries = Netgame.SecondaryCap = 2;
    };
    start(NETGAME_ANARCHY, HOST, rules, mine_with({POW_PLASMA, POW_MEGA, POW_HOMING_1, POW_SMART, POW_SMART}));
    EXPECT_EQ(count(POW_PLASMA), 3);
    EXPECT_EQ(count(POW_MEGA), 2);
    EXPECT_EQ(count(POW_HOMING_4), 0);
    EXPECT_EQ(count(POW_HOMING_1), 2);
    EXPECT_EQ(count(POW_SMART), 2);
    // One for the hostage, two for the four homing pickups after copying, and two for the four
    // smart ones: SecondaryCap leaves two of each.
    EXPECT_EQ(count(POW_SHIELD_BOOST), 1 + 2 + 2);

    // A joiner has the host's copies, but only of the level that it joined.
    multi_received_objects = true;
    // Uses up the flag, so that the second call copies again: 3 times 3 is 9.
    multi_prep_level();
    EXPECT_EQ(count(POW_PLASMA), 3);
    multi_prep_level();
    EXPECT_EQ(count(POW_PLASMA), 9);
}

TEST_F(Powerups, AShipDropsOnlyWhatTheMineHasRoomFor)
{
    start(NETGAME_ANARCHY, HOST, {}, mine_with({POW_FUSION, POW_PLASMA, POW_PROXIMITY, POW_QUAD_LASER}));
    Bytes caps = padded("24");
    // Byte 0 is the type, so the cap of a powerup stands at 1 + its id. The other caps are sent as
    // zero, fusion among them.
    caps[1 + POW_PLASMA] = caps[1 + POW_PROXIMITY] = 2;
    caps[1 + POW_HOMING_1] = 7;
    receive(ANN, caps);
    EXPECT_EQ(MaxPowerupsAllowed[POW_FUSION], 1) << "a cap never falls";

    player& me = local_player();
    me.primary_weapon_flags = 1 << PLASMA_INDEX | 1 << FUSION_INDEX;
    me.secondary_ammo = {2, 5, 7, 1, 0};
    me.flags |= PLAYER_FLAGS_QUAD_LASERS;
    Proximity_dropped = 1;
    multi_powcap_cap_objects();

    // The mine holds one of each. Plasma may have two and stays; fusion may have one and goes, as
    // do the quad lasers.
    EXPECT_EQ(me.primary_weapon_flags, 1 << PLASMA_INDEX);
    // Homing has a cap of 7 with a pack of four in the mine, which leaves 3 of 5. One more pack of
    // proximity bombs fits, so 4 of 7 stay. The smart missile has no room, and the first kind is
    // not limited.
    EXPECT_THAT(me.secondary_ammo, ElementsAre(2, 3, 4, 0, 0));
    EXPECT_FALSE(me.flags & PLAYER_FLAGS_QUAD_LASERS);
    EXPECT_EQ(Proximity_dropped, 0);
}
