// Packets that a machine on the network sends in another's name: a player's, the host's, or that of an address where
// nobody is; and what a player who was in the game can still do once she is out of it, or under another's callsign.
#include "engine/os/udp.h"
#include "engine/platform/key_codes.h"
#include "engine/platform/timer.h"
#include "engine/util/args.h"
#include "engine/util/files.h"
#include "game/assets/text.h"
#include "game/multi/chat_commands.h"
#include "game/multi/players.h"
#include "game/multi/ships.h"
#include "game/net/join_packets.h"
#include "game/net/packet_log.h"
#include "game/net/session.h"
#include "game/ports/multi.h"
#include "game/state/game_mode.h"
#include "game/world/mine/reactor.h"
#include "play/multiplayer/views.h"
#include "support/forger.h"
#include "support/hud_messages.h"
#include "support/sample_packets.h"
#include "support/whole_game.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t GAME_PORT = 42424;

os::SocketAddress game_on(int machine)
{
    return os::numeric_address(PrivateNetwork::address(machine), GAME_PORT).value();
}

// Sent from a raw socket on the machine, whatever its own address is.
void send_forged(const LanParty& party, int machine, int from_machine, ByteView payload, int to_machine = 0)
{
    std::optional<Forger> forger;
    party.network.on(machine, [&] { forger.emplace(); });
    forger->send(payload, game_on(from_machine), game_on(to_machine));
}

struct Traffic {
    int packets = 0;
    int bytes = 0;
};

// In the peer: what its packet log shows that it sent to addresses that begin so, since the log was opened.
Traffic sent_to(std::array<char, 16> prefix)
{
    net_log_close();
    const std::optional<Bytes> log = read_whole_file("netlog.txt");
    const std::string text(log ? log->begin() : Bytes::const_iterator{}, log ? log->end() : Bytes::const_iterator{});
    const std::string to = std::string("  ") + prefix.data();
    Traffic traffic;
    for (std::size_t at = text.find(" Tx "); at != std::string::npos; at = text.find(" Tx ", at + 1)) {
        const std::size_t line_end = text.find('\n', at);
        if (text.substr(at, line_end - at).find(to) == std::string::npos)
            continue;
        int bytes = 0;
        std::from_chars(text.data() + at + 4, text.data() + line_end, bytes);
        ++traffic.packets;
        traffic.bytes += bytes;
    }
    return traffic;
}

constexpr std::string_view FORGED_NETWORK = "10.0.1.";
constexpr int FORGED_SOURCES = 250;

// As on the internet, a player reaches the forged sources through a router that it knows. Were they on its link, it
// would look for each of them there, and the kernel would hold its packets for them, charged to the game's socket,
// until nothing more could be sent to anybody: the host pings each request, and a player whom the level's sync names
// ghosts tries a direct link to each of them. A real machine gives up looking within some seconds, but the peers'
// clocks run faster than the kernel's.
void route_forged_sources_through(const LanParty& party, int router, int machine = 0)
{
    party.network.on(machine, [&] {
        const std::string route =
            "ip route add " + std::string(FORGED_NETWORK) + "0/24 via " + PrivateNetwork::address(router);
        if (std::system(route.c_str()) != 0)
            throw std::runtime_error(route);
    });
}

os::SocketAddress forged_source(int number)
{
    return os::numeric_address(std::string(FORGED_NETWORK) + std::to_string(1 + number % FORGED_SOURCES), GAME_PORT)
        .value();
}

// A new peer that asks to join the host's forming game, once the host lists it.
Peer& add_guest(LanParty& party, Peer& host)
{
    Peer& guest = party.add_peer();
    party.call_host(guest);
    party.accept_welcome(guest);
    party.run_until("the guest in the list", [&] { return host.ask([] { return N_players; }) == 2; });
    return guest;
}

TEST(Impostor, ARequestToJoinFromAPlayersAddressLeavesThePlayerInTheGame)
{
    LanParty party;
    party.start_match(3);
    const int intruder = party.network.add_machine();

    udp_sequence_packet request;
    request.callsign = "ben";
    request.state = 255; // no level, so that the host would refuse it
    ASSERT_EQ(PacketBytes(request).view().size(), 34U);
    send_forged(party, intruder, 1, PacketBytes(request));
    party.run_for(2);
    request.callsign = "mallory";
    send_forged(party, intruder, 1, PacketBytes(request));
    party.run_for(5);
    EXPECT_TRUE(party.holds_everywhere([] { return Players[1].connected == CONNECT_PLAYING; }));

    party.shoot_down({{1, 2}});
    expect_kills(party, {{1, 2}});
}

