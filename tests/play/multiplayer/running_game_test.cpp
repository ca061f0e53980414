// Coming and going while a level is played, and the way to the next level.
#include "engine/platform/key_codes.h"
#include "game/multi/players.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/world/mine/door.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/object.h"
#include "play/multiplayer/views.h"
#include "support/test_world.h"

namespace {

using Thing = std::array<int, 3>; // type, id and segment

// Each machine lets dropped powerups bounce by itself, so where they come to rest may differ.
constexpr int ADRIFT = -1;

bool is_adrift(const object& obj)
{
    return obj.type == OBJ_POWERUP && obj.movement_type == MT_PHYSICS;
}

// Objects have other numbers on each machine, so they are sorted.
std::vector<Thing> lasting_objects()
{
    std::vector<Thing> things;
    for (const object& obj : object_slots())
        if (obj.type == OBJ_POWERUP || obj.type == OBJ_CNTRLCEN || obj.type == OBJ_PLAYER)
            things.push_back({obj.type, obj.id, is_adrift(obj) ? ADRIFT : obj.segnum});
    std::ranges::sort(things);
    return things;
}

std::vector<int> open_doors()
{
    std::vector<int> numbers;
    for (int i = 0; i < Num_walls; ++i)
        if (Walls[i].flags & (WALL_DOOR_OPENED | WALL_BLASTED))
            numbers.push_back(i);
    return numbers;
}

std::vector<int> kills_and_deaths()
{
    std::vector<int> counts;
    for (const player& pilot : Players)
        counts.insert(counts.end(), {pilot.net_kills_total, pilot.net_killed_total});
    return counts;
}

// Otherwise it would have closed by the time that somebody has joined.
void keep_doors_open()
{
    for (wall& door : level_walls())
        door.flags &= ~WALL_DOOR_AUTO;
}

void aim_at(const wall& target)
{
    const segment& room = Segments[target.segnum];
    move_object_to(*ConsoleObject, compute_segment_center(room));
    vm_vector_2_matrix(ConsoleObject->orient,
                       vm_vec_sub(compute_center_point_on_side(room, target.sidenum), ConsoleObject->pos));
}

void aim_at_a_door()
{
    aim_at(*std::ranges::find_if(level_walls(), [](const wall& door) {
        return door.type == WALL_DOOR && door.keys == WALL_KEY_NONE && !(door.flags & WALL_DOOR_LOCKED);
    }));
}

void aim_at_the_exit()
{
    aim_at(*std::ranges::find_if(level_walls(), [](const wall& exit) {
        return exit.trigger != -1 && (Triggers[exit.trigger].flags & TRIGGER_EXIT);
    }));
}

class RunningMatch : public testing::TestWithParam<bool> {
protected:
    RunningMatch() { party.start_match(3, {.peer_to_peer = GetParam()}); }

    void join(Peer& peer)
    {
        party.call_host(peer);
        party.accept_welcome(peer);
        party.run_until_all_fly();
    }

    void expect_the_hosts_view(Peer& peer)
    {
        const auto objects = [] { return lasting_objects(); };
        const auto doors = [] { return open_doors(); };
        const auto scores = [] { return kills_and_deaths(); };
        party.run_for(3);
        EXPECT_EQ(peer.ask(objects), party[0].ask(objects));
        EXPECT_EQ(peer.ask(doors), party[0].ask(doors));
        EXPECT_EQ(peer.ask(scores), party[0].ask(scores));
    }

