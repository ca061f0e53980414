// The bytes that other machines expect, written out by hand.
#include "game/net/arrival_record.h"
#include "net_fixture.h"

namespace {

// The four bytes differ, so the little-endian order shows: the token is written as 1, 2, 3, 4 in
// the packets below.
constexpr Token TOKEN = 0x04030201;
// Inside a packet this becomes a 16-byte record: the family as 2, 0, then port and address with
// the high byte first, then eight zeros. The tracker packets write the bare port low byte first,
// so 42424 is 0xA5, 0xB8 in the one and 0xB8, 0xA5 in the other.
constexpr os::SocketAddress ADDRESS = {0x0A000002, 42424};
// Wider than 32 bits, so that a time cut to its lower half would lose the 1 in the fifth byte.
constexpr fix64 TIME = 0x0100000005;

// The range is not checked, so the tests assert the size of the packet before they take a slice.
Bytes slice(const Bytes& bytes, std::size_t first, std::size_t count)
{
    return {bytes.begin() + first, bytes.begin() + first + count};
}

// A game that the reader accepts. The level and the packet rate are set because a zero in either
// is refused; a negative level is allowed.
netgame_info sound_game()
{
    netgame_info game;
    game.levelnum = -2;
    game.PacketsPerSec = 20;
    return game;
}

// Numbers such as 258 are chosen because they fill two bytes, 2 and 1, and so betray a wrong width
// or byte order. An optional value decides the packet's type: a data packet with a number is 18
// and carries four more bytes, without one it is 17. The host's ping leaves out the first of its
// eight times, so the 99 does not appear.
TEST(Wire, SmallPacketsHaveTheirBytes)
{
    const Bytes messages = {11, 2};
    const Bytes enclosed = {17, 9};
    // The -1 must keep its sign in a two-byte field, as 0xFF, 0xFF. The kills are padded to eight
    // two-byte entries, which makes the client's standing 28 bytes long.
    const Standing standing{CONNECT_END_MENU, -1, 2, {0, 3}};
    const std::pair<Bytes, Bytes> packets[] = {
        {to_bytes(VersionRefusal{}), {1, 0, 0, 58, 0, 1, 0, 0x7F, 0x0B}},
        {to_bytes(InfoRequest{}), {2, 'K', 'R', 'X', 'P', 0, 0, 58, 0, 1, 0, 0x7F, 0x0B}},
        {to_bytes(InfoRequest{.lite = true}), {4, 'K', 'R', 'X', 'P', 0, 0, 58, 0, 1, 0, 0, 0}},
        {to_bytes(DumpPacket{TOKEN, DUMP_LEVEL}), {6, 1, 2, 3, 4, 6}},
        {to_bytes(udp_sequence_packet{UPID_ADDPLAYER, TOKEN, "ace", 3, 9, 4, 5, ADDRESS}),
         {7, 1, 2, 3,    4,    'a', 'c', 'e', 0, 0, 0, 0, 0, 0, 3, 9, 4,
          5, 2, 0, 0xA5, 0xB8, 10,  0,   0,   2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {to_bytes(HostPing{TIME, {99, 7, 0, 0, 0, 0, 0, 258}}),
         {12, 5, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0,
          0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0}},
        {to_bytes(ClientPong{3, TIME}), {13, 3, 5, 0, 0, 0, 1, 0, 0, 0}},
        {to_bytes(ClientStanding{TOKEN, 5, -1, standing}),
         {15, 1, 2, 3, 4, 5, 6, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {to_bytes(DataPacket{TOKEN, 5, std::nullopt, messages}), {17, 1, 2, 3, 4, 5, 11, 2}},
        {to_bytes(DataPacket{TOKEN, 5, 258, messages}), {18, 1, 2, 3, 4, 5, 2, 1, 0, 0, 11, 2}},
        {to_bytes(Acknowledgement{1, 5, 258}), {19, 1, 5, 2, 1, 0, 0}},
        {to_bytes(PeerPing{TOKEN, 5, TIME, true, 20}), {25, 1, 2, 3, 4, 5, 5, 0, 0, 0, 1, 0, 0, 0, 1, 20}},
        {to_bytes(PeerPing{TOKEN, 5, TIME, false, std::nullopt}), {26, 1, 2, 3, 4, 5, 5, 0, 0, 0, 1, 0, 0, 0, 0}},
        {to_bytes(ProxyPacket{TOKEN, 6, 5, enclosed}), {27, 1, 2, 3, 4, 6, 5, 17, 9}},
        {to_bytes(RetryRequest{TOKEN, 5, ADDRESS}),
         {28, 1, 2, 3, 4, 5, 2, 0, 0xA5, 0xB8, 10, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
        {to_bytes(TrackerRegistration{42424, 258}), {0, 0, 1, 0xB8, 0xA5, 2, 1, 0, 0, 0, 0, 58, 0, 1, 0}},
        {to_bytes(TrackerWithdrawal{258}), {1, 2, 1, 0, 0}},
        {to_bytes(TrackerListRequest{}), {2, 1, 0}},
    };
    for (const auto& [written, expected] : packets)
        EXPECT_EQ(written, expected);
}

TEST(Wire, PositionsAndStandingsHaveTheirSizesAndPlaces)
{
    // Seven bytes up to the connection state and the closing 77 are common to the three forms; the
    // position between them takes 44, 23 or 72 bytes.
    const std::pair<PositionPacket, std::size_t> forms[] = {{{TOKEN, 5, CONNECT_PLAYING, quaternionpos{}, 77}, 52},
                                                            {{TOKEN, 5, CONNECT_PLAYING, shortpos{}, 77}, 31},
                                                            {{TOKEN, 5, CONNECT_PLAYING, uncompressedpos{}, 77}, 80}};
    for (const auto& [packet, size] : forms) {
        const Bytes bytes = to_bytes(packet);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_EQ(slice(bytes, 0, 7), (Bytes{16, 1, 2, 3, 4, 5, 1}));
        EXPECT_EQ(bytes.back(), 77);
    }

    HostStandings standings{TOKEN, -3};
    // Six bytes of header come before eight records of five bytes, so player 1 starts at 6 + 5 =
    // 11. The kill table follows at 46 with 16 bytes a row, and kills[1][2] is at 46 + 16 + 4. Its
    // 128 bytes end the packet at 174.
    standings.players[1] = {CONNECT_WAITING, 4, 5, {0, 0, 6}};
    const Bytes bytes = to_bytes(standings);
    ASSERT_EQ(bytes.size(), 174U);
    EXPECT_EQ(slice(bytes, 11, 5), (Bytes{2, 4, 0, 5, 0}));
    EXPECT_EQ(bytes[46 + 16 + 4], 6);
    EXPECT_EQ(read_host_standings(bytes)->countdown, -3);
}

TEST(Wire, TheGameInfoHasEachFieldInItsPlace)
{
    netgame_info game = sound_game();
    game.players[1] = {ADDRESS, true, "ace", CONNECT_PLAYING, 9, 4, 5};
    game.game_name = "G";
    game.mission_title = "T";
    game.mission_name = "M";
    game.gamemode = NETGAME_BOUNTY;
    game.difficulty = 4;
    game.num_players = 2;
    game.team_vector = 21;
    game.AllowedItems = 22;
    game.BrightPlayers = 23;
    game.team_name[1] = "R";
    game.locations[7] = 6;
    game.kills[1][2] = 24;
    game.segments_checksum = 25;
    game.killed[0] = 26;
    game.player_kills[0] = 27;
    game.KillGoal = 28;
    game.monitor_vector = 29;
    game.player_score[1] = 30;
    game.player_flags[7] = 31;
    game.Tracker = 99;
    std::uint8_t option = 0;
    // The pointers stand in the order of the wire, and the fields get 1 to 14, so two swapped
    // options would show. The spawn style is written between the eighth and the ninth, as the 3 in
    // the slice below.
    for (std::uint8_t* field :
         {&game.ShortPackets, &game.PacketLossPrevention, &game.NoFriendlyFire, &game.ZorvaProtocol, &game.RespawnConcs,
          &game.AllowColoredLighting, &game.FairColors, &game.BlackAndWhiteShips, &game.DuplicatePrimaries,
          &game.DuplicateSecondaries, &game.SecondaryCap, &game.ColorwarpOwnBlobs, &game.LowVulcan,
          &game.AllowPreferredColors})
        *field = ++option;
    game.SpawnStyle = SPAWN_STYLE_PREVIEW;

    const Bytes info = to_bytes(GameInfo{game, std::nullopt});
    ASSERT_EQ(info.size(), 546U);
    EXPECT_EQ(slice(info, 0, 7), (Bytes{3, 0, 0, 58, 0, 1, 0}));
    EXPECT_EQ(slice(info, 21, 14), (Bytes{'a', 'c', 'e', 0, 0, 0, 0, 0, 0, 1, 9, 4, 5, 1}));
    // The header has 7 bytes, and twelve player records of 14 bytes follow, more than the eight
    // who can play. The offsets below count from here.
    constexpr int RECORD = 7 + 12 * 14;
    const std::pair<int, int> places[] = {{0, 'G'},  {16, 'T'}, {42, 'M'}, {51, 0xFE}, {55, 7},   {57, 4},   {59, 2},
                                          {63, 21},  {64, 22},  {74, 23},  {87, 'R'},  {124, 6},  {148, 24}, {256, 25},
                                          {262, 26}, {278, 27}, {294, 28}, {310, 29},  {318, 30}, {353, 31}, {354, 20}};
    for (const auto& [offset, value] : places)
        EXPECT_EQ(info[RECORD + offset], value) << offset;
    EXPECT_EQ(slice(info, RECORD + 356, 15), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 3, 9, 10, 11, 12, 13, 14}));

    // With tokens the packet grows by 200 bytes: 16 for an address in each of the twelve records,
    // and 8 for the two tokens at the end.
    const Bytes sync = to_bytes(GameInfo{game, SyncTokens{TOKEN, 9}});
    ASSERT_EQ(sync.size(), 746U);
    EXPECT_EQ(slice(sync, 7 + 30 + 14, 8), (Bytes{2, 0, 0xA5, 0xB8, 10, 0, 0, 2}));
    EXPECT_EQ(slice(sync, 738, 8), (Bytes{1, 2, 3, 4, 9, 0, 0, 0}));
    // The option that decides whether addresses are present lies behind the records that hold
    // them, so the reader is given a known game that has it set. The packet's own value, 4, must
    // still replace the 1, or the bytes would differ.
    netgame_info known;
    known.ZorvaProtocol = 1;
    EXPECT_EQ(to_bytes(read_game_info(sync, known).value()), sync);
    game.ZorvaProtocol = 0;
    // Without the option the addresses go but the tokens stay: 546 + 8.
    EXPECT_EQ(to_bytes(GameInfo{game, SyncTokens{}}).size(), 554U);
}

TEST(Wire, AGameInfoIsRefusedOrTamedWhereItsNumbersWouldIndexTables)
{
    const std::function<void(netgame_info&)> faults[] = {
        [](netgame_info& game) { game.num_players = 9; },   [](netgame_info& game) { game.max_players = 9; },
        [](netgame_info& game) { game.difficulty = 5; },    [](netgame_info& game) { game.levelnum = 0; },
        [](netgame_info& game) { game.locations[3] = -1; }, [](netgame_info& game) { game.PacketsPerSec = 0; }};
    // A fresh game each time, so that the refusal can come from one fault alone.
    for (const auto& spoil : faults) {
        netgame_info game = sound_game();
        spoil(game);
        EXPECT_FALSE(read_game_info(to_bytes(GameInfo{game, std::nullopt}), {}));
    }

    Bytes bytes = to_bytes(GameInfo{sound_game(), std::nullopt});
    // All nine bytes of the host's callsign are filled, leaving no terminator; the reader must
    // keep eight letters. The next fill, past the connection state, spoils the rank and both
    // colors, which are tamed without refusing the packet.
    std::fill_n(bytes.begin() + 7, 9, 'x');
    std::fill_n(bytes.begin() + 17, 3, 0xFF);
    const netplayer_info host = read_game_info(bytes, {}).value().game.players[0];
    EXPECT_EQ(host.callsign, "xxxxxxxx");
    EXPECT_EQ(host.rank, 0);
    EXPECT_LT(std::max(host.shipcolor, host.missilecolor), 8);
}

TEST(Wire, AListingWrapsTheShortInfo)
{
    const udp_netgame_info_lite lite{{}, NET_VERSION,     258, "G", "T", "M", 3, NETGAME_BOUNTY, 1,
                                     4,  NETSTAT_WAITING, 5,   8,   2};
    const Bytes info = to_bytes(lite);
    ASSERT_EQ(info.size(), 73U);
    EXPECT_EQ(slice(info, 0, 12), (Bytes{5, 0, 0, 58, 0, 1, 0, 2, 1, 0, 0, 'G'}));
    EXPECT_EQ((Bytes{info[27], info[53]}), (Bytes{'T', 'M'}));
    EXPECT_EQ(slice(info, 62, 11), (Bytes{3, 0, 0, 0, 7, 1, 4, 3, 5, 8, 2}));

    // The listing has its own type, the address text with its terminator and the port, 8 bytes
    // here. The short info follows without its type byte: 8 + 72 = 80.
    const Bytes listing = to_bytes(TrackerListing{"far", 42424, lite});
    ASSERT_EQ(listing.size(), 80U);
    EXPECT_EQ(slice(listing, 0, 8), (Bytes{22, 0, 'f', 'a', 'r', 0, 0xB8, 0xA5}));
    EXPECT_EQ(slice(listing, 8, 72), slice(info, 1, 72));
    // No zero ends the address text here, and the reader must give up rather than run past the
    // end.
    EXPECT_FALSE(read_tracker_listing(Bytes(200, 'x')));
}

TEST(Arrivals, LossIsTheShareOfTheLastHundredThatIsMissing)
{
    constexpr int RATE = 16;
    ArrivalRecord record;
    fix64 now = 0;
    int loss = -1;
    for (int number = 1; number < 1000; ++number) {
        now += 1_fix / RATE;
        // Every fifth packet is missing, so any hundred in a row lack twenty. The numbers wrap at
        // 128, and the share must not be upset by that.
        if (number % 5 != 0)
            record.note(number % 128, now);
        loss = record.measure_loss(now, RATE);
        // Number 5 is already missing by now, but so short a record must not report a loss yet.
        if (number < 10) {
            EXPECT_EQ(loss, 0);
        }
    }
    EXPECT_EQ(loss, 20);
    // In ten seconds of silence 160 packets were due, so the last hundred are all missing.
    EXPECT_EQ(record.measure_loss(now + 10_fix, RATE), 100);
}

TEST(Arrivals, UpToNineBehindIsLate)
{
    ArrivalRecord record;
    // Nothing has arrived yet, so no number can be behind.
    EXPECT_FALSE(record.is_late(127));
    record.note(3, 0);
    EXPECT_TRUE(record.is_late(2));
    // Distance is counted around the wrap at 128: from 122 to 3 is 9, still late, while 121 is 10
    // behind and counts as new.
    EXPECT_TRUE(record.is_late(122));
    EXPECT_FALSE(record.is_late(121));
    EXPECT_FALSE(record.is_late(4));
}

} // namespace
