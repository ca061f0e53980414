// Every kind of packet, cut short, too long and with each byte out of range, from a stranger and from inside the game.
// Much of what this would find shows only under the sanitizers.
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/log.h"
#include "game/multi/players.h"
#include "game/net/game_info.h"
#include "game/net/roster.h"
#include "game/persist/save_records.h"
#include "game/state/game_window.h"
#include "game/state/net_links.h"
#include "game/state/net_scores.h"
#include "net_fixture.h"

namespace {

std::vector<Bytes> damaged_forms(const Bytes& sound)
{
    std::vector<Bytes> forms;
    for (std::size_t size = 0; size <= sound.size(); ++size)
        forms.emplace_back(sound.begin(), sound.begin() + size);
    for (const std::size_t size : {sound.size() + 1, std::size_t{1024}, std::size_t{1025}, std::size_t{9000}}) {
        forms.push_back(sound);
        forms.back().resize(size, 0xFF);
    }
    for (std::size_t index = 1; index < sound.size(); ++index) {
        for (const std::uint8_t value : {0, 8, 0x7F, 0x80, 0xFF}) {
            forms.push_back(sound);
            forms.back()[index] = value;
        }
    }
    return forms;
}

// All that a packet could change.
Bytes game_state()
{
    if (multi_i_am_master())
        net_udp_update_netgame();
    ByteWriter out;
    write_packet(GameInfo{Netgame, SyncTokens{my_player_token, netgame_token}}, out);
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num) {
        const netplayer_info& entry = Netgame.players[player_num];
        const udp_connection_status& link = connection_statuses[player_num];
        write_player_rw(Players[player_num], out);
        write_address(entry.addr, out);
        for (const fix64 value : {fix64{entry.ping}, fix64{entry.reported_loss}, entry.LastPacketTime,
                                  static_cast<fix64>(link.type), link.last_direct_pong})
            out.i64(value);
        for (const std::int16_t kills : kill_matrix[player_num])
            out.i16(kills);
    }
    for (const object& obj : object_slots())
        write_object_rw(obj, out);
    for (const int value : {Player_num, N_players, int{Network_status}, int{Netgame.valid}, ThisLevelTime})
        out.i32(value);
    return out.to_bytes();
}

class Hostile : public NetTest, public testing::WithParamInterface<std::string> {
protected:
    Hostile()
    {
        GameArg.verbosity = CON_CRITICAL;
        rules.gamemode = NETGAME_ROBOT_ANARCHY;
        rules.ShortPackets = GetParam() == "short packets";
        rules.ZorvaProtocol = GetParam() == "peer to peer";
    }

    void expect_stranger_changes_nothing()
    {
        std::vector<Bytes> packets = peer_pings(~netgame_token, 1);
        for (const int claimed : {0, 1})
            std::ranges::copy(sound_packets(*this, claimed), std::back_inserter(packets));
        const Bytes before = game_state();
        for (const Bytes& sound : packets) {
            for (const Bytes& packet : damaged_forms(sound))
                receive(STRANGER, packet);
            ASSERT_TRUE(game_state() == before) << packet_name(sound[0]);
        }
    }

    // A player may well end its own part in the game, and the host the whole game; `recover` sees to that.
    void attack_from(int sender, const std::function<void()>& recover)
    {
        game.frame_ms = 1;
        const std::size_t kinds = sound_packets(*this, sender).size() + 2;
        for (std::size_t kind = 0; kind < kinds; ++kind) {
            std::vector<Bytes> packets = sound_packets(*this, sender);
            std::ranges::copy(peer_pings(netgame_token, sender), std::back_inserter(packets));
            const bool moves_ships = packets[kind][0] == UPID_PDATA;
            for (const Bytes& packet : damaged_forms(packets[kind])) {
                receive(sender, packet);
                if (moves_ships)
                    game.run_frames(1);
            }
            game.run_frames(2);
            recover();
        }
    }
};

TEST_P(Hostile, AStrangerChangesNothingOnTheHost)
{
    rules.game_flags = NETGAME_FLAG_CLOSED;
    host_game(3);
    expect_stranger_changes_nothing();
}

TEST_P(Hostile, AStrangerChangesNothingOnAClient)
{
    ASSERT_TRUE(join_game(4, 2));
    expect_stranger_changes_nothing();
    Network_status = NETSTAT_WAITING;
    expect_stranger_changes_nothing();
}

