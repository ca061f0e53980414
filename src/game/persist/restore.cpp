// Continuing from a saved game. The file is read and checked whole; only then is its level started and overwritten
// with what was saved.
#include "game/persist/save_format.h"

#include "engine/util/files.h"
#include "game/assets/mission.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/render/render.h"
#include "game/state/cheats.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/player_view.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/robots/ai_save.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

namespace {

struct SavedGame {
    SavedProgress progress;
    SavedWorld world;
};

// Reading

void report(std::string_view text)
{
    nm_messagebox(NO_TITLE, {"Ok"}, text);
}

// The file holds only the start of a long name.
bool load_saved_mission(const SavedMissionName& name)
{
    // Candidates are cut to the saved form before comparing, so a long file name matches by the
    // part that was stored.
    const auto has_the_name = [&](const mle& entry) { return d_stricmp(SavedMissionName(entry.filename), name) == 0; };
    if ((Current_mission && has_the_name(*Current_mission)) || load_mission_by_name(name))
        return true;
    // Loading by name may fail for a name that was cut, so the list is searched for the first
    // mission that matches in its cut form.
    const std::vector<mle> missions = build_mission_list(true);
    const auto found = std::ranges::find_if(missions, has_the_name);
    return found != missions.end() && load_mission(*found);
}

// Needs the game's mission.
std::optional<SavedWorld> read_world_of(const SavedProgress& progress, ByteReader& in, int version)
{
    const int level = progress.level_to_play();
    if (!Current_mission->has_level(level))
        return std::nullopt;
    // The segments are counted in the level file, because the world is read before its level is
    // started, while Segments may still hold another mine.
    const std::optional<int> num_segments = count_level_segments(Current_mission->level_file(level));
    return num_segments ? read_saved_world(in, version, progress, *num_segments) : std::nullopt;
}

// On success the game's mission is loaded; otherwise the player has been told, and the former mission is back.
std::optional<SavedGame> read_saved_game(ByteReader& in, int version)
{
    const std::optional<mle> former_mission = Current_mission;
    std::string problem = "Error!\nThe saved game is damaged\nand cannot be restored.";

    if (const std::optional<SavedProgress> progress = read_saved_progress(in)) {
        if (!load_saved_mission(progress->mission))
            problem = string_printf("Error!\nUnable to load mission\n'%s'\n", progress->mission.c_str());
        else if (std::optional<SavedWorld> world = read_world_of(*progress, in, version))
            return SavedGame{*progress, std::move(*world)};
    }

    if (former_mission && (!Current_mission || Current_mission->path != former_mission->path))
        load_mission(*former_mission);
    report(problem);
    return std::nullopt;
}

// The level

template <typename Record, std::size_t Capacity>
int fill_table(std::array<Record, Capacity>& table, const std::vector<Record>& records)
{
    // The records must fit in Capacity, as the copy does not check. Entries after them keep their
    // old contents, and the returned count is what marks the end of the valid ones.
    std::ranges::copy(records, table.begin());
    return static_cast<int>(records.size());
}

void install_objects(const std::vector<object>& objects)
{
    // The table is emptied before the saved objects go in, and relinked last, when every object is
    // in place.
    reset_objects(0);
    fill_table(Objects, objects);
    special_reset_objects();
    obj_relink_all();
}

void install_walls(const SavedLevel& level)
{
    Num_walls = fill_table(Walls, level.walls);
    Num_open_doors = fill_table(ActiveDoors, level.doors);
    Num_triggers = fill_table(Triggers, level.triggers);
    // The saved sides lie in one row, segment by segment, and must match the level in number. With
    // six sides to a segment, side 2 of segment 3 is entry 3 * 6 + 2 = 20.
    for (auto saved = level.sides.begin(); segment & seg : level_segments()) {
        for (side& s : seg.sides) {
            s.wall_num = saved->wall_num;
            s.tmap_num = saved->tmap_num;
            s.tmap_num2 = saved->tmap_num2;
            ++saved;
        }
    }
    std::ranges::for_each(level_walls(), validate_wall);

    // The explosion that was to bring a wall down is not saved, and the wall would take no more damage.
    for (const wall& w : level_walls())
        if (w.type == WALL_BLASTABLE && w.hps < 0 && !(w.flags & WALL_BLASTED))
            WallPair(Segments[w.segnum], w.sidenum).show_blasted();
}

void install_reactor_and_stations(const SavedLevel& level)
{
    Num_robot_centers = fill_table(RobotCenters, level.robot_makers);
    Num_fuelcenters = fill_table(Station, level.stations);

    const SavedReactor& reactor = level.reactor;
    ControlCenterTriggers = reactor.triggers;
    Control_center_present = reactor.present;
    Control_center_destroyed = reactor.destroyed;
    Control_center_been_hit = reactor.been_hit;
    Control_center_player_been_seen = reactor.player_been_seen;
    Control_center_next_fire_time = reactor.next_fire_time;
    Dead_controlcen_object_num = reactor.dead_object;

    // The whole seconds give a rough timer, which the reactor's own station, if there is one,
    // replaces below with its exact one. With 30 seconds left and a Timer of 29.5, the countdown
    // goes on from 29.5.
    Countdown_seconds_left = reactor.seconds_left;
    Countdown_timer = int_to_fix(reactor.seconds_left);
    for (const fuelcen& station : level.stations)
        if (station.Type == SEGMENT_IS_CONTROLCEN)
            Countdown_timer = station.Timer;
    if (Control_center_destroyed)
        Total_countdown_time = countdown_duration();
}

void install_level(const SavedLevel& level)
{
    install_objects(level.objects);
    install_walls(level);
    install_reactor_and_stations(level);

    ByteReader ai_state = level.ai_state;
    ai_restore_state(ai_state);
    // Cleared first, as the saved map may cover fewer segments than the array holds.
    Automap_visited.fill(0);
    std::ranges::copy(level.automap, Automap_visited.begin());
    Do_appearance_effect = false;
}

// The players

// Who a player is, and which ship is theirs, is settled by the running game.
void take_over_record(player& current, const player& saved)
{
    // Everything else comes from the saved record, including connected, which is why start_level()
    // sets that again.
    player record = saved;
    record.callsign = current.callsign;
    record.objnum = current.objnum;
    record.kill_goal_count = current.kill_goal_count;
    current = record;
}

void install_settings(const SavedGame& game)
{
    select_weapon(game.progress.primary_weapon, WeaponKind::primary, SELECT_QUIETLY);
    select_weapon(game.progress.secondary_weapon, WeaponKind::secondary, SELECT_QUIETLY);
    Auto_fire_fusion_cannon_time = 0;
    // Against the restored clock, times from the former game could lie far ahead and hold back the
    // guns, so all start from now.
    Next_laser_fire_time = Next_missile_fire_time = Last_laser_fired_time = GameTime64;

    Difficulty_level = game.progress.difficulty;
    // Cheats not named here fall back to their defaults, so those in use before the restore do not
    // carry over.
    cheats = {.enabled = game.progress.cheated,
              .ghosty = game.world.ghosty,
              .rapid_fire = game.world.rapid_fire,
              .turbo = game.progress.turbo};
    state_game_id = game.world.game_id;
}

bool is_playing(const player& record)
{
    return record.connected == CONNECT_PLAYING;
}

void give_ship_to(int playernum, const object& saved)
{
    // The saved object may have had another index; its state goes into the object this player has
    // now. type and id are set, not copied, because that object may be a ghost or have belonged to
    // another player.
    object& ship = Objects[Players[playernum].objnum];
    ship.type = OBJ_PLAYER;
    ship.id = static_cast<std::uint8_t>(playernum);
    ship.control_type = saved.control_type;
    ship.movement_type = saved.movement_type;
    ship.render_type = saved.render_type;
    ship.flags = saved.flags;
    ship.pos = saved.pos;
    ship.orient = saved.orient;
    ship.size = saved.size;
    ship.shields = saved.shields;
    ship.lifeleft = saved.lifeleft;
    ship.physics_info = saved.physics_info;
    ship.polyobj_info = saved.polyobj_info;
    multi_reset_player_object(ship);
    update_object_seg(ship);
}

void install_netgame(const SavedTeam& team)
{
    Netgame.mission_title = team.mission_title;
    Netgame.mission_name = team.mission_name;
    Netgame.levelnum = team.levelnum;
    Netgame.difficulty = team.difficulty;
    Netgame.game_status = team.game_status;
    Netgame.num_players = team.num_players;
    Netgame.max_players = team.max_players;
    Netgame.num_connected = team.num_connected;
    Netgame.level_time = team.level_time;
    // These come from Players, so the saved records must have been taken over already, as
    // install_team() does.
    for (int playernum = 0; playernum < MAX_PLAYERS; ++playernum) {
        Netgame.killed[playernum] = Players[playernum].net_killed_total;
        Netgame.player_score[playernum] = Players[playernum].score;
        Netgame.player_flags[playernum] = static_cast<std::uint8_t>(Players[playernum].flags);
    }
}

// The players may have joined in another order this time, so they are matched by callsign. The ship of one who is
// absent stays a ghost, and one who was not in the saved game has to leave.
void install_team(const SavedTeam& team, const SavedLevel& level)
{
    // This looks at the saved objects, not at Objects, where the loop below turns the same ships
    // into ghosts; otherwise no player would be found flying afterwards.
    const auto was_flying = [&](const player& saved) {
        return is_playing(saved) && level.is_ship(saved.objnum) && level.objects[saved.objnum].type == OBJ_PLAYER;
    };
    for (const player& saved : team.players) {
        if (was_flying(saved)) {
            // The saved ships all become ghosts first, and give_ship_to() brings back those with a
            // player. If A had object 0 and B object 1, and B now returns alone with object 0, B's
            // state goes from saved object 1 to object 0, and object 1 stays a ghost.
            Objects[saved.objnum].type = OBJ_GHOST;
            multi_reset_player_object(Objects[saved.objnum]);
        }
    }

    std::vector<int> strangers;
    for (int playernum = 0; playernum < MAX_PLAYERS; ++playernum) {
        player& current = Players[playernum];
        if (!is_playing(current))
            continue;
        const auto saved = std::ranges::find_if(team.players, [&](const player& record) {
            return was_flying(record) && record.callsign == current.callsign;
        });
        if (saved == team.players.end()) {
            strangers.push_back(playernum);
        } else {
            take_over_record(current, *saved);
            give_ship_to(playernum, level.objects[saved->objnum]);
        }
    }
    install_netgame(team);
    // They leave last, so that install_netgame() cannot overwrite what their leaving may change in
    // Netgame.
    std::ranges::for_each(strangers, multi_disconnect_player);
}

// The whole

bool start_level(const SavedProgress& progress)
{
    if (!game_mode_has(GM_MULTI_COOP)) {
        Game_mode = GM_SINGLE_PLAYER;
        N_players = 1;
        InitPlayerObject();
    }
    init_player_stats_game(Player_num);
    GameTime64 = progress.game_time;
    Difficulty_level = progress.difficulty;
    if (progress.between_levels) {
        // The record has to follow init_player_stats_game(), which would reset it, and be in place
        // before the level starts.
        take_over_record(local_player(), progress.pilot);
        local_player().connected = CONNECT_PLAYING;
    }
    return StartNewLevelSub(progress.level_to_play(), true);
}

// Which objects are the players' is known only once the level has started.
bool has_every_ship(const SavedLevel& level)
{
    return level.is_ship(local_player().objnum) && std::ranges::all_of(Players, [&](const player& record) {
               return !is_multiplayer() || !is_playing(record) || level.is_ship(record.objnum);
           });
}

bool abandon_game()
{
    // By now the former game's state has been overwritten, so the game window is closed instead of
    // going back. The result is false for the callers to pass on.
    window_close(Game_wind);
    Game_mode = GM_GAME_OVER;
    return false;
}

bool play_saved_game(const SavedGame& game)
{
    window_set_visible(Game_wind, false);
    if (!start_level(game.progress))
        return abandon_game();
    // This comes after start_level(), so that the saved weapons, difficulty and cheats have the
    // last word over what starting a level sets.
    install_settings(game);

    // Without a saved level, the one just started is played from its beginning. With one, the
    // order counts: install_team() needs the saved objects already in Objects to turn ships into
    // ghosts.
    if (const std::optional<SavedLevel>& level = game.world.level) {
        if (!has_every_ship(*level)) {
            report("Error!\nThe saved game does not\nfit its level.");
            return abandon_game();
        }
        take_over_record(local_player(), game.progress.pilot);
        install_level(*level);
        if (game.world.team)
            install_team(*game.world.team, *level);
        ConsoleObject = Viewer = &Objects[local_player().objnum];
    }

    if (!window_is_visible(Game_wind))
        window_set_visible(Game_wind, true);
    reset_time();
    return true;
}

} // namespace

