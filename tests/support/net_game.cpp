/*
 * Plays the other machines of a network game towards the one real game in this process. Packets
 * are built as those machines would send them; arrive delivers them under the sender's address,
 * and receive has the game read them at once. A test sets `rules` first, since they are copied
 * when a game is formed or described, and then either hosts or joins. After that run_with keeps
 * the other players reporting while frames go by.
 */
#include "support/net_game.h"

#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/multi/allowed_items.h"
#include "game/multi/players.h"
#include "game/net/connect.h"
#include "game/net/dispatch.h"
#include "game/net/roster.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/ports/flow.h"

#include <numeric>
#include <stdexcept>

namespace {

// One bit for each item: three items would give (1 << 3) - 1 = 7. This needs fewer than 32 items.
constexpr std::uint32_t EVERY_ITEM_ALLOWED = (1U << ALLOWABLE_ITEMS.size()) - 1;
constexpr std::uint32_t FIRST_ADDRESS = 0x0A000001; // 10.0.0.1, for machine 0
constexpr Token FIRST_TOKEN = 0xAB000000;

} // namespace

NetGame::NetGame()
{
    rules.game_name = "trial";
    rules.levelnum = 1;
    rules.max_players = MAX_PLAYERS;
    rules.AllowedItems = EVERY_ITEM_ALLOWED;
    rules.PacketsPerSec = 20;
    rules.PacketLossPrevention = 1;
}

os::SocketAddress NetGame::address_of(int machine)
{
    return {FIRST_ADDRESS + machine, UDP_PORT_DEFAULT};
}

Token NetGame::token_of(int machine)
{
    return FIRST_TOKEN + machine;
}

udp_sequence_packet NetGame::request_of(int machine)
{
    udp_sequence_packet request;
    request.token = token_of(machine);
    request.callsign = string_printf("pilot%d", machine);
    request.state = 1;
    return request;
}

void NetGame::form_game(int clients)
{
    if (!load_mission_by_name(""))
        throw std::runtime_error("cannot load the built-in mission");
    net_udp_init();
    udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
    change_playernum_to(0);
    N_players = 0;
    // The copy comes first, as it would overwrite the status set in the next line.
    Netgame = rules;
    Netgame.game_status = Network_status = NETSTAT_STARTING;
    net_udp_set_game_mode(rules.gamemode);
    // The host enters before any request is read, and the requests follow in the order of their
    // machines. So player and machine numbers agree, which run_with relies on when it uses one for
    // the other.
    net_udp_add_player(UDP_Seq);
    for (int machine = 1; machine <= clients; ++machine)
        receive(machine, PacketBytes(request_of(machine)));
}

void NetGame::host_game(int clients)
{
    form_game(clients);
    if (!StartNewLevel(rules.levelnum))
        throw std::runtime_error("the level did not start");
    std::vector<int> players(clients);
    std::iota(players.begin(), players.end(), 1);
    run_with(players, 0.2);
    // Drops what the start of the level has sent, so that a test sees only what its own actions
    // cause.
    network.sent.clear();
}

GameInfo NetGame::game_of_machine_0(int players, int own_number) const
{
    netgame_info hosted = rules;
    hosted.game_status = NETSTAT_STARTING;
    hosted.num_players = hosted.num_connected = static_cast<std::uint8_t>(players);
    // Entry n names player n.
    std::iota(hosted.locations.begin(), hosted.locations.end(), 0);
    for (int player_num = 0; player_num < players; ++player_num) {
        netplayer_info& entry = hosted.players[player_num];
        entry.addr = address_of(player_num);
        entry.isyou = player_num == own_number;
        // With 3 players and own number 2, the entries are pilot0, pilot1 and the name of the
        // game's own pilot.
        entry.callsign = entry.isyou ? Callsign(WholeGame::PILOT) : request_of(player_num).callsign;
        entry.connected = CONNECT_PLAYING;
    }
    return {hosted, std::nullopt};
}

bool NetGame::join_game(const netgame_info& hosted, const std::function<void()>& answer)
{
    net_udp_init();
    udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
    JoinAttempt attempt = net_udp_begin_join_attempt(address_of(0));
    attempt.state = JoinAttempt::State::join;

    // Answers from within the send, so the reply is already delivered when the game next looks for
    // one.
    network.on_send = [&](const os::SocketAddress& to, ByteView data) {
        network.sent.push_back({to, UDP_PORT_DEFAULT, Bytes(data.begin(), data.end())});
        if (data[0] == UPID_GAME_INFO_REQ)
            arrive(0, PacketBytes(GameInfo{hosted, std::nullopt}));
        else if (data[0] == UPID_REQUEST)
            answer();
    };
    WholeGame::call([&] { net_udp_game_connect(attempt); });
    // The handler refers to this call's arguments, so it must not outlast them.
    network.on_send = nullptr;
    return WholeGame::is_playing();
}

bool NetGame::join_game(int players, int own_number)
{
    const GameInfo info = game_of_machine_0(players, own_number);
    if (!join_game(info.game, [&] { send_sync(info); }))
        return false;
    run_with({0}, 0.2);
    network.sent.clear();
    return true;
}

// Takes its own copy, because it fills in what is known only when the game asks to join: the
// checksum of its own mine, which is sent back so that the two agree, and its token.
void NetGame::send_sync(GameInfo info)
{
    info.game.segments_checksum = my_segments_checksum;
    info.tokens = SyncTokens{my_player_token, HOSTS_TOKEN};
    arrive(0, PacketBytes(info));
}

void NetGame::arrive(int machine, ByteView data)
{
    network.deliver(UDP_PORT_DEFAULT, address_of(machine), data);
}

void NetGame::receive(int machine, ByteView data)
{
    arrive(machine, data);
    WholeGame::call(net_udp_listen);
}

PositionPacket NetGame::position_of(int player_num)
{
    const object& ship = Objects[Players[player_num].objnum];
    // Each player has a count of its own. It goes up before use, so the first packet has number 1,
    // and it returns to 0 at POSITION_NUMBERS.
    int& number = position_numbers_[player_num];
    number = (number + 1) % POSITION_NUMBERS;
    PositionPacket packet{netgame_token, player_num, CONNECT_PLAYING, create_quaternionpos(ship), number};
    // Replaces the quaternion form set above. If both options are on, the uncompressed form wins.
    if (Netgame.ZorvaProtocol)
        packet.position = create_uncompressedpos(ship);
    else if (Netgame.ShortPackets)
        packet.position = create_shortpos(ship);
    return packet;
}

void NetGame::run_with(const std::vector<int>& players, double seconds)
{
    for (int frame = 0; frame < game.frames_in(seconds); ++frame) {
        for (const int player_num : players) {
            // Delivered before the frame runs, so that the frame can read it.
            arrive(player_num, PacketBytes(position_of(player_num)));
            acknowledge_for(player_num);
        }
        game.run_frames(1);
    }
}

void NetGame::acknowledge_for(int player_num)
{
    for (const Bytes& data : network.take(address_of(player_num), UPID_MDATA_PNEEDACK)) {
        // value() throws on a packet that cannot be read. The answer must name the packet's
        // originator and number, by which the game can tell what has arrived.
        const DataPacket packet = read_data_packet(data).value();
        arrive(player_num, PacketBytes(Acknowledgement{player_num, packet.originator, *packet.number}));
    }
}
