/*
 * Plays the pilots of a network match by queuing keys in several running games and moving their
 * clocks on together. Most of the waiting goes through run_until, which tests a condition and
 * calls step as long as it fails. The lambdas given to Peer::ask run inside that peer's process,
 * so Netgame, Players and the other globals in them are the peer's own. A match is set up in one
 * order: open_game on the host, call_host and accept_welcome on every other peer, then launch.
 */
#include "support/lan_party.h"

#include "engine/platform/key_codes.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object.h"
#include "support/test_world.h"
#include "support/whole_game.h"

#include <stdexcept>
#include <thread>

namespace {

// Indexed by machine number in start_peer, where at() throws for a tenth machine.
constexpr std::array<const char*, 9> CALLSIGNS = {"anna", "ben",  "cleo", "dirk", "edda",
                                                  "finn", "gwen", "hugo", "ines"};
constexpr int FIRE_KEY = KEY_LCTRL;
constexpr int MS_PER_SECOND = 1000;

// The values are also the number of steps down the menu, 0 to 2, so their order must stay that of
// its entries.
enum MultiplayerEntry { HOST_ENTRY, BROWSER_ENTRY, ADDRESS_ENTRY };

void choose_multiplayer_entry(Peer& peer, MultiplayerEntry entry)
{
    peer.press(KEY_DOWN, 2);
    peer.press(KEY_ENTER);
    peer.press(KEY_DOWN, entry);
    peer.press(KEY_ENTER);
}

bool has_status(Peer& peer, network_status status)
{
    return peer.ask([] { return Network_status; }) == status;
}

// The count takes in the peer's own ship. It must match exactly, so a ship too many fails the test
// as well.
bool flies_with_company_of(int count)
{
    const auto flies = [](const player& pilot) {
        return pilot.connected == CONNECT_PLAYING && Objects[pilot.objnum].type == OBJ_PLAYER;
    };
    return WholeGame::is_playing() && !Player_is_dead && std::ranges::count_if(Players, flies) == count;
}

// Without the last line the ship would keep its speed and drift away from the start again.
void go_to_own_start()
{
    move_object_to(*ConsoleObject, Player_init[Player_num].pos);
    ConsoleObject->orient = Player_init[Player_num].orient;
    ConsoleObject->physics_info.velocity = {};
}

void shield_from_accidents()
{
    if (!Player_is_dead)
        local_player().shields = MAX_SHIELDS;
}

// One step of a duel; true when it is over.
bool fight(Peer& killer, Peer& victim)
{
    if (victim.ask([] { return Player_is_dead; })) {
        killer.release(FIRE_KEY);
        return true;
    }
    // Set anew at every step, because shoot_down fills up everybody's shields just before it calls
    // this.
    victim.ask([] {
        local_player().shields = 1_fix;
        local_player().flags &= ~PLAYER_FLAGS_INVULNERABLE;
    });
    // The number is asked of the victim here, before the question goes to the killer, which gets a
    // plain int.
    killer.ask([target = number_of(victim)] { confront(Players[target].objnum); });
    return false;
}

} // namespace

int number_of(Peer& peer)
{
    return peer.ask([] { return Player_num; });
}

// Tries the target's front, right and top, then the opposite three. With two ships of size 4 the
// distance is 4 + 4 + 3 = 11, which leaves a gap of 3 between them. If every place is ruled out,
// the ship stays where it is.
void confront(int objnum)
{
    const object& target = Objects[objnum];
    const vms_matrix& axes = target.orient;
    for (const fix side : {FIX_ONE, -FIX_ONE}) {
        for (const vms_vector& axis : {axes.fvec, axes.rvec, axes.uvec}) {
            const fix distance = target.size + ConsoleObject->size + 3_fix;
            const vms_vector place = vm_vec_scale_add(target.pos, axis, fixmul(distance, side));
            if (find_point_seg(place, target.segnum) == -1)
                continue;
            move_object_to(*ConsoleObject, place);
            vm_vector_2_matrix(ConsoleObject->orient, vm_vec_sub(target.pos, place));
            ConsoleObject->physics_info.velocity = {};
            return;
        }
    }
}