bool state_restore_all_sub(std::string_view filename)
{
    // A file that cannot be read counts as empty and fails at the header.
    const Bytes file = read_whole_file(filename).value_or(Bytes{});
    ByteReader in(file);
    const std::optional<SaveHeader> header = read_save_header(in);
    if (!header && made_by_newer_version(file))
        report(string_printf("Error!\n%s was made by a newer\nversion of the game,\nand cannot be restored.",
                             std::string(filename).c_str()));
    // A cooperative game is continued only from a file with the local player's callsign; in other
    // modes the callsign is not compared. A mismatch is refused without a message.
    if (!header || (game_mode_has(GM_MULTI_COOP) && header->callsign != local_player().callsign))
        return false;

    const std::optional<SavedGame> game = read_saved_game(in, header->version);
    return game && play_saved_game(*game);
}

std::uint32_t state_get_game_id(std::string_view filename)
{
    // Zero stands for no usable game: outside cooperative play, for a file without a valid header,
    // or for another callsign.
    if (!game_mode_has(GM_MULTI_COOP))
        return 0;
    const Bytes file = read_whole_file(filename).value_or(Bytes{});
    ByteReader in(file);
    const std::optional<SaveHeader> header = read_save_header(in);
    if (!header)
        return 0;
    // Set before the callsign is compared, so it changes even when a mismatch makes the result 0.
    state_game_id = header->game_id;
    return header->callsign == local_player().callsign ? state_game_id : 0;
}
