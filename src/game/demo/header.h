// The two ends of a demo: the header with the players as they began, and the trailer with them as they ended.
// They are written from the running game, and read into records that are checked before the game sees them.
#pragma once

#include "engine/util/fixed_vector.h"
#include "game/demo/stream.h"
#include "game/state/player.h"

#include <optional>

// What is kept of each player of a multiplayer game: the score in a cooperative one, otherwise the two counts.
struct DemoStanding {
    Callsign callsign;
    player_connected connected = CONNECT_DISCONNECTED;
    int score = 0;
    std::int16_t deaths = 0;
    std::int16_t kills = 0;
};

struct DemoPlayers {
    FixedVector<DemoStanding, MAX_PLAYERS> standings;

    // The rest is the recording player's.
    std::optional<int> score; // in a single-player game
    int energy = 0;           // whole units
    int shields = 0;
    std::uint32_t flags = 0;
    int primary_weapon = 0;
    int secondary_weapon = 0;
    decltype(player::primary_ammo) primary_ammo{};
    decltype(player::secondary_ammo) secondary_ammo{};
    std::uint8_t laser_level = 0;
};

enum class HeaderFault { none, damaged, old_version, wrong_game };

struct DemoHeader {
    HeaderFault fault = HeaderFault::none;
    fix game_time = 0;
    std::uint32_t game_mode = 0; // as Newdemo_game_mode
    std::uint8_t team_vector = 0;
    std::array<Callsign, 2> team_names;
    std::string_view mission; // points into the file
    DemoPlayers players;

    int player_num() const;
};

struct DemoTrailer {
    std::size_t position = 0; // of its first byte
    std::size_t last_frame_length = 0;
    std::uint8_t cloaked_players = 0;   // a bit for each
    std::optional<DemoPlayers> players; // not in version 5
    std::int8_t level = 0;
};

void write_demo_header(ByteWriter& out);
void write_demo_trailer(int last_frame_length, ByteWriter& out);

// Also tells the input which version it is reading.
DemoHeader read_demo_header(DemoInput& in);

// From just after ND_EVENT_EOF up to the spare last byte. Nothing unless the file ends there.
std::optional<DemoTrailer> read_demo_trailer(DemoInput& in, std::uint32_t game_mode);
// The same, found from the end of the file.
std::optional<DemoTrailer> find_demo_trailer(DemoInput in, std::uint32_t game_mode);