Peer& LanParty::add_peer(const std::vector<std::string>& options)
{
    const int machine = network.add_machine();
    // A deque that grows at its end leaves its elements where they are, so references to earlier
    // peers stay good, as start_match needs for its host.
    peers_.resize(machine + 1);
    start_peer(machine, options);
    return (*this)[machine];
}

Peer& LanParty::add_peer_beside(int machine, const std::vector<std::string>& options)
{
    const int number = network.add_machine();
    // Noted before start_peer looks it up. If number 3 lodges with machine 0, it runs on machine
    // 0's network but keeps slot 3 and the fourth callsign.
    lodgings_[number] = machine;
    peers_.resize(number + 1);
    start_peer(number, options);
    return (*this)[number];
}

void LanParty::restart_peer(int machine)
{
    start_peer(machine, {});
}

void LanParty::start_peer(int machine, const std::vector<std::string>& options)
{
    const auto lodging = lodgings_.find(machine);
    // emplace destroys the slot's former peer, if there is one, before it makes the new one.
    network.on(lodging == lodgings_.end() ? machine : lodging->second,
               [&] { peers_[machine].emplace(CALLSIGNS.at(machine), options, frame_ms_); });
}

std::vector<Peer*> LanParty::living_peers()
{
    std::vector<Peer*> living;
    for (std::optional<Peer>& peer : peers_)
        if (peer && peer->is_alive())
            living.push_back(&*peer);
    return living;
}

