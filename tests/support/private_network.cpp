/*
 * Builds a small network out of kernel namespaces by running ip and nft in a shell. The
 * constructor makes the switch's namespace first, because add_machine plugs one end of every cable
 * into it. Between calls the process stands in the switch's namespace; on() steps into a machine's
 * and back again. Losing and blocking packets all comes down to drop, which adds a firewall rule,
 * and dropped_packets reads the counter that those rules share.
 */
#include "support/private_network.h"

#include "engine/util/strutil.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <system_error>
#include <unistd.h>

namespace {

void require(bool done, const char* what)
{
    // errno is read only here, so nothing that may change it can come between the failing call and
    // this one.
    if (!done)
        throw std::system_error(errno, std::generic_category(), what);
}

void write_setting(const char* path, const std::string& text)
{
    // The flush makes the kernel judge the text now. Without it the write would wait for the
    // destructor, which reports no failure.
    require(static_cast<bool>(std::ofstream(path) << text << std::flush), path);
}

// Whoever makes a user namespace may administer the networks that are made in it. The process stays in it, so it is
// made once: the kernel nests no more than 32 of them.
void become_administrator()
{
    static bool administrator = false;
    if (administrator)
        return;
    // Both numbers are read before unshare, since in a new namespace without a map they no longer
    // show the real ones. User 1000 gives "0 1000 1": one user, 0 inside and 1000 outside.
    const std::string user = string_printf("0 %u 1", geteuid());
    const std::string group = string_printf("0 %u 1", getegid());
    require(unshare(CLONE_NEWUSER) == 0, "cannot make a user namespace");
    // Without privileges, the kernel refuses a group map until setgroups is denied.
    write_setting("/proc/self/setgroups", "deny");
    write_setting("/proc/self/uid_map", user);
    write_setting("/proc/self/gid_map", group);
    administrator = true;
}

// Leaves the process inside the new namespace. The descriptor keeps that namespace alive and is
// the way back into it.
int enter_new_namespace()
{
    require(unshare(CLONE_NEWNET) == 0, "cannot make a network namespace");
    const int descriptor = open("/proc/self/ns/net", O_RDONLY);
    require(descriptor >= 0, "cannot open the network namespace");
    return descriptor;
}

void enter(int network_namespace)
{
    require(setns(network_namespace, CLONE_NEWNET) == 0, "cannot enter a network namespace");
}

// Gives the output.
std::string run_script(const std::string& script)
{
    const TempFolder folder;
    // With -e the shell stops at the first command that fails, so the exit code speaks for the
    // whole script.
    ChildProcess shell({"sh", "-ec", "PATH=$PATH:/usr/sbin:/sbin\n" + script}, folder.path() / "output");
    if (shell.wait_for_exit() != 0)
        throw std::runtime_error(script + "\nfailed: " + folder.read_text("output"));
    return folder.read_text("output");
}

} // namespace

PrivateNetwork::PrivateNetwork()
{
    become_administrator();
    switch_ = enter_new_namespace();
    run_script("ip link add name switch up type bridge");
}

PrivateNetwork::~PrivateNetwork()
{
    for (const int machine : machines_)
        close(machine);
    close(switch_);
}

int PrivateNetwork::add_machine()
{
    const int machine = static_cast<int>(machines_.size());
    // From here to enter(switch_) the process is in the new machine, so eth0 is made there. The
    // other end goes straight to the switch, named by a descriptor that was opened without
    // O_CLOEXEC.
    machines_.push_back(enter_new_namespace());
    // Without a default route nothing can be broadcast.
    run_script(string_printf("ip link set lo up\n"
                             "ip link add name eth0 up type veth peer name port%d netns /proc/self/fd/%d\n"
                             "ip address add %s/24 dev eth0",
                             machine, switch_, address(machine).c_str()));
    enter(switch_);
    run_script(string_printf("ip link set port%d master switch up", machine));
    on(machine, [] { run_script("ip route add default dev eth0"); });

    // The kernel takes a moment to notice the cable.
    const std::string query = string_printf("bridge link show dev port%d", machine);
    // Until the port forwards, the bridge passes on nothing from the machine, and a test's first
    // packets would vanish.
    if (!wait_until([&] { return run_script(query).find("forwarding") != std::string::npos; }))
        throw std::runtime_error("the switch does not take the new machine");
    return machine;
}

std::string PrivateNetwork::address(int machine)
{
    // Machine 0 is 10.0.0.1. The /24 network has room up to machine 253.
    return string_printf("10.0.0.%d", machine + 1);
}

void PrivateNetwork::on(int machine, const std::function<void()>& action) const
{
    // An unknown number throws here, before the process has moved.
    enter(machines_.at(machine));
    action();
    enter(switch_);
}

void PrivateNetwork::lose_packets(int machine, int percent) const
{
    // The random number runs from 0 to 99: 25 drops 0 to 24, 0 drops nothing and 100 drops
    // everything.
    drop(machine, string_printf("numgen random mod 100 < %d", percent));
}

// The counter starts at 0 and only 0 is dropped, so the first match is lost and the next 999999
// pass.
void PrivateNetwork::lose_next_packet(int machine, int first_byte) const
{
    // The payload begins 64 bits into the datagram, and only packets that match are counted.
    drop(machine, string_printf("@th,64,8 %d numgen inc mod 1000000 0", first_byte));
}

void PrivateNetwork::block_sender(int machine, int sender) const
{
    drop(machine, "ip saddr " + address(sender));
}

void PrivateNetwork::block_broadcasts(int machine) const
{
    drop(machine, "ip daddr 255.255.255.255");
}

// Counts the drops of all rules on this machine together. The counter exists only after a first
// rule; before that nft fails and run_script throws.
int PrivateNetwork::dropped_packets(int machine) const
{
    constexpr std::string_view LABEL = "packets ";
    std::string counter;
    on(machine, [&] { counter = run_script("nft list counter ip trouble dropped"); });
    return parse_int(counter.substr(counter.find(LABEL) + LABEL.size()));
}

// nft accepts adding a table, counter or chain that is there already, so each call just adds one
// more rule, and the earlier ones stay in force. The condition stands within single quotes and
// must not contain one.
void PrivateNetwork::drop(int machine, const std::string& condition) const
{
    on(machine, [&] {
        run_script("nft 'add table ip trouble; add counter ip trouble dropped;"
                   "add chain ip trouble arrivals { type filter hook input priority 0; };"
                   "add rule ip trouble arrivals meta l4proto udp " +
                   condition + " counter name dropped drop'");
    });
}
