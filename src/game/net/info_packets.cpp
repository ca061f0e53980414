/*
 * Turns the records that describe a game, the requests for them and the tracker's messages into
 * bytes and back. Shared layouts hand their fields in order to a FieldWriter or a FieldReader, so
 * the order of the names is the wire format, and changing it on one machine alone makes the others
 * misread the packet. Readers take all fields off first and judge afterwards through checked,
 * which for info requests and full infos also gets a condition of its own. Writer and reader
 * helpers keep no position themselves; it lives in the ByteWriter or ByteReader they refer to.
 */
#include "game/net/info_packets.h"

#include "engine/util/bounds.h"
#include "game/assets/mission.h"
#include "game/hud/player_colors.h"
#include "game/state/game_mode.h"
#include "game/state/net_scores.h"

#include <algorithm>

namespace {

constexpr std::string_view REQUEST_MAGIC = "KRXP";
constexpr std::size_t GAME_INFO_GAP = 2; // zeros before the team names

// The same in every request; the tracker makes of them what it likes.
constexpr std::array<std::uint8_t, 2> REGISTRATION_PREFIX = {0, 1};
constexpr std::array<std::uint8_t, 2> LIST_REQUEST_BODY = {1, 0};

// Each layout is written down once, as a function that names its fields to one of these two. A number travels in the
// width of its type.
class FieldWriter {
public:
    explicit FieldWriter(ByteWriter& out) : out_(out) {}

    // The fold over the comma operator runs strictly from left to right, so the fields go out in
    // the order of the arguments.
    template <typename... Fields>
    void operator()(const Fields&... fields)
    {
        (write(fields), ...);
    }
    void gap(std::size_t size) { out_.fill(size); }

private:
    void write(const os::SocketAddress& address) { write_address(address, out_); }
    void write(const GameVersion& v) { (*this)(v.major_number, v.minor_number, v.micro_number); }

    template <std::size_t Capacity>
    void write(const FixedString<Capacity>& text)
    {
        write_text_field(text, out_);
    }

    // No count travels with an array, so both ends must be built with the same Count. Elements go
    // back through the overloads, which lets an array hold texts or further arrays.
    template <typename Element, std::size_t Count>
    void write(const std::array<Element, Count>& elements)
    {
        for (const Element& element : elements)
            write(element);
    }

    // Takes what no closer overload does: integers, flags and enums. Changing the type of a field
    // therefore changes the packet, and an eight-byte field stops the build instead of being cut
    // short.
    template <typename Number>
    void write(const Number& number)
    {
        static_assert(sizeof number <= 4);
        if constexpr (sizeof number == 1)
            out_.u8(number);
        else if constexpr (sizeof number == 2)
            out_.u16(number);
        else
            out_.u32(number);
    }

    ByteWriter& out_;
};

class FieldReader {
public:
    explicit FieldReader(ByteReader& in) : in_(in) {}

    template <typename... Fields>
    void operator()(Fields&... fields)
    {
        (read(fields), ...);
    }
    void gap(std::size_t size) { in_.skip(size); }

private:
    void read(os::SocketAddress& address) { address = read_address(in_); }
    void read(GameVersion& v) { (*this)(v.major_number, v.minor_number, v.micro_number); }

    template <std::size_t Capacity>
    void read(FixedString<Capacity>& text)
    {
        read_text_field(text, in_);
    }

    template <typename Element, std::size_t Count>
    void read(std::array<Element, Count>& elements)
    {
        for (Element& element : elements)
            read(element);
    }

    // The cast back to the field's own type restores the sign: a levelnum of -1 travels as
    // 0xFFFFFFFF in four bytes and becomes -1 again in an int.
    template <typename Number>
    void read(Number& number)
    {
        static_assert(sizeof number <= 4);
        number = static_cast<Number>(sizeof number == 1 ? in_.u8() : sizeof number == 2 ? in_.u16() : in_.u32());
    }

