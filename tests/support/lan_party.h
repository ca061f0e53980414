// Peers on a private network, each on a machine of its own, whose clocks move in step; and what their pilots do to get
// a game going, by the keys that a player would press. However busy the computer is, no peer ever falls behind.
//
//     LanParty party;
//     party.start_match(3, {.mode = NETGAME_BOUNTY});
//     party.shoot_down({{1, 2}});
//
// Peers are named by their machines' numbers, and the first is the host. Whatever waits throws when the time is up.
#pragma once

#include "game/state/netgame.h"
#include "support/peer.h"
#include "support/private_network.h"

#include <deque>
#include <map>

struct MatchRules {
    netgame_mode mode = NETGAME_ANARCHY;
    bool peer_to_peer = true;
    bool short_packets = false;
    bool tracked = false;
    int level = 1;
};

struct Duel {
    int killer = 0;
    int victim = 0;
};

class LanParty {
public:
    explicit LanParty(int frame_ms = 50) : frame_ms_(frame_ms) {}

    Peer& add_peer(const std::vector<std::string>& options = {});
    // Another copy of the game on that machine, which needs a port of its own in the options. Its number is that of a
    // machine of its own, which stays empty.
    Peer& add_peer_beside(int machine, const std::vector<std::string>& options);
    // Starts the program again on the machine of a peer that was killed, for the same pilot.
    void restart_peer(int machine);
    Peer& operator[](int machine) { return *peers_.at(machine); }
    std::vector<Peer*> living_peers();

    // The times are the peers'.
    void step(int ms);
    void run_for(int seconds);
    void run_until(std::string_view what, const std::function<bool()>& condition, int seconds = 60);
    void run_until_shown(Peer& peer, std::string_view text);

    // The question is put to every living peer.
    template <typename Question>
    bool holds_everywhere(const Question& question)
    {
        return std::ranges::all_of(living_peers(), [&](Peer* peer) { return peer->ask(question); });
    }

    template <typename Question>
    void run_until_everywhere(std::string_view what, const Question& question, int seconds = 60)
    {
        run_until(
            what, [&] { return holds_everywhere(question); }, seconds);
    }

    // From the main menu.
    void open_setup(Peer& host);
    void open_browser(Peer& peer);
    void open_game(Peer& host, const MatchRules& rules = {}); // to the selection of the players
    void call_host(Peer& peer);                               // by address, to the welcome box

    // From the welcome box, until the peer waits for the start or plays.
    void accept_welcome(Peer& peer);
    // From the selection, with everybody.
    void launch(Peer& host);
    // All of that, for so many new peers.
    void start_match(int players, const MatchRules& rules = {});
    // Until everybody flies, and sees everybody else.
    void run_until_all_fly();

    // Each killer is put in front of its victim, whose shields are nearly gone, and holds the fire key. Returns when
    // the victims are dead and have taken new ships. Nobody may be in two of the duels.
    void shoot_down(const std::vector<Duel>& duels);

    PrivateNetwork network;
    // For peers that play with real programs: their clocks then run no faster than the real one.
    bool in_real_time = false;

private:
    void start_peer(int machine, const std::vector<std::string>& options);

    int frame_ms_;
    std::deque<std::optional<Peer>> peers_; // by machine
    std::map<int, int> lodgings_;           // the machines of those beside another
};

int number_of(Peer& peer);

// For use in a peer: puts the local ship close to the object, facing it.
void confront(int objnum);
