// The whole game as one machine of a network game, past the menus. The test speaks for the other machines.
#pragma once

#include "game/net/info_packets.h"
#include "game/net/join_packets.h"
#include "game/net/play_packets.h"
#include "support/fake_network.h"
#include "support/whole_game.h"

class NetGame {
public:
    // The game's token when this machine joins.
    static constexpr Token HOSTS_TOKEN = 0x11223344;

    NetGame();

    // Each of the other machines has these; the numbers go on beyond those of players.
    static os::SocketAddress address_of(int machine);
    static Token token_of(int machine);
    static udp_sequence_packet request_of(int machine);

    // As player 0, in a game with `rules`. Machines 1 to `clients` have asked to join.
    void form_game(int clients);
    // The same, and level 1 has begun. Nothing is left in network.sent.
    void host_game(int clients);

    // The game of machine 0 with `rules`, as it is described to that player.
    GameInfo game_of_machine_0(int players, int own_number) const;
    // Joins that game, whose host answers the request by calling `answer`. True when the level has begun.
    bool join_game(const netgame_info& hosted, const std::function<void()>& answer);
    // The usual answer.
    bool join_game(int players, int own_number);
    void send_sync(GameInfo info);

    // A packet arrives. `receive` also has the game read it.
    void arrive(int machine, ByteView data);
    void receive(int machine, ByteView data);

    // The player's next position packet, for its ship where it is now.
    PositionPacket position_of(int player_num);
    // Frames, during which these players send their positions and acknowledge what they are sent.
    void run_with(const std::vector<int>& players, double seconds);

    FakeNetwork network;
    WholeGame game;
    netgame_info rules;

private:
    void acknowledge_for(int player_num);

    PerPlayer<int> position_numbers_{};
};
