/*
 * Builds a four-player game around one real machine and turns its traffic into lists that a test
 * can compare. start() loads the mine with a single player, adds the other three as records, and
 * then moves the local player to the wanted seat. Incoming messages skip the network and go
 * straight to the receiver with a sender of the test's choice. Outgoing packets are caught by the
 * fake network and split back into single messages by the lengths in MESSAGE_KINDS.
 */
#include "multi_fixture.h"

#include "engine/platform/timer.h"
#include "game/assets/mission.h"
#include "game/assets/powerup_ids.h"
#include "game/multi/messages.h"
#include "game/multi/players.h"
#include "game/multi/ships.h"
#include "game/net/game_data.h"
#include "game/net/play_packets.h"
#include "game/net/session.h"
#include "game/net/sockets.h"
#include "game/ports/flow.h"
#include "game/world/mine/trigger.h"

#include <sstream>
#include <utility>

namespace {

// Needs a loaded level, because the ships and their starts come from it. N_players is 1 on entry,
// so that ann becomes number 1.
void add_other_players()
{
    for (const char* callsign : {"ann", "bob", "Annika"}) {
        const int number = N_players++;
        netplayer_info& entry = Netgame.players[number];
        Players[number].callsign = callsign;
        entry.connected = Players[number].connected = CONNECT_PLAYING;
        entry.shipcolor = entry.missilecolor = static_cast<std::uint8_t>(number);
        multi_make_ghost_player(number);
    }
    // Starts at 0, since the host too needs a name and an address here.
    for (int number = 0; number < N_players; ++number) {
        Netgame.players[number].callsign = Players[number].callsign;
        // Each player has a port of his own, 5000 to 5003, by which collect_messages() tells the
        // receivers apart.
        Netgame.players[number].addr = {0x7F000001, static_cast<std::uint16_t>(5000 + number)};
        Netgame.players[number].LastPacketTime = timer_query();

        object& ship = *find_ship(number);
        ship.pos = Player_init[number].pos;
        // Setting the position does not move the ship to another segment's list; relinking does.
        obj_relink(object_number(ship), Player_init[number].segnum);
    }
    Netgame.num_players = static_cast<std::uint8_t>(N_players);
    PKilledFlags = {};
}

void take_seat(int player_num)
{
    // The old ship must be let go before ConsoleObject points elsewhere, or two ships would be
    // flown from here. For the host both are the same ship, which ends up as CT_FLYING again.
    ConsoleObject->control_type = CT_REMOTE;
    Player_num = player_num;
    ConsoleObject = Viewer = find_ship(player_num);
    ConsoleObject->control_type = CT_FLYING;
    reset_player_object();
}

} // namespace

