// A short match in each of the five modes, decided with real shots.
#include "engine/platform/key_codes.h"
#include "game/world/objects/object.h"
#include "play/multiplayer/views.h"

using testing::ElementsAre;

namespace {

class Modes : public testing::Test {
protected:
    void expect_points(const std::vector<int>& expected)
    {
        for (Peer* peer : party.living_peers()) {
            const auto points = peer->ask([] {
                std::vector<int> list;
                for (const player& pilot : std::span(Players).first(N_players))
                    list.push_back(pilot.net_kills_total);
                return list;
            });
            EXPECT_EQ(points, expected) << peer->callsign();
        }
    }

    // Returns when the level's first robot is gone from every machine.
    void shoot_a_robot(Peer& hunter)
    {
        const object robot = hunter.ask([] { return *obj_find_first_of_type(OBJ_ROBOT); });
        const int objnum = hunter.ask([] { return object_number(*obj_find_first_of_type(OBJ_ROBOT)); });
        const auto is_gone = [objnum] { return Objects[objnum].type != OBJ_ROBOT; };
        ASSERT_TRUE(party.holds_everywhere([=] { return !is_gone() && Objects[objnum].id == robot.id; }));

        hunter.hold(KEY_LCTRL);
        party.run_until("the robot's end", [&] {
            return hunter.ask([=] {
                local_player().shields = MAX_SHIELDS;
                if (!is_gone())
                    confront(objnum);
                return is_gone();
            });
        });
        hunter.release(KEY_LCTRL);
        party.run_until_everywhere("the news of it", is_gone);
    }

    bool has_robots()
    {
        return party[1].ask([] { return obj_find_first_of_type(OBJ_ROBOT) != nullptr; });
    }

    LanParty party;
};

TEST_F(Modes, InAnarchyEveryKillCounts)
{
    party.start_match(3, {.peer_to_peer = false, .short_packets = true});
    EXPECT_FALSE(has_robots());
    party.shoot_down({{0, 1}});
    party.shoot_down({{2, 0}});
    party.shoot_down({{2, 1}});
    expect_kills(party, {{0, 1}, {2, 0}, {2, 1}});
    expect_points({1, 0, 2});
}

TEST_F(Modes, InATeamGameKillingAFriendCostsAPoint)
{
    party.start_match(3, {.mode = NETGAME_TEAM_ANARCHY}); // the host against the other two
    party.shoot_down({{0, 1}});
    party.shoot_down({{1, 2}});
    expect_kills(party, {{0, 1}, {1, 2}});
    for (Peer* peer : party.living_peers())
        EXPECT_THAT(peer->ask([] { return team_kills; }), ElementsAre(1, -1)) << peer->callsign();
}

TEST_F(Modes, InRobotAnarchyPilotsAndRobotsFall)
{
    party.start_match(2, {.mode = NETGAME_ROBOT_ANARCHY});
    party.shoot_down({{1, 0}});
    shoot_a_robot(party[1]);
    expect_kills(party, {{1, 0}});
}

TEST_F(Modes, InACooperativeGameRobotsGiveScoresThatAllSee)
{
    party.start_match(3, {.mode = NETGAME_COOPERATIVE});
    shoot_a_robot(party[2]);
    shoot_a_robot(party[0]);
    const auto scores = [] { return std::array{Players[0].score, Players[1].score, Players[2].score}; };
    party.run_until("the same scores", [&] {
        return party[0].ask(scores) == party[1].ask(scores) && party[1].ask(scores) == party[2].ask(scores);
    });
    EXPECT_THAT(party[1].ask(scores), ElementsAre(testing::Gt(0), 0, testing::Gt(0)));
}

TEST_F(Modes, InABountyGameOnlyKillsOfOrByTheTargetCount)
{
    party.start_match(3, {.mode = NETGAME_BOUNTY});
    ASSERT_TRUE(party.holds_everywhere([] { return Bounty_target == 0; }));
    party.shoot_down({{1, 2}});
    party.shoot_down({{2, 0}});
    party.shoot_down({{2, 1}});
    expect_kills(party, {{1, 2}, {2, 0}, {2, 1}});
    expect_points({0, 0, 2});
    EXPECT_TRUE(party.holds_everywhere([] { return Bounty_target == 2; }));
}

} // namespace