// The guest asks again every two seconds, so the test looks at once.
TEST(Impostor, AQuitWithoutThePlayersTokenLeavesAFormingGameAsItWas)
{
    LanParty party;
    Peer& host = party.add_peer();
    party.open_game(host);
    Peer& guest = add_guest(party, host);
    const int forger = party.network.add_machine();
    const Token game_token = host.ask([] { return netgame_token; });

    udp_sequence_packet quit;
    quit.type = UPID_QUIT_JOINING;
    quit.callsign = guest.callsign().c_str();
    for (const Token token : {Token{0}, game_token}) {
        quit.token = token;
        send_forged(party, forger, 1, PacketBytes(quit));
        party.step(100);
        EXPECT_EQ(host.ask([] { return N_players; }), 2) << token;
    }
    party.launch(host);
}

// Nobody is at the forged sources, so nothing comes back from there, but the forger keeps asking.
TEST(Impostor, ForgedRequestsToJoinPutNoGhostInTheGameAndKeepNobodyOut)
{
    constexpr int REQUESTS_A_FRAME = 5; // a hundred a second
    LanParty party;
    party.start_match(2);
    const int forger_machine = party.network.add_machine();
    route_forged_sources_through(party, forger_machine);
    std::optional<Forger> forger;
    party.network.on(forger_machine, [&] { forger.emplace(); });
    party[0].ask([] { return GameArg.netlog = true; });

    Peer& joiner = party.add_peer();
    party.call_host(joiner);
    joiner.press(KEY_ENTER);
    int forged = 0;
    udp_sequence_packet request;
    request.state = 1; // the level
    party.run_until("the joiner's sync", [&] {
        for (int i = 0; i < REQUESTS_A_FRAME; ++i, ++forged) {
            request.callsign = ("ghost" + std::to_string(forged % FORGED_SOURCES)).c_str();
            request.token = static_cast<Token>(forged);
            forger->send(PacketBytes(request), forged_source(forged), game_on(0));
        }
        return joiner.ask([] { return Network_status == NETSTAT_PLAYING; });
    });
    party.run_until_all_fly();
    party.run_for(10);

    EXPECT_TRUE(party.holds_everywhere([] { return N_players == 3; }));
    std::array<char, 16> prefix{};
    FORGED_NETWORK.copy(prefix.data(), prefix.size() - 1);
    const Traffic to_forged = party[0].ask([prefix] { return sent_to(prefix); });
    testing::Test::RecordProperty("forged_request_bytes",
                                  forged * static_cast<int>(PacketBytes(request).view().size()));
    testing::Test::RecordProperty("bytes_to_forged_sources", to_forged.bytes);
    EXPECT_LT(to_forged.bytes, forged * 60) << "some 37 bytes for each, and a few transfers";
}