TEST_P(Hostile, TheHostOutlivesAPlayer)
{
    host_game(3);
    attack_from(1, [] { Players[1].connected = CONNECT_PLAYING; });
    EXPECT_TRUE(WholeGame::is_playing());
    EXPECT_EQ(Players[2].connected, CONNECT_PLAYING);
}

TEST_P(Hostile, AClientOutlivesAPeer)
{
    ASSERT_TRUE(join_game(4, 2));
    attack_from(1, [] {});
    EXPECT_TRUE(WholeGame::is_playing());
}

TEST_P(Hostile, AClientDoesNotCrashForItsHost)
{
    ASSERT_TRUE(join_game(4, 2));
    attack_from(0, [this] {
        WholeGame::call([] { window_close(Game_wind); });
        ASSERT_TRUE(join_game(4, 2));
    });
}

INSTANTIATE_TEST_SUITE_P(EachForm, Hostile, testing::Values("relayed", "short packets", "peer to peer"));

class Intruder : public NetTest {
protected:
    // Level 1 under way, as the host of three others or as player 2 of four; false when the join failed.
    bool take_part(bool hosting)
    {
        if (!hosting)
            return join_game(4, 2);
        host_game(3);
        return true;
    }
};

// With the game's token, a direct ping would give it any player's place.
TEST_F(Intruder, ARefusalDoesNotGiveAwayTheGamesToken)
{
    rules.game_flags = NETGAME_FLAG_CLOSED;
    host_game(1);
    udp_sequence_packet request = request_of(STRANGER);
    request.token = 0;
    receive(STRANGER, to_bytes(request));
    EXPECT_THAT(sent_to(STRANGER, UPID_DUMP), testing::ElementsAre(Bytes{UPID_DUMP, 0, 0, 0, 0, DUMP_CLOSED}));
}

// Nothing would ever time it out, and the host would wait for it at the next level.
TEST_F(Intruder, APlayerCannotInventAnother)
{
    host_game(1);
    receive(1, to_bytes(PeerPing{netgame_token, 7, 1, true, 0}));
    receive(1, to_bytes(ClientStanding{netgame_token, 7, 0, {CONNECT_WAITING}}));
    EXPECT_EQ(Players[7].connected, CONNECT_DISCONNECTED);
}

// A kicked player keeps the game's token; with it, a direct ping must not move another player's ship to its address.
TEST_F(Intruder, TheTokenDoesNotGiveAnotherPlayersPlace)
{
    rules.ZorvaProtocol = 1;
    for (const bool hosting : {true, false}) {
        SCOPED_TRACE(hosting ? "on the host" : "on a client");
        ASSERT_TRUE(take_part(hosting));
        receive(STRANGER, to_bytes(PeerPing{netgame_token, 1, 1, true, 50}));
        receive(STRANGER, to_bytes(PeerPing{netgame_token, 3, 1, false, 50}));
        EXPECT_EQ(Netgame.players[1].addr, address_of(1));
        EXPECT_EQ(Netgame.players[3].reported_loss, 0);
        EXPECT_THAT(sent_to(STRANGER, UPID_P2P_PONG), testing::IsEmpty());

        PositionPacket moved = position_of(1);
        std::get<uncompressedpos>(moved.position).vel.x += 10_fix;
        const vms_vector before = Objects[Players[1].objnum].physics_info.velocity;
        receive(STRANGER, to_bytes(moved));
        EXPECT_EQ(Objects[Players[1].objnum].physics_info.velocity, before);
        WholeGame::call([] { window_close(Game_wind); });
    }
}

