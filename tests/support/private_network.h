// A local network of the test's own, made of the kernel's namespaces: machines with real sockets, joined by a switch
// that leads nowhere else. It needs no privileges, and the test's process never leaves it again: the next network
// of the same process is made from within the last.
//
// Start any VirtualDisplay first: in here its server could not tell which display numbers are taken.
#pragma once

#include <functional>
#include <string>
#include <vector>

class PrivateNetwork {
public:
    PrivateNetwork();
    ~PrivateNetwork();
    PrivateNetwork(const PrivateNetwork&) = delete;
    PrivateNetwork& operator=(const PrivateNetwork&) = delete;

    // Gives its number; they count from 0.
    int add_machine();
    static std::string address(int machine);

    // The processes that the action starts stay on that machine.
    void on(int machine, const std::function<void()>& action) const;

    // These drop UDP packets as they arrive at the machine.
    void lose_packets(int machine, int percent) const;
    void lose_next_packet(int machine, int first_byte) const;
    void block_sender(int machine, int sender) const;
    void block_broadcasts(int machine) const;
    int dropped_packets(int machine) const;

private:
    void drop(int machine, const std::string& condition) const;

    // Descriptors of the namespaces.
    int switch_ = -1;
    std::vector<int> machines_;
};