    ByteReader& in_;
};

// The helper is taken by value, but its copy refers to the same stream, so the caller can go on
// right behind the layout. The info is const when writing and changeable when reading, which is
// why its type is left open.
void lite_info_layout(auto fields, auto& info)
{
    fields(info.version, info.GameID, info.game_name, info.mission_title, info.mission_name, info.levelnum);
    fields(info.gamemode, info.RefusePlayers, info.difficulty, info.game_status);
    fields(info.num_connected, info.max_players, info.game_flags);
}

// The addresses stand between the players' entries, so with_addresses shifts everything behind the
// first entry. Writer and reader must come to the same answer, or every later field is read from
// the wrong place.
void game_info_layout(auto fields, auto& game, bool with_addresses)
{
    for (auto& entry : game.players) {
        fields(entry.callsign, entry.connected, entry.rank, entry.shipcolor, entry.missilecolor, entry.isyou);
        if (with_addresses)
            fields(entry.addr);
    }
    fields(game.game_name, game.mission_title, game.mission_name, game.levelnum);
    fields(game.gamemode, game.RefusePlayers, game.difficulty, game.game_status);
    fields(game.num_players, game.max_players, game.num_connected, game.game_flags, game.team_vector);
    fields(game.AllowedItems, game.reserved, game.ShowEnemyNames, game.BrightPlayers);
    fields.gap(GAME_INFO_GAP);
    fields(game.team_name, game.locations, game.kills, game.segments_checksum, game.team_kills);
    fields(game.killed, game.player_kills, game.KillGoal, game.PlayTimeAllowed);
    fields(game.level_time, game.control_invul_time, game.monitor_vector, game.player_score, game.player_flags);
    fields(game.PacketsPerSec, game.ShortPackets, game.PacketLossPrevention, game.NoFriendlyFire, game.ZorvaProtocol);
    fields(game.RespawnConcs, game.AllowColoredLighting, game.FairColors, game.BlackAndWhiteShips, game.SpawnStyle);
    fields(game.DuplicatePrimaries, game.DuplicateSecondaries, game.SecondaryCap);
    fields(game.ColorwarpOwnBlobs, game.LowVulcan, game.AllowPreferredColors);
}

// Checks the values that decide whether a received game can be taken over. Levels run from
// -MAX_LEVELS_PER_MISSION to MAX_LEVELS_PER_MISSION without 0. A player count of 0 passes, as the
// announcement of a game's end needs it.
bool is_playable(const netgame_info& game)
{
    const auto is_location = [](int location) { return in_range(location, MAX_PLAYERS); };
    const auto has_known_state = [](const netplayer_info& entry) { return entry.connected <= CONNECT_END_MENU; };
    const bool known_mode = game.gamemode <= NETGAME_COOPERATIVE || game.gamemode == NETGAME_BOUNTY;
    const bool possible_level =
        game.levelnum != 0 && game.levelnum >= -MAX_LEVELS_PER_MISSION && game.levelnum <= MAX_LEVELS_PER_MISSION;
    return known_mode && possible_level && game.num_players <= MAX_PLAYERS && game.max_players <= MAX_PLAYERS &&
           game.difficulty < NUM_DIFFICULTY_LEVELS && game.game_status <= NETSTAT_ENDLEVEL && game.PacketsPerSec > 0 &&
           std::ranges::all_of(game.locations, is_location) && std::ranges::all_of(game.players, has_known_state);
}

// Ranks and colours are brought into range instead of costing the whole packet: a colour equal to
// NUM_PLAYER_COLORS becomes 0.
void clip_ranks_and_colors(netgame_info& game)
{
    for (netplayer_info& entry : game.players) {
        entry.rank = ClipRank(entry.rank);
        entry.shipcolor %= NUM_PLAYER_COLORS;
        entry.missilecolor %= NUM_PLAYER_COLORS;
    }
}

} // namespace

void write_packet(const InfoRequest& request, ByteWriter& out)
{
    out.u8(request.lite ? UPID_GAME_INFO_LITE_REQ : UPID_GAME_INFO_REQ);
    out.bytes(bytes_of(REQUEST_MAGIC));
    FieldWriter{out}(request.version);
    // The short request sends 0 here instead of leaving the field out, because the reader takes a
    // protocol number from both forms.
    out.i16(request.lite ? 0 : request.protocol);
}

std::optional<InfoRequest> read_info_request(ByteView data)
{
    ByteReader in(data);
    InfoRequest request;
    // Any identifier other than the short request's counts as the full one, so the caller must
    // have sorted out the packet type before.
    request.lite = in.u8() == UPID_GAME_INFO_LITE_REQ;
    const std::string_view magic = text_of(in.bytes(REQUEST_MAGIC.size()));
    FieldReader{in}(request.version, request.protocol);
    return checked(request, in, magic == REQUEST_MAGIC);
}

void write_packet(const VersionRefusal& refusal, ByteWriter& out)
{
    FieldWriter{out}(UPID_VERSION_DENY, refusal.version, refusal.protocol);
}

