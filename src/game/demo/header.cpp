/*
 * Writes and reads the header and the trailer of a demo. Both are made of the same blocks of
 * scores, arms and gauges, each with a write and a read function that must agree field by field,
 * but the trailer has them in the opposite order to the header. read_demo_header comes first,
 * because it sets in.shareware, and its game mode decides how the scores in the trailer are read.
 * find_demo_trailer works back from the end of the file to the trailer's first byte and leaves the
 * contents to read_demo_trailer.
 */
#include "game/demo/header.h"

#include "game/assets/mission.h"
#include "game/demo/events.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/weapons/weapon.h"

#include <utility>

namespace {

constexpr int GAME_TYPE = 2;
constexpr int GAME_TYPE_SHAREWARE = 1;
constexpr int PLAYER_NUMBER_SHIFT = 16;

// The code, the frame length, the cloaks, the padding, the level and the spare byte: 1 + 2 + 1 + 7
// + 1 + 1 = 13.
constexpr std::size_t SHAREWARE_TRAILER_SIZE = 13;
constexpr std::size_t TRAILER_PADDING = 7;  // fills its beginning up to the size of a frame's start
constexpr std::size_t TRAILER_END_SIZE = 4; // its size, the level and the spare byte

// read_scores chooses between the two forms by the GM_MULTI bit of the stored mode, so that bit
// has to agree with is_multiplayer().
void write_scores(ByteWriter& out)
{
    if (!is_multiplayer()) {
        out.i32(local_player().score);
        return;
    }
    out.u8(N_players);
    for (const player& p : std::span(Players).first(N_players)) {
        nd_write_string(p.callsign, out);
        out.u8(p.connected);
        if (game_mode_has(GM_MULTI_COOP)) {
            out.i32(p.score);
        } else {
            out.i16(p.net_killed_total);
            out.i16(p.net_kills_total);
        }
    }
}

void write_arms(ByteWriter& out)
{
    for (const int rounds : local_player().primary_ammo)
        out.u16(rounds);
    for (const int rounds : local_player().secondary_ammo)
        out.u16(rounds);
    out.u8(local_player().laser_level);
}

void write_gauges(ByteWriter& out)
{
    out.u8(fix_round(local_player().energy));
    out.u8(fix_round(local_player().shields));
    out.u32(local_player().flags);
    out.u8(Primary_weapon);
    out.u8(Secondary_weapon);
}

// Bit n stands for player n: with players 0 and 2 cloaked the mask is 1 | 4 = 5.
int cloaked_players()
{
    int mask = 0;
    for (int pnum = 0; pnum < N_players; ++pnum) {
        if (Players[pnum].flags & PLAYER_FLAGS_CLOAKED)
            mask |= 1 << pnum;
    }
    return mask;
}

DemoStanding read_standing(DemoInput& in, std::uint32_t game_mode)
{
    DemoStanding standing{.callsign = in.string(), .connected = player_connected{in.u8()}};
    if (game_mode & GM_MULTI_COOP) {
        standing.score = in.i32();
    } else {
        standing.deaths = in.i16();
        standing.kills = in.i16();
    }
    return standing;
}

void read_scores(DemoPlayers& players, DemoInput& in, std::uint32_t game_mode)
{
    if (!(game_mode & GM_MULTI)) {
        players.score = in.i32();
    } else if (!in.shareware) {
        const int count = in.u8();
        if (count < 1 || count > MAX_PLAYERS)
            in.fail();
        for (int pnum = 0; pnum < count; ++pnum)
            players.standings.push_back(read_standing(in, game_mode));
    }
}

void read_arms(DemoPlayers& players, DemoInput& in)
{
    for (std::uint16_t& rounds : players.primary_ammo)
        rounds = in.u16();
    for (std::uint16_t& rounds : players.secondary_ammo)
        rounds = in.u16();
    players.laser_level = in.u8();
}

void read_gauges(DemoPlayers& players, DemoInput& in)
{
    players.energy = in.u8();
    players.shields = in.u8();
    players.flags = in.u32();
    players.primary_weapon = in.u8();
    players.secondary_weapon = in.u8();
}

// Some headers of version 5 have a byte more before the gauges, so that each was read a place too early.
void shift_gauges(DemoPlayers& players, DemoInput& in)
{
    // The energy was read as the shields, and the shields as the lowest byte of the flags. From
    // the bytes 9, 100, 80 the first reading gives energy 9 and shields 100, and this makes them
    // 100 and 80.
    players.energy = std::exchange(players.shields, static_cast<std::uint8_t>(players.flags));
    // The true secondary weapon is still unread, so taking it here also brings the input to the
    // next event.
    players.primary_weapon = std::exchange(players.secondary_weapon, in.u8());
}

// The laser level may equal its maximum, while the weapon numbers must stay below their counts.
bool has_known_weapons(const DemoPlayers& players)
{
    return players.primary_weapon < MAX_PRIMARY_WEAPONS && players.secondary_weapon < MAX_SECONDARY_WEAPONS &&
           players.laser_level <= MAX_LASER_LEVEL;
}

HeaderFault read_identity(DemoInput& in)
{
    const int code = in.u8();
    const std::int8_t version = in.i8();
    const int game_type = in.u8();
    // Set before any check, since the later reads that differ by version look at this flag.
    in.shareware = version == DEMO_VERSION_SHAREWARE;
    if (code != ND_EVENT_START_DEMO || !in.ok())
        return HeaderFault::damaged;
    if (version < DEMO_VERSION && !in.shareware)
        return HeaderFault::old_version;
    if (game_type != GAME_TYPE && !(game_type == GAME_TYPE_SHAREWARE && in.shareware))
        return HeaderFault::wrong_game;
    return HeaderFault::none;
}

} // namespace

