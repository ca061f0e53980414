/*
 * Plays the local player's death from the fatal hit to the return of the view.
 * start_player_death_sequence saves the viewer and the ship's state and takes away control;
 * dead_player_frame then advances time_dead, which times the tumble, the camera and the explosion;
 * dead_player_end puts the saved state back. Player_is_dead guards all three, so calls out of turn
 * do nothing. The ship object lives through it all, because ConsoleObject still refers to it.
 */
#include "game/world/objects/death.h"

#include "engine/fixmath/random.h"
#include "engine/platform/timer.h"
#include "engine/util/text_format.h"
#include "game/assets/text.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/state/player_view.h"
#include "game/world/mine/fvi.h"
#include "game/world/objects/drops.h"
#include "game/world/objects/explosion.h"

bool Player_is_dead = false;
bool Player_exploded = false;
// Kept apart from Player_exploded because a player who ends the scene early loses the equipment
// without the explosion.
bool Player_eggs_dropped = false;
bool Death_sequence_aborted = false;
// Null before the first death. When it equals Viewer_save, no camera could be made and it stands
// for the old viewer, which must not be moved or deleted; has_camera tells the two apart.
object* Dead_player_camera = nullptr;
int previewed_spawn_point = 0;
vms_matrix Previewed_spawn_orient = vmd_identity_matrix;

namespace {

constexpr fix EXPLODE_TIME = 2_fix;
constexpr fix CAMERA_DRIFT_TIME = 4_fix;
constexpr int CAMERA_RETREAT_SPEED = 8;
constexpr fix CAMERA_MAX_DISTANCE = 20_fix;
constexpr fix DYING_SHIP_SHIELDS = 1000_fix; // so that nothing kills it a second time

object* Viewer_save = nullptr;
std::uint8_t Player_flags_save = 0;
control_type Control_type_save = CT_NONE;
render_type Render_type_save = RT_NONE;
fix64 time_dead = 0;

// While the object table is full there is none, and the view stays with the ship.
bool has_camera()
{
    return Dead_player_camera != nullptr && Dead_player_camera != Viewer_save;
}

void create_camera(const object& ship)
{
    const int objnum = obj_create(OBJ_CAMERA, 0, ship.segnum, ship.pos, &ship.orient, 0, CT_NONE, MT_NONE, RT_NONE);
    // On failure Viewer is still the saved one, which is how has_camera and the retry in
    // dead_player_frame recognize it.
    if (objnum != -1)
        Viewer = &Objects[objnum];
    Dead_player_camera = Viewer;
}

// Moves the camera out to the distance, in the direction that it has or else in any that is free of walls.
void set_camera_pos(vms_vector& camera_pos, const object& watched, fix distance)
{
    constexpr int TRIES = 6;
    // The camera is only ever pushed outwards, never drawn closer.
    if (vm_vec_dist_quick(camera_pos, watched.pos) >= distance)
        return;

    vms_vector direction = vm_vec_sub(camera_pos, watched.pos);
    // A new camera sits exactly at the ship, and a zero vector has no direction to normalize, so
    // an arbitrary one is taken.
    if (direction == vmd_zero_vector)
        direction.x = FIX_ONE / 16;

    // The first try keeps the present direction, and the other five are random. If all are blocked
    // the camera stays where it is until the next frame.
    for (int attempt = 0; attempt < TRIES; ++attempt) {
        const vms_vector offset = vm_vec_copy_scale(vm_vec_normalized_quick(direction), distance);
        // A new direction must have room to spare, or the camera would jump again at once.
        const fvi_query probe{.p0 = watched.pos,
                              .p1 = vm_vec_scale_add(watched.pos, offset, attempt == 0 ? FIX_ONE : 1.5_fix),
                              .startseg = watched.segnum,
                              .thisobjnum = object_number(watched)};
        if (find_vector_intersection(probe).hit_type == HIT_NONE) {
            camera_pos = vm_vec_add(watched.pos, offset);
            return;
        }
        direction = make_random_vector();
    }
}

void move_camera(object& camera, const object& ship)
{
    // Once the ship has blown up in the preview style, the camera is at a start position under the
    // player's control and must not be pulled back.
    const bool follows = !(previews_spawn_point() && Player_exploded);
    if (follows) {
        // After one second the distance is 8, and from 2.5 seconds on it stays at 20, each time
        // plus the ship's size.
        const auto distance = static_cast<fix>(std::min<fix64>(CAMERA_RETREAT_SPEED * time_dead, CAMERA_MAX_DISTANCE));
        set_camera_pos(camera.pos, ship, distance + ship.size);
    }
    // From here on physics may carry the camera. Returning early matters, because the lines below
    // would reset its velocity in every frame.
    if (time_dead >= CAMERA_DRIFT_TIME) {
        camera.movement_type = MT_PHYSICS;
        return;
    }
    if (follows) {
        vm_vector_2_matrix(camera.orient, vm_vec_sub(ship.pos, camera.pos));
        camera.physics_info = ship.physics_info;
        camera.physics_info.velocity = camera.physics_info.thrust = vmd_zero_vector;
    }
    // This must follow the copy of the ship's physics, which can bring the flag back.
    camera.physics_info.flags &= ~PF_WIGGLE;
}

void maybe_throw_off_fireball(object& ship)
{
    // A draw reaches about 0.5, so the chance is 8 * FrameTime: one in four for a frame of 1/32
    // second. That makes about eight fireballs a second at any frame rate.
    if (d_rand() >= 4 * FrameTime)
        return;
    if (is_multiplayer())
        multi_send_create_explosion();
    create_small_fireball_on_object(ship, FIX_ONE, true);
}

void lose_hostages()
{
    const int count = local_player().hostages_on_board;
    if (count > 1)
        HUD_init_message_literal(HUD_MSG_DEFAULT, format_text(game_text(TXT_SHIP_AND_HOSTAGES_LOST), count));
    else
        HUD_init_message_literal(HUD_MSG_DEFAULT, game_text(count == 1 ? TXT_SHIP_AND_HOSTAGE_LOST : TXT_SHIP_LOST));
    local_player().hostages_on_board = 0;
}

void drop_equipment(object& ship)
{
    if (game_mode_has(GM_NETWORK))
        multi_powcap_cap_objects();
    drop_player_eggs(ship);
    // Tells dead_player_frame not to drop everything a second time if the scene is ended later.
    Player_eggs_dropped = true;
    if (is_multiplayer())
        multi_send_player_explode(ShipLoss::exploded);
}

void place_at(object& obj, const player_start& start)
{
    obj.pos = start.pos;
    obj.orient = start.orient;
    obj_relink(object_number(obj), start.segnum);
}

void preview_spawn_point(object& ship)
{
    d_srand(static_cast<std::uint32_t>(timer_query()));
    previewed_spawn_point = d_rand() % NumNetPlayerPositions;
    // The ship moves as well, so a view without a camera shows the same place.
    place_at(ship, Player_init[previewed_spawn_point]);
    if (has_camera()) {
        place_at(*Dead_player_camera, Player_init[previewed_spawn_point]);
        Dead_player_camera->control_type = CT_FLYING;
        Dead_player_camera->movement_type = MT_PHYSICS;
    }
}

// Runs once per death, as Player_exploded bars a second call. The ship becomes an unseen ghost
// rather than being deleted, and dead_player_end makes it a player again. The preview comes last
// because it moves the ship, and the equipment and the blasts belong where it died.
void explode_ship(object& ship)
{
    lose_hostages();
    Player_exploded = true;
    drop_equipment(ship);

    explode_badass_player(ship);
    explode_object(ship, 0);
    ship.flags &= ~OF_SHOULD_BE_DEAD;
    ship.render_type = RT_NONE;
    ship.type = OBJ_GHOST;

    if (previews_spawn_point())
        preview_spawn_point(ship);
}

} // namespace