// Anybody can ask to join a forming game from any address, but only the machine there receives the level's sync.
TEST(Impostor, AForgedRequestToJoinAFormingGameNeverShowsInTheLevel)
{
    constexpr int PHANTOM = 2;
    LanParty party;
    Peer& host = party.add_peer();
    host.ask([] { return GameArg.netlog = true; });
    party.open_game(host);
    Peer& guest = add_guest(party, host);
    const int forger_machine = party.network.add_machine();
    for (const int machine : {0, 1}) // the host's and the guest's
        route_forged_sources_through(party, forger_machine, machine);
    std::optional<Forger> forger;
    party.network.on(forger_machine, [&] { forger.emplace(); });
    udp_sequence_packet request;
    request.callsign = "ghost1";
    forger->send(PacketBytes(request), forged_source(0), game_on(0));
    party.run_until("the phantom in the list", [&] { return host.ask([] { return N_players; }) == 3; });

    host.press(KEY_ENTER);
    const auto shown = [] {
        std::vector<std::string> callsigns;
        for (const int player_num : multi_get_kill_list())
            callsigns.emplace_back(Players[player_num].callsign.c_str());
        std::ranges::sort(callsigns);
        std::string list;
        for (const std::string& callsign : callsigns)
            list += callsign + ' ';
        return list;
    };
    const auto news = [] {
        std::string lines;
        for (const std::string& line : take_hud_messages())
            lines += line + '\n';
        return lines;
    };
    const auto phantom_gone = [] { return WholeGame::is_playing() && !is_connected(PHANTOM); };
    std::string heard;
    std::optional<fix64> started;
    std::optional<fix64> dropped;
    party.run_until("the phantom's departure everywhere", [&] {
        const fix64 now = host.ask([] { return timer_query(); });
        if (!started && host.is_playing())
            started = now;
        if (started && !dropped && host.ask(phantom_gone))
            dropped = now;
        for (Peer* peer : {&host, &guest}) {
            if (peer->is_playing()) {
                EXPECT_THAT(peer->ask(shown), testing::Not(testing::HasSubstr("ghost1"))) << peer->callsign();
            }
            heard += peer->ask(news);
        }
        return party.holds_everywhere(phantom_gone);
    });
    EXPECT_THAT(heard, testing::Not(testing::HasSubstr("ghost1")));
    for (Peer* peer : {&host, &guest})
        EXPECT_EQ(peer->ask(shown), "anna ben ") << peer->callsign();
    party.shoot_down({{1, 0}});
    expect_kills(party, {{1, 0}});

    std::array<char, 16> prefix{};
    FORGED_NETWORK.copy(prefix.data(), prefix.size() - 1);
    testing::Test::RecordProperty("phantom_ms_on_host", static_cast<int>((*dropped - *started) * 1000 / 1_fix));
    testing::Test::RecordProperty("bytes_to_phantom", host.ask([prefix] { return sent_to(prefix); }).bytes);
}

// Whoever has played in the game knows its token, and the addresses of the host and the players.
TEST(Impostor, ADumpWithTheGamesTokenThrowsNobodyOut)
{
    LanParty party;
    party.start_match(3);
    const int forger = party.network.add_machine();
    const Token game_token = party[0].ask([] { return netgame_token; });
    send_forged(party, forger, 0, PacketBytes(DumpPacket{game_token, DUMP_KICKED}), 2);
    party.run_for(3);
    EXPECT_TRUE(party[2].is_playing());
    EXPECT_FALSE(party[2].ask([] { return multi_quit_game; }));
    party.shoot_down({{2, 1}});
    expect_kills(party, {{2, 1}});
}

// In a peer: the lines on its HUD since it was last asked that hold the text.
template <std::size_t Size>
int hud_lines_with(std::array<char, Size> text)
{
    return static_cast<int>(std::ranges::count_if(
        take_hud_messages(), [&](const std::string& line) { return line.find(text.data()) != std::string::npos; }));
}

void type_command(Peer& host, const char* command)
{
    host.ask([line = ChatText(command)] { run_chat_command(line); });
}

std::string refusal_of_a_player_not_let_in(Peer& peer)
{
    return peer.ask([] { return std::string(game_text(TXT_REFUSED_NOT_CHOSEN)); });
}