int DemoHeader::player_num() const
{
    // Undoes the shift in write_demo_header, where player 3 adds 0x30000. The remainder keeps any
    // stored number below MAX_PLAYERS.
    return static_cast<int>((game_mode >> PLAYER_NUMBER_SHIFT) % MAX_PLAYERS);
}

void write_demo_header(ByteWriter& out)
{
    out.u8(ND_EVENT_START_DEMO);
    out.u8(DEMO_VERSION);
    out.u8(GAME_TYPE);
    out.i32(0); // the game time
    out.u32(is_multiplayer() ? Game_mode | Player_num << PLAYER_NUMBER_SHIFT : Game_mode);
    if (game_mode_has(GM_TEAM)) {
        out.u8(Netgame.team_vector);
        for (const Callsign& name : Netgame.team_name)
            nd_write_string(name, out);
    }
    write_scores(out);
    write_arms(out);
    nd_write_string(Current_mission->filename, out);
    write_gauges(out);
}

void write_demo_trailer(int last_frame_length, ByteWriter& out)
{
    out.u8(ND_EVENT_EOF);
    const std::size_t start = out.size();
    out.u16(last_frame_length);
    out.u8(is_multiplayer() ? cloaked_players() : 0);
    out.fill(TRAILER_PADDING);
    write_gauges(out);
    write_arms(out);
    write_scores(out);
    out.u16(static_cast<int>(out.size() - start));
    out.i8(Current_level_num);
    out.u8(0);
}

DemoHeader read_demo_header(DemoInput& in)
{
    DemoHeader header;
    header.fault = read_identity(in);
    if (header.fault != HeaderFault::none)
        return header;

    header.game_time = in.i32();
    header.game_mode = in.u32();
    if (header.game_mode & GM_TEAM) {
        header.team_vector = in.u8();
        if (!in.shareware)
            header.team_names = {in.string(), in.string()};
    }
    read_scores(header.players, in, header.game_mode);
    read_arms(header.players, in);
    header.mission = in.string();
    read_gauges(header.players, in);
    // The gauges have to end right before the first event, so any other byte here means that they
    // were read a place too early.
    if (in.shareware && in.next_byte() != ND_EVENT_NEW_LEVEL)
        shift_gauges(header.players, in);

    // Without a level first, the events would act on whatever mine was there before.
    if (in.next_byte() != ND_EVENT_NEW_LEVEL || !has_known_weapons(header.players))
        header.fault = HeaderFault::damaged;
    return header;
}

std::optional<DemoTrailer> read_demo_trailer(DemoInput& in, std::uint32_t game_mode)
{
    const std::size_t start = in.position();
    DemoTrailer trailer;
    trailer.position = start - 1;
    trailer.last_frame_length = in.u16();
    trailer.cloaked_players = in.u8();
    for (std::size_t i = 0; i < TRAILER_PADDING; ++i)
        in.u8();

    if (!in.shareware) {
        DemoPlayers players;
        read_gauges(players, in);
        read_arms(players, in);
        read_scores(players, in, game_mode);
        const std::size_t size = in.position() - start;
        // The stored size must equal the number of bytes just read, so a trailer whose blocks have
        // another length is turned down.
        if (in.u16() != size || !has_known_weapons(players))
            return std::nullopt;
        trailer.players = players;
    }
    trailer.level = in.i8();
    if (!in.ok() || in.position() + 1 != in.size())
        return std::nullopt;
    return trailer;
}

// The input is a copy, so the caller's place in the file stays as it was.
std::optional<DemoTrailer> find_demo_trailer(DemoInput in, std::uint32_t game_mode)
{
    std::size_t size = SHAREWARE_TRAILER_SIZE;
    if (!in.shareware) {
        in.seek(in.size() - TRAILER_END_SIZE);
        // A stored size of 60 gives 1 + 60 + 4 = 65: the code in front and the four bytes at the
        // end are not counted in it.
        size = 1 + in.u16() + TRAILER_END_SIZE;
    }
    // Keeps the subtraction below from wrapping round when the stored size is larger than the
    // file.
    if (size > in.size())
        return std::nullopt;
    in.seek(in.size() - size);
    return in.u8() == ND_EVENT_EOF ? read_demo_trailer(in, game_mode) : std::nullopt;
}
