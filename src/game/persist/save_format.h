// The layout of a saved-game file (docs/formats.md), and reading one into memory. Reading checks every count and
// number, and changes nothing of the running game.
#pragma once

#include "game/persist/save_game.h"
#include "game/state/netgame.h"
#include "game/world/mine/mine_records.h"
#include "game/world/objects/object.h"

#include <optional>
#include <vector>

constexpr std::string_view SAVE_MAGIC = "KGSS";
constexpr int SAVE_VERSION = 7;
constexpr int OLDEST_SAVE_VERSION = 6; // has no game id and fewer cheats

constexpr int THUMBNAIL_WIDTH = 100;
constexpr int THUMBNAIL_HEIGHT = 50;
constexpr std::size_t THUMBNAIL_SIZE = THUMBNAIL_WIDTH * THUMBNAIL_HEIGHT;

using SavedMissionName = FixedString<8>;

// The bytes that a text takes in the file.
template <typename Text>
constexpr std::size_t FIELD_SIZE = Text::capacity() + 1;

// The automap's block never had room for fewer segments than this.
constexpr std::size_t saved_automap_size(int num_segments)
{
    return std::max(num_segments, 900);
}

// What the slot menu shows. Views point into the file's bytes, here and below.
struct SaveHeader {
    int version = 0;
    std::uint32_t game_id = 0; // these two only in a cooperative game
    Callsign callsign;
    SaveDescription description;
    ByteView thumbnail;
};

// Which level is played, and by whom.
struct SavedProgress {
    bool between_levels = false; // from an old profile: no level follows
    SavedMissionName mission;
    int level = 0;
    int next_level = 0;
    fix game_time = 0;
    player pilot;
    int primary_weapon = 0;
    int secondary_weapon = 0;
    int difficulty = 0;
    bool cheated = false;
    bool turbo = false;

    int level_to_play() const { return between_levels ? next_level : level; }
};

struct SavedSide {
    std::int16_t wall_num = -1;
    std::int16_t tmap_num = 0;
    std::int16_t tmap_num2 = 0;
};

struct SavedReactor {
    bool destroyed = false;
    int seconds_left = 0;
    control_center_triggers triggers;
    bool been_hit = false;
    int player_been_seen = 0;
    fix next_fire_time = 0;
    bool present = false;
    int dead_object = -1;
};

struct SavedLevel {
    std::vector<object> objects;
    std::vector<wall> walls;
    std::vector<active_door> doors;
    std::vector<trigger> triggers;
    std::vector<SavedSide> sides; // six for each segment
    std::vector<matcen_info> robot_makers;
    std::vector<fuelcen> stations;
    SavedReactor reactor;
    ByteReader ai_state;
    ByteView automap;

    bool is_ship(int objnum) const;
};

struct SavedTeam {
    PerPlayer<player> players;
    decltype(netgame_info::mission_title) mission_title;
    decltype(netgame_info::mission_name) mission_name;
    int levelnum = 0;
    std::uint8_t difficulty = 0;
    network_status game_status = NETSTAT_MENU;
    std::uint8_t num_players = 0;
    std::uint8_t max_players = 0;
    std::uint8_t num_connected = 0;
    fix level_time = 0;
};

// All that follows the progress.
struct SavedWorld {
    std::optional<SavedLevel> level; // not between levels
    std::uint32_t game_id = 0;
    bool rapid_fire = false;
    bool ghosty = false;
    std::optional<SavedTeam> team; // in a cooperative game
};

// The three steps, in the order of the file. Whether it is that of a cooperative game follows from Game_mode.

// Nothing when this is no saved game, or too old or too new a one. Gives the reader the file's byte order, and leaves
// a short read to its ok().
std::optional<SaveHeader> read_save_header(ByteReader& in);

// Whether the file says it is a saved game of a version later than this program writes, whose layout it cannot know.
bool made_by_newer_version(ByteView file);

// These give nothing for a damaged file. It does not say how many segments its level has, so the caller must.
std::optional<SavedProgress> read_saved_progress(ByteReader& in);
std::optional<SavedWorld> read_saved_world(ByteReader in, int version, const SavedProgress& progress, int num_segments);

// The running level as a whole file, in the writer's byte order.
void write_saved_game(std::string_view description, ByteView thumbnail, ByteWriter& out);
