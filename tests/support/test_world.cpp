/*
 * Builds and drives a single-player world for tests by setting the game's globals and calling its
 * subsystems directly. A test resets the state, loads or starts a level, and then steps it frame
 * by frame. Starting a level is loading it plus the set-up of robots, robot makers and reactor.
 * The clock helper keeps a remainder of its own between frames, which the reset clears together
 * with the game's clocks.
 */
#include "support/test_world.h"

#include "support/fresh_state.h"

#include "engine/fixmath/random.h"
#include "game/assets/robot_info.h"
#include "game/assets/weapon_ids.h"
#include "game/hud/gauges.h"
#include "game/ports/hud.h"
#include "game/state/cheats.h"
#include "game/state/firing.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_config.h"
#include "game/world/mine/door.h"
#include "game/world/mine/effects.h"
#include "game/world/mine/exploding_wall.h"
#include "game/world/mine/level_file.h"
#include "game/world/mine/stuck_objects.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/objects/object_move.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai.h"
#include "game/world/robots/ai_path.h"
#include "game/world/robots/boss.h"
#include "game/world/robots/morph.h"
#include "game/world/weapons/firing.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>
#include <stdexcept>

namespace {

constexpr fix TICK = FIX_ONE / 20;
fix Since_tick = 0;

void advance_clocks(fix frame_time)
{
    FrameTime = frame_time;
    GameTime64 += frame_time;
    Since_tick += frame_time;
    // A frame gives at most one tick, and the remainder carries over. With frames of 1/64 s the
    // sum reaches 4/64 on the fourth frame, which ticks and leaves about 1/80 s, so the next tick
    // comes on the seventh.
    d_tick_step = Since_tick >= TICK;
    if (d_tick_step) {
        ++d_tick_count;
        Since_tick -= TICK;
    }
}

// The type is captured by value, since the predicate outlives this call.
auto is_live(object_type type)
{
    return [type](const object& obj) { return obj.type == type && !(obj.flags & OF_SHOULD_BE_DEAD); };
}

} // namespace

void reset_test_world()
{
    reset_shared_state();
    install_test_tables();
    Game_mode = GM_SINGLE_PLAYER;
    Game_suspended = 0;
    Current_level_num = 1;
    cheats = {};
    PlayerCfg = {};

    FrameTime = TEST_FRAME_TIME;
    GameTime64 = 0;
    d_tick_count = 0;
    Since_tick = 0;
    d_srand(0);

    Players = {};
    Player_num = 0;
    N_players = 1;
    player& pilot = local_player();
    pilot.callsign = "tester";
    pilot.connected = CONNECT_PLAYING;
    pilot.energy = INITIAL_ENERGY;
    pilot.shields = INITIAL_SHIELDS;
    pilot.lives = 3;
    pilot.killer_objnum = -1;
    pilot.primary_weapon_flags = weapon_bit(LASER_INDEX);
    init_objects();
}

void load_test_level(const datagen::Level& level)
{
    const LevelLoad result = load_level_bytes("test.rkl", datagen::write_level(level));
    if (!result.ok())
        throw std::runtime_error(result.problem);
}

void start_test_level(const datagen::Level& level)
{
    load_test_level(level);
    HUD_clear_messages();
    init_gauges();
    ConsoleObject->control_type = CT_NONE;
    ConsoleObject->shields = local_player().shields;
    local_player().num_robots_level = static_cast<std::int16_t>(count_objects(OBJ_ROBOT));
    Control_center_destroyed = false;

    digi_init_sounds();
    init_robots_for_level();
    init_ai_objects();
    init_morphs();
    init_all_matcens();
    reset_special_effects();
    ai_reset_all_paths();
    ai_init_boss_for_ship();
    // Strength is copied from the table here, so a test that wants another one has to change
    // Robot_info before it starts the level, or the object's shields afterwards.
    for (object& obj : object_slots()) {
        if (obj.type == OBJ_ROBOT)
            obj.shields = Robot_info[obj.id].strength;
    }
    init_controlcen_for_level();
}

void step_world(fix frame_time)
{
    // The clocks go first, so that the whole frame sees the new time and the same d_tick_step.
    advance_clocks(frame_time);
    remove_obsolete_stuck_objects();
    dead_player_frame();
    do_controlcen_dead_frame();
    digi_sync_sounds();
    do_exploding_wall_frame();
    do_special_effects();
    wall_frame_process();
    triggers_frame_process();

    local_player().homing_object_dist = -1;
    object_move_all();
    fuelcen_update_all();
    do_ai_frame_all();

    if (Global_laser_firing_count != 0)
        Global_laser_firing_count = std::max(Global_laser_firing_count - do_laser_firing_player(), 0);
    delayed_autoselect();
    do_shield_warnings();
}

void run_world(fix seconds, fix frame_time)
{
    // Whole frames only, so the time is rounded up: a quarter of a second in frames of a tenth
    // takes three. frame_time has to be above zero, or the loop would not end.
    for (fix elapsed = 0; elapsed < seconds; elapsed += frame_time)
        step_world(frame_time);
}

void move_object_to(object& obj, const vms_vector& pos)
{
    // last_pos moves along, so that the jump does not count as a path travelled. The object keeps
    // the new position even when the check below throws.
    obj.pos = obj.last_pos = pos;
    if (!update_object_seg(obj))
        throw std::runtime_error("that point is outside the mine");
}

int count_objects(object_type type)
{
    return static_cast<int>(std::ranges::count_if(object_slots(), is_live(type)));
}

object* find_object(object_type type)
{
    const std::span<object> slots = object_slots();
    // The first live one in slot order, or null when there is none.
    const auto found = std::ranges::find_if(slots, is_live(type));
    return found == slots.end() ? nullptr : &*found;
}
