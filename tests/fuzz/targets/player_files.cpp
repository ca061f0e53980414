// What the game writes itself and reads back: settings, pilots, scores, saved games and demos, also demos of the other
// byte order and those that come in add-on archives.
#include "datagen/formats/hog_writer.h"
#include "engine/util/game_config.h"
#include "engine/util/search_path.h"
#include "fuzz/targets/targets.h"
#include "game/demo/demo_files.h"
#include "game/demo/playback.h"
#include "game/menus/host_setup.h"
#include "game/multi/receivers.h"
#include "game/persist/high_scores.h"
#include "game/persist/netgame_profile.h"
#include "game/persist/pilot.h"
#include "game/persist/save_game.h"
#include "game/persist/save_slots.h"
#include "game/persist/settings_file.h"
#include "game/persist/statistics_file.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/menus.h"
#include "game/state/demo_state.h"
#include "support/demo_maker.h"

#include <utility>

namespace {

constexpr const char* SCORES = "keldran.hi";
constexpr const char* NETGAME_PROFILE = "tester.ngp";
FileFamily player_files({"keldran.cfg", "tester.plr", "tester.plx", "tester.eff", NETGAME_PROFILE, SCORES});

constexpr const char* SAVE_FILE = "tester.sg0";
constexpr int COOP_CLIENTS = 2;
constexpr int COOP_SLOT = 0;
constexpr std::uint32_t COOP_GAME_ID = 0x5EED;

constexpr const char* DEMO_NAME = "flight.dem";

// A saved game is read from its file, or through the list of slots that the load menu shows first.
enum SaveRoute { FROM_FILE, FROM_SLOT_LIST, NUM_SAVE_ROUTES };

// A demo recorded on a machine of the other byte order is converted before it plays.
enum DemoOrder { RECORDED_HERE, RECORDED_ELSEWHERE, NUM_DEMO_ORDERS };

// Add-on archives lie beside the program or among the demos.
enum AddOnPlace { BESIDE_PROGRAM, AMONG_DEMOS, NUM_ADD_ON_PLACES };
constexpr std::array<const char*, NUM_ADD_ON_PLACES> ADD_ON_FILES = {"addon.qva", "demos/addon.qva"};
constexpr const char* PACKED_DEMO = "packed.dem";

bool use_player_file(Arena& arena, std::string_view file)
{
    if (file == SCORES) {
        scores_view();
        arena.game.run_frames(1);
        return !scores_read().stats[0].name.empty();
    }
    if (file == NETGAME_PROFILE) {
        net_udp_setup_game();
        arena.game.run_frames(1);
        return true;
    }
    return ReadConfigFile() && read_player_file() == PilotRead::ok && arena.play_level() && WriteConfigFile() &&
           write_player_file();
}

// A saved game is nine tenths empty tables. An input has each long run of zeros as a marker and a length, so that the
// fuzzer's changes fall on the fields that matter.
constexpr std::string_view RUN_MARKER = "\xA5\x5A\xC3";
constexpr std::size_t SHORTEST_RUN = 64;

Bytes without_runs(ByteView file)
{
    ByteWriter out;
    while (!file.empty()) {
        const std::size_t zeros =
            std::min({text_of(file).find_first_not_of('\0'), file.size(), std::size_t{UINT16_MAX}});
        const std::size_t taken = std::max<std::size_t>(zeros, 1);
        if (zeros < SHORTEST_RUN) {
            out.bytes(file.first(taken));
        } else {
            out.bytes(bytes_of(RUN_MARKER));
            out.u16(static_cast<int>(zeros));
        }
        file = file.subspan(taken);
    }
    return out.to_bytes();
}

Bytes with_runs(ByteView input)
{
    ByteWriter out;
    for (ByteReader in(input); !in.at_end();) {
        out.bytes(in.bytes(std::min(text_of(input.subspan(in.position())).find(RUN_MARKER), in.remaining())));
        in.skip(RUN_MARKER.size());
        out.fill(in.u16());
    }
    return out.to_bytes();
}

// Machines 1 and 2 have joined, as clients.
void host_cooperative_game(Arena& arena)
{
    arena.rules.gamemode = NETGAME_COOPERATIVE;
    arena.host_game(COOP_CLIENTS);
}

// The message boxes that have been answered, such as the one that refuses a damaged file.
int boxes_shown = 0;
bool clients_asked = false;

// A host that restores waits for each client to ask for the level again. Whatever else waits is a message box.
void answer_for_clients(Arena& arena)
{
    if (Network_status == NETSTAT_WAITING && !std::exchange(clients_asked, true)) {
        for (int client = 1; client <= COOP_CLIENTS; ++client)
            arena.arrive(client, PacketBytes(NetGame::request_of(client)));
        return;
    }
    ++boxes_shown;
    arena.game.input.press(KEY_ESC);
}

// The demo of a short flight.
Bytes record_demo(Arena& arena)
{
    Arena::start_level();
    newdemo_start_recording();
    arena.fly();
    arena.press({KEY_ESC});
    arena.game.input.type("flight").press(KEY_ENTER);
    newdemo_stop_recording();
    arena.return_to_menu();
    return Arena::read(demo_path(DEMO_NAME));
}

// A few frames of the level as it stands, as a machine of the other byte order records them.
Bytes demo_of_other_byte_order()
{
    constexpr int FRAMES = 3;
    DemoMaker demo(std::endian::big);
    for (int frame = 0; frame < FRAMES; ++frame) {
        demo.frame().event(ND_EVENT_PLAYER_SCORE, {frame});
        for (const object& obj : object_slots()) {
            if (obj.type != OBJ_NONE)
                demo.show(obj);
        }
    }
    return demo.finish();
}

bool play_demo(Arena& arena, std::string_view name)
{
    constexpr int PLAY = KEY_UP;
    newdemo_start_playback(name);
    if (Newdemo_state != ND_STATE_PLAYBACK)
        return false;
    arena.press({PLAY, PLAY, PLAY, PLAY, KEY_LEFT, KEY_RIGHT, KEY_MOD_SHIFT | KEY_RIGHT, KEY_MOD_CTRL | KEY_RIGHT,
                 KEY_LEFT, KEY_MOD_SHIFT | KEY_LEFT, KEY_MOD_CTRL | KEY_LEFT, PLAY});
    return true;
}

// The load menu reads every slot and draws the chosen one's picture; Enter takes the first.
bool restore_from_slot_list(Arena& arena)
{
    arena.game.input.wait(1).press(KEY_ENTER);
    const bool restored = state_restore_all(false);
    arena.game.input.clear();
    return restored;
}

// The clients send their positions for a while, and then the ship flies.
void fly_with_clients(Arena& arena)
{
    constexpr double SECONDS = 0.5;
    arena.run_with({1, COOP_CLIENTS}, SECONDS);
    arena.fly();
}

} // namespace