// She has the game's token and the others' addresses, and goes on sending from her own after her game has left.
TEST(Impostor, NothingThatAKickedPlayerSendsCountsAnywhereAndSheIsNotLetBackIn)
{
    constexpr int HOST = 0;
    constexpr int PEER = 1;
    constexpr int KICKED = 2;
    constexpr int FRAME_MS = 50;
    constexpr int FRAMES_AFTER_KICK = 100;
    LanParty party(FRAME_MS);
    party.start_match(3);
    Peer& host = party[HOST];
    Peer& kicked = party[KICKED];
    ASSERT_EQ(number_of(kicked), KICKED);
    const Token token = host.ask([] { return netgame_token; });
    std::optional<Forger> forger;
    party.network.on(KICKED, [&] { forger.emplace(); });
    std::uint32_t number = 1000; // beyond her game's own
    const auto say = [&](std::string_view line) {
        forger->send(chat_from(token, KICKED, line, ++number), game_on(KICKED), game_on(HOST));
        forger->send(chat_from(token, KICKED, line), game_on(KICKED), game_on(PEER));
    };
    constexpr std::array<char, 11> LINE = {"still here"};
    const auto heard = [&](int machine) { return party[machine].ask([LINE] { return hud_lines_with(LINE); }); };
    party.run_until("her line before the kick", [&] {
        say(LINE.data());
        return heard(HOST) > 0 && heard(PEER) > 0;
    });

    type_command(host, "/kick: cleo");
    std::array<fix64, 2> kicked_at{};
    for (const int machine : {HOST, PEER})
        kicked_at[machine] = party[machine].ask([] { return timer_query(); });
    // The peer acts on her lines until the host's word reaches it, and on none once it has her out.
    std::array<int, 2> acted_on{};
    std::array<int, 2> acted_on_when_out{};
    std::array<fix64, 2> last_acted_on{};
    std::array<bool, 2> has_her_out{};
    for (int frame = 0; frame < FRAMES_AFTER_KICK; ++frame) {
        say(LINE.data());
        party.step(FRAME_MS);
        for (const int machine : {HOST, PEER}) {
            const int lines = heard(machine);
            acted_on[machine] += lines;
            acted_on_when_out[machine] += has_her_out[machine] ? lines : 0;
            if (lines > 0)
                last_acted_on[machine] = party[machine].ask([] { return timer_query(); }) - kicked_at[machine];
            has_her_out[machine] = party[machine].ask([] { return !is_connected(KICKED); });
        }
    }
    forger->send(reactor_destroyed_by(token, KICKED, ++number), game_on(KICKED), game_on(HOST));
    forger->send(reactor_destroyed_by(token, KICKED), game_on(KICKED), game_on(PEER));
    party.run_for(2);

    for (const int machine : {HOST, PEER}) {
        const std::string name = party[machine].callsign();
        testing::Test::RecordProperty("lines_acted_on_by_" + name, acted_on[machine]);
        testing::Test::RecordProperty("ms_until_" + name + "_stopped",
                                      static_cast<int>(last_acted_on[machine] * 1000 / 1_fix));
        EXPECT_TRUE(has_her_out[machine]) << name;
        EXPECT_EQ(acted_on_when_out[machine], 0) << name;
        EXPECT_FALSE(party[machine].ask([] { return Control_center_destroyed; })) << name;
    }
    EXPECT_EQ(acted_on[HOST], 0);

    party.run_until_shown(kicked, "You were kicked by Host!");
    kicked.kill();
    party.restart_peer(KICKED);
    party.call_host(kicked);
    kicked.press(KEY_ENTER);
    party.run_until_shown(kicked, refusal_of_a_player_not_let_in(kicked));
    EXPECT_FALSE(host.ask([] { return is_connected(KICKED); }));
    kicked.kill();
    party.shoot_down({{PEER, HOST}});
    expect_kills(party, {{PEER, HOST}});
}

// Pilots' callsigns are written in small letters, but a request may carry any.
TEST(Impostor, ACallsignInPlayIsTakenByNobodyElseAndAKickByANameThatFitsTwoKicksNobody)
{
    LanParty party;
    party.start_match(2);
    Peer& host = party[0];
    Peer& impostor = party.add_peer();
    impostor.ask([] { local_player().callsign = "BEN"; });
    party.call_host(impostor);
    impostor.press(KEY_ENTER);
    party.run_until_shown(impostor, refusal_of_a_player_not_let_in(impostor));
    EXPECT_EQ(host.ask([] { return N_players; }), 2);
    impostor.kill();

    Peer& namesake = party.add_peer();
    namesake.ask([] { local_player().callsign = "benno"; });
    party.call_host(namesake);
    party.accept_welcome(namesake);
    party.run_until_all_fly();
    host.ask([] { take_hud_messages(); });
    type_command(host, "/kick: BEN");
    constexpr std::array<char, 11> NAMED = {"ben, benno"};
    EXPECT_EQ(host.ask([NAMED] { return hud_lines_with(NAMED); }), 1);
    party.run_for(3);
    EXPECT_TRUE(party.holds_everywhere([namesake = number_of(namesake)] {
        return count_connected_players() == 3 && is_connected(1) && is_connected(namesake);
    }));
}

