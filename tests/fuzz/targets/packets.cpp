// UDP packets. The first byte of an input chooses this machine's situation, and the second the game's rules.
// Each packet follows as the machine that sends it, whether a frame runs after it, its length (2 bytes) and its bytes.
#include "fuzz/targets/targets.h"
#include "game/multi/message_types.h"
#include "game/net/session.h"
#include "game/world/objects/object.h"
#include "support/sample_packets.h"

#include <utility>

namespace {

// Decides when in_situation lets the other machines speak: once the game is hosted or formed,
// after a finished join, or, for JOINING, in the middle of the join before the sync is sent.
enum Situation { HOSTING, JOINED, JOINING, FORMING, NUM_SITUATIONS };

// MODE_BITS masks the index to 0 to 3, so this needs exactly four entries for each value to be
// valid and each mode reachable.
constexpr std::array MODES = {NETGAME_ROBOT_ANARCHY, NETGAME_COOPERATIVE, NETGAME_TEAM_ANARCHY, NETGAME_BOUNTY};
// The two lowest bits pick the mode and the next three are switches. PEER_TO_PEER | 1 is 9:
// MODES[1], cooperative, with ZorvaProtocol on and the other two off. Higher bits are ignored.
enum RuleBits { MODE_BITS = 3, SHORT_PACKETS = 4, PEER_TO_PEER = 8, RESTRICTED = 16 };

// Counts this machine, hence PLAYERS - 1 others when hosting or forming. Numbers run from 0 to 2,
// so 3 is the first newcomer's, as in the join request seeds.
constexpr int PLAYERS = 3;
constexpr int OWN_NUMBER = 2;
constexpr int MAX_FRAMES = 6;

void choose_rules(netgame_info& rules, int bits)
{
    rules.gamemode = MODES[bits & MODE_BITS];
    rules.ShortPackets = (bits & SHORT_PACKETS) != 0;
    rules.ZorvaProtocol = (bits & PEER_TO_PEER) != 0;
    rules.RefusePlayers = (bits & RESTRICTED) != 0;
}

// The tokens are fixed, so that an input means the same on every run. `act` speaks for the other machines.
bool in_situation(Arena& arena, int situation, const std::function<void()>& act)
{
    if (situation == HOSTING || situation == FORMING) {
        if (situation == HOSTING)
            arena.host_game(PLAYERS - 1);
        else
            arena.form_game(PLAYERS - 1);
        // Set after the game is made and before `act`, which builds packets from netgame_token.
        netgame_token = my_player_token = NetGame::HOSTS_TOKEN;
        act();
        return true;
    }
    const GameInfo info = arena.game_of_machine_0(PLAYERS, OWN_NUMBER);
    bool answered = false;
    // The callback may be called again while the join goes on; `answered` lets only the first call
    // act and send the sync.
    const bool joined = arena.join_game(info.game, [&] {
        if (std::exchange(answered, true))
            return;
        netgame_token = my_player_token = NetGame::token_of(OWN_NUMBER);
        if (situation == JOINING)
            act();
        arena.send_sync(info);
    });
    if (joined && situation == JOINED)
        act();
    return joined;
}

// One of each kind, with zeros for whatever follows the sender's number.
std::vector<Bytes> message_packets(int sender)
{
    std::vector<Bytes> packets;
    // The counter is a single byte, so NUM_MESSAGE_TYPES must not exceed 255 or the loop would
    // never end. Each length must be at least 2 to hold the type and sender.
    for (std::uint8_t type = 0; type < NUM_MESSAGE_TYPES; ++type) {
        Bytes message(MESSAGE_KINDS[type].length);
        message[0] = type;
        message[1] = static_cast<std::uint8_t>(sender);
        packets.push_back(to_bytes(DataPacket{netgame_token, sender, std::nullopt, message}));
    }
    return packets;
}

// Copies the objects of the running level, so it must be called from within a situation. With a
// highest index of 4 it makes seven packets: the start, objects 0 to 4, and an end that carries
// the count 5.
std::vector<Bytes> object_transfer()
{
    std::vector<Bytes> packets = {to_bytes(transfer_of({{TRANSFER_START, OWN_NUMBER}}))};
    int objnum = 0;
    for (; objnum <= Highest_object_index; ++objnum)
        packets.push_back(to_bytes(transfer_of({{objnum, SHARED_OBJECT, objnum, Objects[objnum]}})));
    packets.push_back(to_bytes(transfer_of({{TRANSFER_END, OWN_NUMBER, objnum}})));
    return packets;
}

// Writes the layout that use_packets reads, so the two must change together. One packet of 10
// bytes gives 2 + 4 + 10 = 16 bytes. The zero after the sender means that no frame follows.
Bytes seed_of(int situation, int rules, int sender, std::span<const Bytes> packets)
{
    ByteWriter out;
    out.u8(situation);
    out.u8(rules);
    for (const Bytes& packet : packets) {
        out.u8(sender);
        out.u8(0);
        out.u16(std::ssize(packet));
        out.bytes(packet);
    }
    return out.to_bytes();
}

// A few packets to a seed, since some of them end the game for those that follow.
void add_seeds(Seeds& seeds, int situation, int rules, int sender, std::span<const Bytes> packets)
{
    constexpr std::size_t BATCH = 6;
    // Fourteen packets become seeds of 6, 6 and 2; no packets give no seed.
    for (std::size_t first = 0; first < packets.size(); first += BATCH)
        seeds.push_back(
            seed_of(situation, rules, sender, packets.subspan(first, std::min(BATCH, packets.size() - first))));
}

} // namespace