bool previews_spawn_point()
{
    return game_mode_has(GM_NETWORK) && Netgame.SpawnStyle == SPAWN_STYLE_PREVIEW;
}

void start_player_death_sequence(object& ship)
{
    if (Player_is_dead || Dead_player_camera != nullptr)
        return;

    reset_rear_view();
    Death_sequence_aborted = false;
    if (is_multiplayer())
        multi_send_kill();
    else
        HUD_clear_messages();

    Player_is_dead = true;
    time_dead = 0;
    // This must come before create_camera, which replaces Viewer.
    Viewer_save = Viewer;
    create_camera(ship);
    select_cockpit(CM_LETTERBOX);
    newdemo_record_letterbox();
    reset_palette_add();

    // The control and render types are saved before the lines below and explode_ship overwrite
    // them.
    Player_flags_save = ship.flags;
    Control_type_save = ship.control_type;
    Render_type_save = ship.render_type;
    ship.flags &= ~OF_SHOULD_BE_DEAD;
    ship.control_type = CT_NONE;
    ship.shields = DYING_SHIP_SHIELDS;
    // Only the thrust is removed; the ship coasts on with the velocity it had.
    ship.physics_info.thrust = ship.physics_info.rotthrust = vmd_zero_vector;
}

void dead_player_frame()
{
    if (!Player_is_dead)
        return;
    time_dead += FrameTime;

    object& ship = *ConsoleObject;
    // The spin dies away over the two seconds: after half a second tumble is 1.5, and the rates
    // are 0.375, 0.75 and 0.5.
    const auto tumble = static_cast<fix>(std::max<fix64>(EXPLODE_TIME - time_dead, 0));
    ship.physics_info.rotvel = {tumble / 4, tumble / 2, tumble / 3};

    // No camera could be made so far, so each frame tries again in case an object has become free.
    if (Dead_player_camera == Viewer_save)
        create_camera(ship);
    if (has_camera())
        move_camera(*Dead_player_camera, ship);

    if (time_dead <= EXPLODE_TIME)
        maybe_throw_off_fireball(ship);
    else if (!Player_exploded)
        explode_ship(ship);

    if (Death_sequence_aborted) {
        if (!Player_eggs_dropped)
            drop_equipment(ship);
        // This stays last, since it may load another level and the ship must not be touched
        // afterwards.
        DoPlayerDead();
    }
}

void dead_player_end()
{
    if (!Player_is_dead)
        return;

    newdemo_record_restore_cockpit();
    Player_is_dead = Player_exploded = Player_eggs_dropped = false;
    // The direction has to be read before the camera is deleted. Without a camera the ship's own
    // is used.
    Previewed_spawn_orient = has_camera() ? Dead_player_camera->orient : ConsoleObject->orient;
    if (has_camera())
        obj_delete(object_number(*Dead_player_camera));

    select_cockpit(PlayerCfg.CockpitMode[0]);
    Viewer = Viewer_save;
    ConsoleObject->type = OBJ_PLAYER;
    ConsoleObject->flags = Player_flags_save;
    ConsoleObject->control_type = Control_type_save;
    ConsoleObject->render_type = Render_type_save;
    local_player().flags &= ~PLAYER_FLAGS_INVULNERABLE;
}
