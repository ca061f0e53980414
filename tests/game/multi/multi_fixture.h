// The whole game as one of four machines, in a small mine. The other three are only records: the test speaks for them,
// and reads what is sent to them.
#pragma once

#include "engine/os/udp.h"
#include "game/multi/message_types.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/objects/object.h"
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
    bool reliable = false; // its packet asks to be acknowledged
};

// A network on which nothing arrives. It keeps the game messages that go to one address.
class TappedNetwork final : public os::Network {
public:
    TappedNetwork() { os::set_network(this); }
    ~TappedNetwork() override { os::set_network(nullptr); }

    std::unique_ptr<os::UdpSocket> create_socket() override;
    std::optional<os::SocketAddress> resolve(std::string_view, std::uint16_t) override { return std::nullopt; }
    void note(ByteView datagram, const os::SocketAddress& to);

    os::SocketAddress listener;
    std::vector<SentMessage> messages;
    std::vector<os::SocketAddress> dumped;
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

    // These empty the list of what has been sent.
    std::vector<SentMessage> take_messages();
    std::vector<Bytes> take_sent();
    std::vector<Bytes> take_sent(multi_message_type type);

    static object& ship(int player_num) { return Objects[Players[player_num].objnum]; }
    static int count_living(object_type type, int id);

    TappedNetwork network;
    WholeGame game;
};