Seeds prepare_packets(Arena& arena)
{
    Seeds seeds;
    for (const auto& [situation, rules] : {std::pair<int, int>(HOSTING, 0), {JOINED, PEER_TO_PEER | 1}}) {
        // A host hears from machine 1, and a machine that has joined hears from the host, machine
        // 0.
        const int sender = situation == HOSTING ? 1 : 0;
        std::vector<Bytes> packets;
        choose_rules(arena.rules, rules);
        // The packets are made inside the situation because they depend on its token and game
        // state. If the join fails, the list stays empty and adds no seeds.
        in_situation(arena, situation, [&] {
            for (const auto& group :
                 {message_packets(sender), peer_pings(netgame_token, sender), sound_packets(arena, sender)})
                packets.insert(packets.end(), group.begin(), group.end());
        });
        add_seeds(seeds, situation, rules, sender, packets);
        arena.return_to_menu();
    }
    choose_rules(arena.rules, 0);
    // The transfer stays whole in one seed instead of going through add_seeds, since its start,
    // objects and end belong together.
    in_situation(arena, JOINING, [&] { seeds.push_back(seed_of(JOINING, 0, 0, object_transfer())); });
    arena.return_to_menu();
    const Bytes request = to_bytes(NetGame::request_of(PLAYERS));
    for (const int situation : {HOSTING, FORMING})
        seeds.push_back(seed_of(situation, 0, PLAYERS, {&request, 1}));
    return seeds;
}

bool use_packets(Arena& arena, ByteView input)
{
    ByteReader in(input);
    const int situation = in.u8() % NUM_SITUATIONS;
    choose_rules(arena.rules, in.u8());
    const bool took_part = in_situation(arena, situation, [&] {
        for (int frames = 0; !in.at_end();) {
            const int machine = in.u8() % MAX_NETGAME_ENTRIES;
            const bool then_frame = in.u8() != 0;
            const std::size_t length = in.u16();
            // A length beyond the end of the input is cut to what is left: 500 with 20 bytes
            // remaining gives a packet of 20.
            const ByteView packet = in.bytes(std::min(length, in.remaining()));
            if (situation == JOINING)
                arena.arrive(machine, packet);
            else
                arena.receive(machine, packet);
            // Only frames that really run are counted. After the sixth, packets are still
            // delivered but no more frames run between them, which bounds the time an input takes.
            if (then_frame && WholeGame::is_playing() && ++frames <= MAX_FRAMES)
                arena.game.run_frames(1);
        }
    });
    arena.press({KEY_F, KEY_F7, KEY_F});
    return took_part;
}