// A player who has left is in no saved game.
TEST(Impostor, TheCallsignOfAPlayerWhoHasLeftKeepsNoCooperativeGameFromBeingSaved)
{
    LanParty party;
    party.start_match(3, {.mode = NETGAME_COOPERATIVE});
    Peer& host = party[0];
    party[1].kill();
    party.run_until("the departure", [&] { return host.ask([] { return !is_connected(1); }); });
    Peer& namesake = party.add_peer();
    namesake.ask([] { local_player().callsign = "BEN"; });
    party.call_host(namesake);
    party.accept_welcome(namesake);
    party.run_until_all_fly();
    party.run_until("the newcomer's ship on the host",
                    [&] { return host.ask([newcomer = number_of(namesake)] { return !PKilledFlags[newcomer]; }); });

    host.press(KEY_F2 | KEY_MOD_ALT);
    host.press(KEY_ENTER);
    host.type("without ben");
    host.press(KEY_ENTER);
    party.run_until("the save", [&] { return namesake.log().find("without ben") != std::string::npos; });
}

// Forged requests from addresses where nobody is fill a forming game's lobby and keep it full; the forger sees none of
// the host's answers. A real player, who echoes the host's ping, still comes in and plays.
struct Flood {
    int requests_a_second;
    // As long as the joiner has waited in the lobby, the level starts later by the host's clock, and the host tells
    // the players sooner to try their direct links to the ghosts again.
    int seconds_before_joiner = 0;

    friend void PrintTo(const Flood& flood, std::ostream* out)
    {
        *out << flood.requests_a_second << " a second, " << flood.seconds_before_joiner << " s before the joiner";
    }
};

class FullLobby : public testing::TestWithParam<Flood> {};

TEST_P(FullLobby, LetsARealPlayerIn)
{
    constexpr int LIMIT_SECONDS = 60; // long after the joiner's thirtieth request
    constexpr int FRAME_MS = 50;      // the party's
    constexpr double FRAMES_A_SECOND = 1000.0 / FRAME_MS;
    const Flood flood = GetParam();
    LanParty party(FRAME_MS);
    Peer& host = party.add_peer();
    party.open_game(host);
    const int forger_machine = party.network.add_machine();
    route_forged_sources_through(party, forger_machine);
    std::optional<Forger> forger;
    party.network.on(forger_machine, [&] { forger.emplace(); });
    int forged = 0;
    const auto forge = [&] {
        udp_sequence_packet request;
        request.state = 1; // the level
        request.callsign = ("ghost" + std::to_string(forged % FORGED_SOURCES)).c_str();
        request.token = static_cast<Token>(forged);
        forger->send(PacketBytes(request), forged_source(forged), game_on(0));
        ++forged;
    };
    while (forged < MAX_PLAYERS - 1)
        forge();
    party.run_until("the ghosts in the list", [&] { return host.ask([] { return N_players; }) == MAX_PLAYERS; });
    double owed = 0;
    const auto forge_a_frame = [&] {
        for (owed += flood.requests_a_second / FRAMES_A_SECOND; owed >= 1; --owed)
            forge();
    };
    for (int frame = 0; frame < flood.seconds_before_joiner * FRAMES_A_SECOND; ++frame) {
        forge_a_frame();
        party.step(FRAME_MS);
    }

    Peer& joiner = party.add_peer();
    const int joiner_machine = forger_machine + 1;
    ASSERT_EQ(&party[joiner_machine], &joiner);
    route_forged_sources_through(party, forger_machine, joiner_machine);
    party.call_host(joiner);
    party.accept_welcome(joiner);
    const fix64 asked = host.ask([] { return timer_query(); });
    const auto listed = [callsign = Callsign(joiner.callsign().c_str())] {
        return std::ranges::any_of(std::span(Netgame.players).first(N_players),
                                   [&](const netplayer_info& entry) { return entry.callsign == callsign; });
    };
    party.run_until(
        "the joiner in the lobby",
        [&] {
            forge_a_frame();
            return host.ask(listed);
        },
        LIMIT_SECONDS);
    const fix64 waited = host.ask([] { return timer_query(); }) - asked;
    testing::Test::RecordProperty("ms_until_listed", static_cast<int>(waited * 1000 / 1_fix));
    EXPECT_EQ(host.ask([] { return N_players; }), MAX_PLAYERS);

    host.press(KEY_ENTER);
    party.run_until_all_fly();
}

// Beyond 1024 a second the host's pings no longer reach every request.
INSTANTIATE_TEST_SUITE_P(Impostor, FullLobby,
                         testing::Values(Flood{1}, Flood{10}, Flood{1000}, Flood{1000, 5}, Flood{1300}));

} // namespace