    LanParty party;
};

TEST_P(RunningMatch, AJoinerSeesTheSameObjectsDoorsAndScores)
{
    party[2].ask([] { local_player().flags |= PLAYER_FLAGS_QUAD_LASERS; });
    party.shoot_down({{1, 2}});
    for (Peer* peer : party.living_peers())
        peer->ask([] { keep_doors_open(); });
    party[1].ask([] { aim_at_a_door(); });
    party[1].hold(KEY_LCTRL);
    party.run_until_everywhere("an open door", [] { return !open_doors().empty(); });
    party[1].release(KEY_LCTRL);

    Peer& joiner = party.add_peer();
    join(joiner);
    expect_the_hosts_view(joiner);
    EXPECT_TRUE(joiner.ask([] { return std::ranges::any_of(object_slots(), is_adrift); })) << "the victim's belongings";

    party.shoot_down({{3, 1}});
    party.shoot_down({{2, 3}});
    expect_kills(party, {{1, 2}, {3, 1}, {2, 3}});
}

TEST_P(RunningMatch, ItGoesOnWithoutAKilledClientWhoCanComeBack)
{
    party.shoot_down({{1, 0}});
    party[1].kill();
    party.run_until_all_fly();
    party.shoot_down({{0, 2}});

    party.restart_peer(1);
    join(party[1]);
    EXPECT_EQ(number_of(party[1]), 1);
    expect_the_hosts_view(party[1]);
    party.shoot_down({{1, 2}});
    expect_kills(party, {{1, 0}, {0, 2}, {1, 2}});
}

TEST_P(RunningMatch, WhenTheHostIsKilledOneMessageLeadsBackToTheMenu)
{
    party[0].kill();
    for (const int machine : {1, 2}) {
        Peer& client = party[machine];
        party.run_until_shown(client, "OK"); // about the host, or about what it has failed to acknowledge
        client.press(KEY_ENTER);
        party.run_until_shown(client, "HOST GAME");
    }
}

TEST_P(RunningMatch, ThoseWhoEscapeAndThoseWhoDoNotMeetOnTheNextLevel)
{
    party.shoot_down({{2, 1}});
    party[1].ask(
        [] { apply_damage_to_controlcen(*obj_find_first_of_type(OBJ_CNTRLCEN), 10000_fix, local_player().objnum); });
    party.run_until_everywhere("the countdown", [] { return Control_center_destroyed; });
    party.run_for(2);
    for (const int runner : {0, 1}) {
        party[runner].ask([] { aim_at_the_exit(); });
        party[runner].hold(KEY_A);
        party.run_until("the escape", [&] { return party[runner].ask([] { return Endlevel_sequence != 0; }); });
        party[runner].release(KEY_A);
    }
    party.run_until_shown(party[0], "Waiting for players to finish level");
    party.run_until_everywhere(
        "the next level", [] { return Current_level_num == 2; }, 120);
    party.run_until_all_fly();

    party.shoot_down({{1, 0}});
    expect_kills(party, {{2, 1}, {1, 0}});
    expect_the_hosts_view(party[2]);
}

// The pilot gives the host's machine as it likes: over loopback, or by the machine's address in the game list.
TEST(SecondCopy, APilotWhoLeavesAndComesBackOnTheHostsMachineIsShownOnceWithItsNumberAndKills)
{
    LanParty party;
    Peer& host = party.add_peer();
    party.open_game(host);
    Peer& guest = party.add_peer_beside(0, {"-udp_myport", "42425"});
    guest.press(KEY_DOWN, 2);
    guest.press(KEY_ENTER);
    guest.press(KEY_END); // joins manually
    guest.press(KEY_ENTER);
    guest.type("127.0.0.1");
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "WELCOME");
    party.accept_welcome(guest);
    party.launch(host);
    const int number = number_of(guest);
    party.shoot_down({{number, 0}});
    const auto standing = [number] {
        return std::array<int, 2>{Players[number].net_kills_total, Players[number].score};
    };
    const auto before = host.ask(standing);

    guest.press(KEY_ESC);
    guest.press(KEY_ENTER);
    party.run_until("the departure", [&] { return host.ask([number] { return !is_connected(number); }); });
    guest.press(KEY_UP); // to the game list
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "Cannot open default port"); // the host has it
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "anna's game");
    guest.press(KEY_ENTER);
    party.run_until_shown(guest, "WELCOME");
    party.accept_welcome(guest);
    party.run_until_all_fly();

    EXPECT_EQ(number_of(guest), number);
    expect_kills(party, {{number, 0}});
    EXPECT_TRUE(party.holds_everywhere([=] { return standing() == before; }));
    const auto pilots = [] {
        std::vector<Callsign> callsigns;
        for (const int player_num : multi_get_kill_list())
            callsigns.push_back(Players[player_num].callsign);
        return callsigns;
    };
    for (Peer* peer : party.living_peers())
        EXPECT_EQ(peer->ask(pilots), (std::vector<Callsign>{"ben", "anna"})) << peer->callsign();
    Peer& newcomer = party.add_peer();
    party.call_host(newcomer);
    EXPECT_TRUE(newcomer.shows("Players: 2/8"));
}

INSTANTIATE_TEST_SUITE_P(, RunningMatch, testing::Bool(),
                         [](const auto& test) { return test.param ? "PeerToPeer" : "Relayed"; });

} // namespace
