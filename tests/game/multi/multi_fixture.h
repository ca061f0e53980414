// The whole game as one of four machines, in a small mine. The other three are only records: the test speaks for them,
// and reads what is sent to them.
#pragma once

#include "game/multi/message_types.h"
#include "game/ports/net.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/objects/object.h"
#include "support/fake_network.h"
#include "support/hud_messages.h"
#include "support/mine_builder.h"
#include "support/whole_game.h"

#include <gmock/gmock.h>

// Bytes as a person writes them: hex("05 01 ff").
Bytes hex(std::string_view text);
// The same, padded with zeros to the length of its type.
Bytes padded(std::string_view text);

struct SentMessage {
    Bytes bytes;
    SendPriority priority; // as its packet shows it: reliable only with Netgame.PacketLossPrevention
};

class MultiTest : public testing::Test {
protected:
    enum PlayerNumber { HOST, ANN, BOB, ANNIKA, PLAYER_COUNT };

    // A corridor of twelve rooms. The ships start in the first four, and outside a cooperative game each has its
    // player's number. Wall 0 is a door ahead of room 4, which trigger 0 opens; wall 2 is blastable, ahead of room 5;
    // station 0 makes robots in room 6.
    enum ObjectNumber { HOMING_PACK = 7, FIRST_ROBOT = 8, LAST_ROBOT = 11, REACTOR = 12 };
    static MineBuilder standard_mine();

    // `rules` may change Netgame before the level is loaded.
    void start(netgame_mode mode, int local_player_num = HOST, const std::function<void()>& rules = {},
               const MineBuilder& mine = standard_mine());

    static void receive(int originator, const Bytes& messages);
    static void receive(int originator, std::string_view messages) { receive(originator, hex(messages)); }

    // What has been sent to the host, or by the host to Ann. These empty the list.
    std::vector<SentMessage> take_messages();
    std::vector<Bytes> take_sent();
    std::vector<Bytes> take_sent(multi_message_type type);

    static object& ship(int player_num) { return Objects[Players[player_num].objnum]; }
    static int count_living(object_type type, int id);

    FakeNetwork network;
    WholeGame game;

private:
    void collect_messages(SendPriority unless_reliable, std::vector<SentMessage>& messages);

    os::SocketAddress listener_;
};