Bytes hex(std::string_view text)
{
    std::istringstream in{std::string(text)};
    Bytes bytes;
    // Reads into an int, because >> into a byte would take a single character. Stops at the end or
    // at the first word that is not a hexadecimal number.
    for (int value = 0; in >> std::hex >> value;)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

// The text must hold at least the type. "24" becomes 30 bytes; text beyond the length would be cut
// off.
Bytes padded(std::string_view text)
{
    Bytes bytes = hex(text);
    bytes.resize(MESSAGE_KINDS.at(bytes[0]).length);
    return bytes;
}

// Object numbers follow from the order of adding. The corridor brings object 0, the loops add
// ships 1 to 3 and cooperative ships 4 to 6, then come the pack 7, robots 8 to 11 and reactor 12.
// Something new belongs at the end, or the numbers in the tests shift.
MineBuilder MultiTest::standard_mine()
{
    MineBuilder mine = MineBuilder::corridor(12);
    for (const object_type type : {OBJ_PLAYER, OBJ_COOP}) {
        for (int room = 1; room < PLAYER_COUNT; ++room) {
            object start = datagen::player_object(TEST_SHIP_RADIUS, room, mine.center(room));
            start.type = type;
            mine.add_object(start);
        }
    }
    mine.add_door(4, SIDE_AHEAD);
    mine.add_wall(5, SIDE_AHEAD, WALL_BLASTABLE);
    mine.add_trigger(3, SIDE_AHEAD, TRIGGER_CONTROL_DOORS | TRIGGER_ON, {{4, SIDE_AHEAD}});
    mine.add_robot_maker(6, 1);
    mine.add_powerup(POW_HOMING_4, 4);
    for (int room = 7; room <= 10; ++room)
        mine.add_robot(0, room, AIB_STILL);
    mine.add_reactor(11);
    return mine;
}

void MultiTest::start(netgame_mode mode, int local_player_num, const std::function<void()>& rules,
                      const MineBuilder& mine)
{
    game.files.write("level01.rkl", datagen::write_level(mine.level));
    if (!load_mission_by_name(""))
        throw std::runtime_error("cannot load the built-in mission");

    net_udp_init();
    udp_open_socket(UDP_GAME_SOCKET, UDP_PORT_DEFAULT);
    Netgame.gamemode = mode;
    Netgame.levelnum = N_players = Netgame.num_players = 1;
    Netgame.max_players = PLAYER_COUNT;
    Netgame.PacketsPerSec = 10;
    Netgame.AllowedItems = ~0U;
    Netgame.team_name = {"Blue", "Red"};
    // Bits 2 and 3 put Bob and Annika in Red; the host and Ann, with clear bits, are Blue.
    Netgame.team_vector = mode == NETGAME_TEAM_ANARCHY ? 1 << BOB | 1 << ANNIKA : 0;
    // After the defaults, so that a test can override them, and before the level is started under
    // them.
    if (rules)
        rules();
    net_udp_set_game_mode(mode);
    if (!StartNewLevel(1))
        throw std::runtime_error("the level does not start");

    add_other_players();
    take_seat(local_player_num);
    // One receiver is enough: a message to all would otherwise appear once for each player.
    listener_ = Netgame.players[local_player_num == HOST ? ANN : HOST].addr;
    // Start-up has its own messages; they are thrown away so that a test sees only what it causes.
    game.run_frames(1);
    take_messages();
    take_hud_messages();
}

void MultiTest::receive(int originator, const Bytes& messages)
{
    WholeGame::call([&] { multi_process_bigdata(messages, originator); });
}

void MultiTest::collect_messages(SendPriority unless_reliable, std::vector<SentMessage>& messages)
{
    for (const FakeNetwork::Sent& sent : std::exchange(network.sent, {})) {
        if (sent.to != listener_ || (sent.data[0] != UPID_MDATA_PNORM && sent.data[0] != UPID_MDATA_PNEEDACK))
            continue;
        // Throws if the packet cannot be read, which fails the test.
        const DataPacket packet = read_data_packet(sent.data).value();
        for (ByteReader in(packet.messages); !in.at_end();) {
            // A copy of the reader looks at the type, so that `in` stays put and the message keeps
            // its first byte.
            const ByteView message = in.bytes(MESSAGE_KINDS.at(ByteReader(in).u8()).length);
            messages.push_back(
                {{message.begin(), message.end()}, packet.number ? SendPriority::reliable : unless_reliable});
        }
    }
}

// What has already left was sent at once. Only then is the buffer flushed, and what comes out now
// had been waiting. Messages of the first sort therefore come first in the list.
std::vector<SentMessage> MultiTest::take_messages()
{
    std::vector<SentMessage> messages;
    collect_messages(SendPriority::at_once, messages);
    net_udp_send_mdata(false, timer_query());
    collect_messages(SendPriority::buffered, messages);
    return messages;
}

std::vector<Bytes> MultiTest::take_sent()
{
    std::vector<Bytes> sent;
    for (const SentMessage& message : take_messages())
        sent.push_back(message.bytes);
    return sent;
}

// The messages of other types are lost as well, not kept for a later call.
std::vector<Bytes> MultiTest::take_sent(multi_message_type type)
{
    std::vector<Bytes> sent = take_sent();
    std::erase_if(sent, [type](const Bytes& message) { return message[0] != type; });
    return sent;
}

// An object marked as dead can still have its slot, so it has to be left out.
int MultiTest::count_living(object_type type, int id)
{
    return static_cast<int>(std::ranges::count_if(object_slots(), [&](const object& obj) {
        return obj.type == type && obj.id == id && !(obj.flags & OF_SHOULD_BE_DEAD);
    }));
}