// Anybody who has played keeps the game's token and can send under a player's address. One who is out of the game
// comes back on the host's word only, never on a position, a message or a standing of its own, and its pongs measure
// nothing.
TEST_F(Intruder, APlayerWhoIsOutComesBackOnlyOnTheHostsWord)
{
    constexpr int OUT = 1;
    constexpr std::uint8_t TIME = 7;
    rules.ZorvaProtocol = 1;
    for (const bool hosting : {true, false}) {
        SCOPED_TRACE(hosting ? "on the host" : "on a client");
        ASSERT_TRUE(take_part(hosting));
        multi_disconnect_player(OUT);
        ThisLevelTime = 0;
        network.sent.clear();
        receive(OUT, to_bytes(position_of(OUT)));
        receive(OUT, heartbeat_from(OUT, TIME));
        receive(OUT, heartbeat_from(OUT, TIME, 1));
        receive(OUT, to_bytes(ClientStanding{netgame_token, OUT, 0, {CONNECT_PLAYING}}));
        Netgame.players[OUT].ping = -1;
        receive(OUT, to_bytes(ClientPong{OUT, timer_query()}));
        EXPECT_EQ(Netgame.players[OUT].ping, -1);
        EXPECT_EQ(Players[OUT].connected, CONNECT_DISCONNECTED);
        EXPECT_EQ(ThisLevelTime, 0);
        EXPECT_THAT(sent_to(OUT, UPID_MDATA_ACK), testing::IsEmpty());
        EXPECT_THAT(network.sent, testing::IsEmpty()) << "nothing relayed";

        if (!hosting) {
            HostStandings standings{netgame_token, 0};
            for (int player_num = 0; player_num < N_players; ++player_num)
                standings.players[player_num] = {CONNECT_PLAYING};
            receive(0, to_bytes(standings));
            EXPECT_EQ(Players[OUT].connected, CONNECT_PLAYING);
        }
        WholeGame::call([] { window_close(Game_wind); });
    }
}

// Nothing acknowledges the standings that put a player out; if the copies sent at once are all lost, the host's later
// ones still tell the others.
TEST_F(Intruder, ThePlayersLearnWhoIsOutThoughTheFirstStandingsAreLost)
{
    host_game(2);
    network.on_send = [](const os::SocketAddress&, ByteView) {};
    net_udp_dump_player(1, DUMP_KICKED);
    network.on_send = nullptr;
    run_with({2}, 1.5);
    const std::vector<Bytes> standings = sent_to(2, UPID_ENDLEVEL_H);
    ASSERT_THAT(standings, testing::Not(testing::IsEmpty()));
    EXPECT_EQ(read_host_standings(standings.back()).value().players[1].connected, CONNECT_DISCONNECTED);
}

// Each machine counts its own kills at once, and the host learns them later: its standings during the level say only
// who is in, and from the level's end on they give the scores as well.
TEST_F(Intruder, TheHostsStandingsDuringTheLevelLeaveTheScores)
{
    ASSERT_TRUE(join_game(3, 2));
    Players[1].net_kills_total = 4;
    kill_matrix[1][2] = 4;
    HostStandings standings{netgame_token, 0};
    for (int player_num = 0; player_num < N_players; ++player_num)
        standings.players[player_num] = {CONNECT_PLAYING};
    receive(0, to_bytes(standings));
    EXPECT_EQ(Players[1].net_kills_total, 4);
    EXPECT_EQ(kill_matrix[1][2], 4);

    Network_status = NETSTAT_ENDLEVEL;
    receive(0, to_bytes(standings));
    EXPECT_EQ(Players[1].net_kills_total, 0);
    EXPECT_EQ(kill_matrix[1][2], 0);
    WholeGame::call([] { window_close(Game_wind); });
}

using HostileTransfer = NetTest;

// Each damaged object gets a slot of its own, and the level is then played with those that were let in.
TEST_F(HostileTransfer, DamagedObjectsAreLeftOutOrHarmless)
{
    GameArg.verbosity = CON_CRITICAL;
    rules.gamemode = NETGAME_ROBOT_ANARCHY;
    const GameInfo info = game_of_machine_0(3, 2);
    constexpr std::size_t BATCH = 200;

    for (const object_type type : {OBJ_ROBOT, OBJ_POWERUP, OBJ_CNTRLCEN}) {
        std::size_t next = 0;
        std::size_t total = 1;
        const auto send_batch = [&] {
            arrive(0, to_bytes(transfer_of({{TRANSFER_START, 2}})));
            const std::vector<Bytes> forms =
                damaged_forms(to_bytes(transfer_of({{0, 1, 300, *obj_find_first_of_type(type)}})));
            total = forms.size();
            for (const player& record : Players)
                arrive(0,
                       to_bytes(transfer_of({{record.objnum, SHARED_OBJECT, record.objnum, Objects[record.objnum]}})));
            for (const std::size_t end = std::min(next + BATCH, total); next < end; ++next)
                arrive(0, forms[next]);
            send_sync(info);
        };
        while (next < total) {
            ASSERT_TRUE(join_game(info.game, send_batch));
            run_with({0}, 0.2);
            WholeGame::call([] { window_close(Game_wind); });
        }
    }
}

} // namespace