Seeds prepare_player_files(Arena& arena)
{
    WriteConfigFile();
    set_highest_level(2);
    plyr_save_stats();
    write_netgame_profile(arena.rules);
    scores_write(scores_read());
    return player_files.take_as_sound();
}

bool use_player_files(Arena& arena, ByteView input)
{
    return use_player_file(arena, player_files.replace_one(arena, input));
}

Seeds prepare_saves(Arena& arena)
{
    Seeds seeds;
    const auto save = [&] {
        stop_time();
        state_save_all_sub(SAVE_FILE, "seed");
        seeds.push_back(without_runs(Arena::read(SAVE_FILE)));
    };
    Arena::start_level();
    save();
    arena.fly();
    save();
    arena.return_to_menu();
    seeds.push_back(with_choice(FROM_SLOT_LIST, seeds[1]));
    seeds[0] = with_choice(FROM_FILE, seeds[0]);
    seeds[1] = with_choice(FROM_FILE, seeds[1]);
    return seeds;
}

// The file is that of the first slot.
bool use_saves(Arena& arena, ByteView input)
{
    const Choice route(input, NUM_SAVE_ROUTES);
    arena.write(SAVE_FILE, with_runs(route.rest));
    if (!(route.number == FROM_FILE ? state_restore_all_sub(SAVE_FILE) : restore_from_slot_list(arena)))
        return false;
    arena.fly();
    return true;
}

Seeds prepare_coop_saves(Arena& arena)
{
    arena.game.answer_screen = [&arena] { answer_for_clients(arena); };
    Seeds seeds;
    host_cooperative_game(arena);
    const std::string file = save_slot_file_name(COOP_SLOT);
    const auto save = [&] {
        stop_time();
        state_game_id = COOP_GAME_ID; // which the host deals out with the order to save
        state_save_all_sub(file, "seed");
        seeds.push_back(without_runs(Arena::read(file)));
    };
    save();
    fly_with_clients(arena);
    save();
    arena.return_to_menu();
    return seeds;
}

// The way the host restores, past its menu: the clients are told the slot and the id, and all load that file.
bool use_coop_saves(Arena& arena, ByteView input)
{
    host_cooperative_game(arena);
    const std::string file = save_slot_file_name(COOP_SLOT);
    arena.write(file, with_runs(input));
    const std::uint32_t id = state_get_game_id(file);
    if (id == 0)
        return false;
    ByteWriter order;
    order.u8(COOP_SLOT);
    order.u32(id);
    const int boxes_before = boxes_shown;
    clients_asked = false;
    multi_do_restore_game(Player_num, ByteReader(order.view()));
    if (!WholeGame::is_playing())
        return false;
    fly_with_clients(arena);
    return boxes_shown == boxes_before;
}

Seeds prepare_demos(Arena& arena)
{
    Seeds seeds = {with_choice(RECORDED_HERE, record_demo(arena))};
    Arena::start_level();
    seeds.push_back(with_choice(RECORDED_ELSEWHERE, demo_of_other_byte_order()));
    arena.return_to_menu();
    return seeds;
}

bool use_demos(Arena& arena, ByteView input)
{
    const Choice order(input, NUM_DEMO_ORDERS);
    arena.write(demo_path(DEMO_NAME), order.rest);
    if (order.number == RECORDED_ELSEWHERE)
        newdemo_swap_endian(DEMO_NAME);
    return play_demo(arena, DEMO_NAME);
}

Seeds prepare_add_ons(Arena& arena)
{
    const datagen::ArchiveFile level{Arena::LEVEL_FILE, Arena::read(Arena::LEVEL_FILE)};
    const datagen::ArchiveFile demo{PACKED_DEMO, record_demo(arena)};
    arena.remove(demo_path(DEMO_NAME));
    return {with_choice(BESIDE_PROGRAM, datagen::write_hog({&level, 1})),
            with_choice(AMONG_DEMOS, datagen::write_hog({&demo, 1}))};
}

// One archive is added to the game as it starts, and taken away as it ends. In between, its level or its demo plays.
bool use_add_ons(Arena& arena, ByteView input)
{
    const Choice place = write_one_of(arena, ADD_ON_FILES, input);
    PHYSFSX_addArchiveContent();
    const bool played = place.number == BESIDE_PROGRAM ? arena.play_level() : play_demo(arena, PACKED_DEMO);
    arena.return_to_menu();
    PHYSFSX_removeArchiveContent();
    return played;
}