void LanParty::step(int ms)
{
    // One list serves both loops, so that an answer is awaited from exactly those peers that got
    // an order.
    const std::vector<Peer*> living = living_peers();
    // All get their order before any is waited for, so the processes work at the same time, and
    // none gets a second step until all have done the first.
    for (Peer* peer : living)
        peer->begin_step(ms);
    for (Peer* peer : living)
        peer->finish_step();
    if (in_real_time)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void LanParty::run_for(int seconds)
{
    // One second at 50 ms is 20 steps. A frame time that does not divide it rounds up: 30 ms makes
    // 34 steps, or 1020 ms.
    for (int ms = 0; ms < seconds * MS_PER_SECOND; ms += frame_ms_)
        step(frame_ms_);
}

void LanParty::run_until(std::string_view what, const std::function<bool()>& condition, int seconds)
{
    for (int ms = 0; ms < seconds * MS_PER_SECOND; ms += frame_ms_) {
        // Tested ahead of each step, so a condition that already holds costs no time.
        if (condition())
            return;
        step(frame_ms_);
    }
    std::string report = "Waited in vain for " + std::string(what) + ".\n";
    for (Peer* peer : living_peers())
        report += peer->end_of_log() + "Its screen shows:\n" + peer->screen_text() + '\n';
    throw std::runtime_error(report);
}

void LanParty::run_until_shown(Peer& peer, std::string_view text)
{
    // Keys still in the queue could lead away from a screen that happens to show the text already,
    // so the queue must be empty too.
    run_until(text, [&] { return !peer.has_input_queued() && peer.shows(text); });
}

void LanParty::open_setup(Peer& host)
{
    choose_multiplayer_entry(host, HOST_ENTRY);
    run_until_shown(host, "Start Game");
}

void LanParty::open_browser(Peer& peer)
{
    choose_multiplayer_entry(peer, BROWSER_ENTRY);
    run_until_shown(peer, "NETGAMES");
}

void LanParty::open_game(Peer& host, const MatchRules& rules)
{
    constexpr int LINES_TO_LEVEL = 2;
    constexpr int LAST_MODE_BUTTON = 4;
    open_setup(host);
    // These rules are written straight into the host's Netgame; the level and the mode are chosen
    // by keys.
    host.ask([rules] {
        Netgame.ZorvaProtocol = rules.peer_to_peer;
        Netgame.ShortPackets = rules.short_packets;
        Netgame.Tracker = rules.tracked;
    });
    host.press(KEY_DOWN, LINES_TO_LEVEL);
    host.type(std::to_string(rules.level));
    // Modes above 4 share the last button: 4 and 6 both give 1 + 4 = 5 presses.
    host.press(KEY_DOWN, 1 + std::min<int>(rules.mode, LAST_MODE_BUTTON));
    host.press(KEY_SPC);
    host.press(KEY_HOME);
    host.press(KEY_ENTER);
    run_until("the selection of players", [&] { return has_status(host, NETSTAT_STARTING); });
}

void LanParty::call_host(Peer& peer)
{
    choose_multiplayer_entry(peer, ADDRESS_ENTRY);
    // The host must therefore be machine 0, the first peer added.
    peer.type(PrivateNetwork::address(0));
    peer.press(KEY_ENTER);
    run_until_shown(peer, "WELCOME");
}

void LanParty::accept_welcome(Peer& peer)
{
    peer.press(KEY_ENTER);
    run_until("the join", [&] { return has_status(peer, NETSTAT_WAITING) || has_status(peer, NETSTAT_PLAYING); });
}

void LanParty::launch(Peer& host)
{
    // Counts the host too. A living peer that has not asked to join keeps this waiting until the
    // time is up.
    const int players = static_cast<int>(living_peers().size());
    run_until("all requests", [&] { return host.ask([] { return N_players; }) == players; });
    host.press(KEY_ENTER);
    if (host.ask([] { return Netgame.gamemode; }) == NETGAME_TEAM_ANARCHY) {
        host.press(KEY_END);
        host.press(KEY_ENTER);
    }
    run_until_all_fly();
}

void LanParty::start_match(int players, const MatchRules& rules)
{
    Peer& host = add_peer();
    open_game(host, rules);
    // The host is one of the players, so 3 adds two more. Each has joined before the next is
    // started.
    for (int i = 1; i < players; ++i) {
        Peer& peer = add_peer();
        call_host(peer);
        accept_welcome(peer);
    }
    launch(host);
}

void LanParty::run_until_all_fly()
{
    const int count = static_cast<int>(living_peers().size());
    run_until_everywhere("every ship", [count] { return flies_with_company_of(count); });
}

void LanParty::shoot_down(const std::vector<Duel>& duels)
{
    // Ships may have come back to the same place, where they would get in each other's way.
    for (Peer* peer : living_peers())
        peer->ask([] { go_to_own_start(); });
    // Gives the other peers time to hear of the new places.
    run_for(1);
    for (const Duel& duel : duels)
        (*this)[duel.killer].hold(FIRE_KEY);
    std::vector<Duel> undecided = duels;
    run_until("the victims' deaths", [&] {
        // This comes before the fights, which then lower the victims' shields again; the other way
        // round no victim would stay weak.
        for (Peer* peer : living_peers())
            peer->ask([] { shield_from_accidents(); });
        // Runs before every step, so each killer is put back in front of its victim until the duel
        // is decided and leaves the list.
        std::erase_if(undecided,
                      [this](const Duel& duel) { return fight((*this)[duel.killer], (*this)[duel.victim]); });
        return undecided.empty();
    });

    // Messages that are sent again may overtake each other, so a new ship waits until all have seen the old one go.
    for (const Duel& duel : duels) {
        const int victim = number_of((*this)[duel.victim]);
        run_until_everywhere("the explosion", [victim] { return Objects[Players[victim].objnum].type == OBJ_GHOST; });
    }
    for (const Duel& duel : duels)
        (*this)[duel.victim].press(KEY_ENTER);
    run_until_all_fly();
}
