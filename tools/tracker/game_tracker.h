// The tracker: a list of hosted games for players beyond the hosts' own networks. It hands each packet to the part
// that deals with it: registrations pass the gate (registration_gate.h) into the list of games (game_list.h), which
// asks each game for its short info and keeps asking, and list requests are answered within the budget of what each
// network may be sent (send_budget.h).
#pragma once

#include "tracker/game_list.h"
#include "tracker/registration_gate.h"
#include "tracker/send_budget.h"

class GameTracker {
public:
    using Time = tracker::Time;

    // Confirmations and listings leave by this socket, from the address that the game or browser used, since games take
    // these only from the tracker's address and port.
    explicit GameTracker(os::UdpSocket& socket,
                         std::size_t bytes_per_second_in_all = tracker::SendBudget::DEFAULT_BYTES_PER_SECOND_IN_ALL);

    // Deals with the packets that are waiting, and asks the games whose turn it is. It never waits. The result is the
    // number of packets dealt with: while there were any, more may be waiting.
    int serve(Time now);

private:
    void handle_packet(ByteView data, const os::Datagram& datagram, Time now);
    void add_game(const TrackerRegistration& registration, const os::Datagram& datagram, Time now);
    void list_games(const os::Datagram& request, Time now);

    os::UdpSocket& socket_;
    tracker::RegistrationGate gate_;
    // Spreads the questions and picks the networks that make room; drawn once from the system's random numbers.
    std::minstd_rand draws_;
    tracker::GameList games_;
    tracker::SendBudget budget_;
};