std::optional<VersionRefusal> read_version_refusal(ByteView data)
{
    ByteReader in = packet_body(data);
    VersionRefusal refusal;
    FieldReader{in}(refusal.version, refusal.protocol);
    return checked(refusal, in);
}

void write_packet(const udp_netgame_info_lite& info, ByteWriter& out)
{
    out.u8(UPID_GAME_INFO_LITE);
    lite_info_layout(FieldWriter(out), info);
}

// The game_addr of the result keeps its default, since the bytes don't hold it; whoever lists the
// game has to fill it in.
std::optional<udp_netgame_info_lite> read_lite_info(ByteView data)
{
    ByteReader in = packet_body(data);
    udp_netgame_info_lite info;
    lite_info_layout(FieldReader(in), info);
    return checked(info, in);
}

void write_packet(const GameInfo& info, ByteWriter& out)
{
    FieldWriter fields(out);
    // The presence of tokens alone picks the identifier, and the same test decides below whether
    // they are appended.
    fields(info.tokens ? UPID_SYNC : UPID_GAME_INFO, NET_VERSION);
    game_info_layout(fields, info.game, info.tokens && info.game.ZorvaProtocol);
    if (info.tokens)
        fields(info.tokens->player, info.tokens->game);
}

// Starts from a copy of `known` and overwrites what travels, so a refused packet leaves the
// caller's record as it was.
std::optional<GameInfo> read_game_info(ByteView data, const netgame_info& known)
{
    ByteReader in(data);
    const bool sync = in.u8() == UPID_SYNC;
    GameInfo info{known, std::nullopt};
    FieldReader fields(in);
    fields(info.game.version_major, info.game.version_minor, info.game.version_micro);
    // Whether addresses follow must be settled before the first player is read, but the packet's
    // own ZorvaProtocol comes only after all of them. So the flag is taken from `known`.
    game_info_layout(fields, info.game, sync && known.ZorvaProtocol);
    // Braces evaluate their parts from left to right, so the player's token is read before the
    // game's, as they were written. Parentheses of a function call would not promise that.
    if (sync)
        info.tokens = SyncTokens{in.u32(), in.u32()};
    // Must come before the record is handed to checked, which gets it as it stands here.
    clip_ranks_and_colors(info.game);
    return checked(info, in, is_playable(info.game));
}

void write_packet(const TrackerRegistration& registration, ByteWriter& out)
{
    // Fifteen bytes: one for the identifier, two for the prefix, two for the port, four for GameID
    // and six for the version.
    FieldWriter{out}(TRACKER_REGISTER, REGISTRATION_PREFIX, registration.game_port, registration.GameID,
                     registration.version);
}

std::optional<TrackerRegistration> read_tracker_registration(ByteView data)
{
    ByteReader in = packet_body(data);
    // The prefix is passed over without a look at its values, but its length must match what the
    // writer sends.
    in.skip(REGISTRATION_PREFIX.size());
    TrackerRegistration registration;
    FieldReader{in}(registration.game_port, registration.GameID, registration.version);
    return checked(registration, in);
}

void write_packet(const TrackerWithdrawal& withdrawal, ByteWriter& out)
{
    FieldWriter{out}(TRACKER_UNREGISTER, withdrawal.GameID);
}

std::optional<TrackerWithdrawal> read_tracker_withdrawal(ByteView data)
{
    ByteReader in = packet_body(data);
    const TrackerWithdrawal withdrawal{in.i32()};
    return checked(withdrawal, in);
}

void write_packet(const TrackerListRequest&, ByteWriter& out)
{
    FieldWriter{out}(TRACKER_LIST_GAMES, LIST_REQUEST_BODY);
}

void write_packet(const TrackerListing& listing, ByteWriter& out)
{
    out.u8(UPID_TRACKER_INCGAME);
    out.fill(1);
    // The host has no fixed width; its terminator alone tells the reader where the port begins, so
    // the text must not contain a zero byte.
    out.terminated_text(listing.host);
    out.u16(listing.port);
    lite_info_layout(FieldWriter(out), listing.info);
}

std::optional<TrackerListing> read_tracker_listing(ByteView data)
{
    ByteReader in = packet_body(data);
    in.skip(1);
    TrackerListing listing;
    listing.host = in.terminated_text();
    listing.port = in.u16();
    lite_info_layout(FieldReader(in), listing.info);
    return checked(listing, in);
}
