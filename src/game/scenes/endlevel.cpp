/*
 * Flies the ship out of the exploding mine after the level is won. The flight goes through its
 * stages in order: the ship in the tunnel, a camera ahead of it looking back, both outside, and a
 * last turn toward the station while the camera stands still. Endlevel_sequence holds the stage
 * and the flight record the rest, including one timer that the later stages share. Each frame
 * moves the objects, sets off explosions and then runs the current stage in small steps; when a
 * step reports the end, the level is finished.
 */
#include "game/scenes/endlevel.h"

#include "engine/audio/songs.h"
#include "engine/util/log.h"
#include "game/assets/clip_ids.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ports/multi.h"
#include "game/render/render.h"
#include "game/scenes/exit_explosions.h"
#include "game/scenes/exit_scene.h"
#include "game/scenes/flythrough.h"
#include "game/state/demo_state.h"
#include "game/state/game_clock.h"
#include "game/world/objects/death.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object_move.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>

bool mine_destroyed = false;

namespace {

constexpr fix FLY_SPEED = 50_fix;

// A longer frame is flown in several steps, so that it neither skips a segment nor cuts through a bend.
constexpr fix LONGEST_STEP = FIX_ONE / 16;

constexpr fix CAMERA_HEAD_START = 7_fix;
constexpr fix CAMERA_PULL_AWAY_SPEED = FLY_SPEED * 5 / 4;
// At a quarter more than the ship's speed, this gains about 25 units on top of the head start.
constexpr fix CAMERA_PULL_AWAY_TIME = 2_fix;
constexpr fix CAMERA_SIDE_OFFSET = 0.25_fix;
constexpr fix CAMERA_RETREAT_SPEED = FLY_SPEED * 2;
constexpr fix CAMERA_SINK_SPEED = FLY_SPEED / 10;
constexpr fix CAMERA_RETREAT_TIME = 2_fix;
constexpr fix FAREWELL_TIME = 3_fix;

constexpr fix BLAST_SIZE = 50_fix;
constexpr fix BLAST_TOWARD_VIEWER = 30_fix;
constexpr fix BLAST_VOLUME = 0.75_fix;

struct Flight {
    // The segments to fly through, in order, with the exit's last. It is not empty during a
    // flight.
    std::vector<int> tunnel;
    flythrough_data ship;
    flythrough_data camera;
    fix timer = 0;            // what is left of the stage
    fix bank_rate = 0;        // of the camera outside
    vms_angvec player_angles; // during the last turn
    bool outside_mine = false;
    // A copy of the fireball, outside the list of objects; empty before the blast and after it.
    std::optional<object> blast;
    fix blast_lifetime = 0;
};

Flight flight;

void tell_other_players()
{
    if (is_multiplayer()) {
        multi_send_endlevel_start(false);
        multi_do_protocol_frame(true, true);
    }
}

// Whether the object is in that segment of the tunnel or in a later one.
bool has_reached(const object& obj, std::size_t place)
{
    // An object in an earlier segment, or in one off the tunnel, has not reached the place.
    return std::ranges::count(std::span(flight.tunnel).subspan(place), obj.segnum) != 0;
}

// The blast is drawn outside the mine, where no object can be, so only a copy of it lives on.
void blow_up_exit(const MineExit& exit)
{
    if (object* fireball = object_create_explosion(exit.segnum, exit.mouth, BLAST_SIZE, VCLIP_LARGE_EXPLOSION)) {
        vm_vec_scale_add2(fireball->pos, vm_vec_normalized_dir_quick(Viewer->pos, fireball->pos).dir,
                          BLAST_TOWARD_VIEWER);
        // The copy is taken after the shift toward the viewer and before the flag below, which
        // would otherwise end the copy as well.
        flight.blast = *fireball;
        flight.blast_lifetime = fireball->lifeleft;
        fireball->flags |= OF_SHOULD_BE_DEAD;
        flash_scale = 0;
    }
    // The sound plays even when no object was free for the fireball.
    digi_link_sound_to_pos(SOUND_EXPLOSION, exit.segnum, 0, exit.mouth, false, BLAST_VOLUME);
}

void advance_blast()
{
    if (!flight.blast)
        return;
    flight.blast->lifeleft -= FrameTime;
    do_explosion_sequence(*flight.blast);
    // This turns true with the first frame in which the blast ages, one frame after it was set
    // off.
    if (flight.blast->lifeleft < flight.blast_lifetime)
        mine_destroyed = true;
    if (flight.blast->flags & OF_SHOULD_BE_DEAD)
        flight.blast.reset();
}

void make_explosions(const object& ship, const MineExit& exit)
{
    // Comes before blow_up_exit(), so that a new blast keeps its full lifetime for the frame it
    // starts in.
    advance_blast();
    if (!flight.outside_mine) {
        // The distance turns positive once the ship is past the mouth. The blast also waits for
        // the camera to be outside, and outside_mine lets it happen only once.
        if (Endlevel_sequence == ENDLEVEL_OUTSIDE && vm_dist_to_plane(ship.pos, exit.orient.fvec, exit.mouth) > 0) {
            flight.outside_mine = true;
            blow_up_exit(exit);
        }
        explode_behind_ship(ship);
    }
    // This needs the stages to be numbered in the order of the flight.
    if (Endlevel_sequence < ENDLEVEL_OUTSIDE)
        explode_on_tunnel_walls(ship, Endlevel_sequence == ENDLEVEL_FLYTHROUGH);
}

// Each stage's step returns false when the flight is over.

bool hand_over_to_camera(const object& ship)
{
    object* camera =
        object_or_null(obj_create(OBJ_CAMERA, 0, ship.segnum, ship.pos, &ship.orient, 0, CT_NONE, MT_NONE, RT_NONE));
    if (!camera) {
        con_printf(CON_DEBUG, "Can't get object for endlevel sequence.  Aborting endlevel sequence.\n");
        return false;
    }
    Endlevel_sequence = ENDLEVEL_LOOKBACK;
    Viewer = camera;
    select_cockpit(CM_LETTERBOX);
    // The camera takes over the ship's progress along the tunnel and goes on from there. The copy
    // comes first, since it would overwrite the fields set below.
    flight.camera = flight.ship;
    flight.camera.flown = camera;
    flight.camera.speed = CAMERA_PULL_AWAY_SPEED;
    flight.camera.side_offset_fraction = CAMERA_SIDE_OFFSET;
    vm_vec_scale_add2(camera->pos, camera->orient.fvec, CAMERA_HEAD_START);
    flight.timer = CAMERA_PULL_AWAY_TIME;
    return true;
}

bool step_flythrough(object& ship, fix seconds)
{
    if (!do_endlevel_flythrough(flight.ship, seconds))
        return false;
    // With 12 segments the camera takes over in the fifth. If no camera can be made, the whole
    // sequence ends.
    return !has_reached(ship, flight.tunnel.size() / 3) || hand_over_to_camera(ship);
}

// In the tunnel only the view was turned round; from here on the camera itself faces the mine.
void leave_tunnel(object& camera, const MineExit& exit)
{
    Endlevel_sequence = ENDLEVEL_OUTSIDE;
    flight.timer = CAMERA_RETREAT_TIME;
    // Turning two of the three axes is a half turn about the third, so the matrix remains a
    // rotation.
    camera.orient.fvec = vm_vec_negated(camera.orient.fvec);
    camera.orient.rvec = vm_vec_negated(camera.orient.rvec);
    // Seen from the opposite direction a bank has the other sign, hence the minus.
    const fixang level_bank = static_cast<fixang>(-vm_extract_angles_matrix(exit.orient).b);
    // The cast picks the short way round: from 0x7000 to -0x7000 is a turn of 0x2000, not of
    // -0xE000. Half of it per second levels the camera in the 2 seconds of CAMERA_RETREAT_TIME, so
    // the two belong together.
    flight.bank_rate = static_cast<fixang>(level_bank - vm_extract_angles_matrix(camera.orient).b) / 2;
}

bool step_lookback(const MineExit& exit, fix seconds)
{
    // The result is not needed here, because the camera alone decides when this stage is over.
    do_endlevel_flythrough(flight.ship, seconds);
    const bool inside = do_endlevel_flythrough(flight.camera, seconds);
    flight.timer -= seconds;
    if (flight.timer < 0)
        flight.camera.speed = flight.ship.speed;

    object& camera = *flight.camera.flown;
    if (!inside || has_reached(camera, flight.tunnel.size() - 1))
        leave_tunnel(camera, exit);
    return true;
}

bool step_outside(object& ship, fix seconds)
{
    vm_vec_scale_add2(ship.pos, ship.orient.fvec, fixmul(seconds, FLY_SPEED));

    object& camera = *flight.camera.flown;
    // The camera faces the mine, so a negative speed takes it backward, away from the exit.
    vm_vec_scale_add2(camera.pos, camera.orient.fvec, fixmul(seconds, -CAMERA_RETREAT_SPEED));
    vm_vec_scale_add2(camera.pos, camera.orient.uvec, fixmul(seconds, -CAMERA_SINK_SPEED));
    vms_angvec angles = vm_extract_angles_matrix(camera.orient);
    angles.b = static_cast<fixang>(angles.b + fixmul(flight.bank_rate, seconds));
    camera.orient = vm_angles_2_matrix(angles);

    flight.timer -= seconds;
    if (flight.timer < 0) {
        Endlevel_sequence = ENDLEVEL_STOPPED;
        // The last turn starts from the way the ship is heading now.
        flight.player_angles = vm_extract_angles_matrix(ship.orient);
        flight.timer = FAREWELL_TIME;
    }
    return true;
}

bool step_stopped(object& ship, const vms_vector& station_pos, fix seconds)
{
    vms_angvec to_station = flight.player_angles;
    vm_extract_angles_vector(to_station, vm_vec_sub(station_pos, ship.pos));
    // Turns the ship gradually, so it flies a curve toward the station and does not snap round.
    chase_angles(flight.player_angles, to_station, seconds);
    ship.orient = vm_angles_2_matrix(flight.player_angles);
    vm_vec_scale_add2(ship.pos, ship.orient.fvec, fixmul(seconds, FLY_SPEED));
    flight.timer -= seconds;
    return flight.timer >= 0;
}

bool step_stage(object& ship, const ExitScene& scene, fix seconds)
{
    switch (Endlevel_sequence) {
    case ENDLEVEL_FLYTHROUGH:
        return step_flythrough(ship, seconds);
    case ENDLEVEL_LOOKBACK:
        return step_lookback(scene.exit, seconds);
    case ENDLEVEL_OUTSIDE:
        return step_outside(ship, seconds);
    default:
        return step_stopped(ship, scene.station_pos, seconds);
    }
}

} // namespace

void start_endlevel_sequence()
{
    reset_rear_view();
    // This comes before the early return, so a recording is paused even when no flight follows.
    if (Newdemo_state == ND_STATE_RECORDING)
        Newdemo_state = ND_STATE_PAUSED;
    object& ship = *ConsoleObject;
    if (Newdemo_state == ND_STATE_PLAYBACK || Player_is_dead || (ship.flags & OF_SHOULD_BE_DEAD))
        return;
    local_player().homing_object_dist = -FIX_ONE;

    // Without an exit scene, or a tunnel to fly through, the level ends at once.
    if (!Exit_scene) {
        tell_other_players();
        PlayerFinishedLevel(false);
        return;
    }
    flight = {};
    flight.tunnel = find_exit_tunnel(ship);
    if (flight.tunnel.empty()) {
        PlayerFinishedLevel(false);
        return;
    }
    tell_other_players();
    songs_play_song(SONG_ENDLEVEL, false);

    Endlevel_sequence = ENDLEVEL_FLYTHROUGH;
    // Takes the ship out of the player's hands and out of the usual movement, so that only the
    // flight moves it.
    ship.control_type = CT_NONE;
    ship.movement_type = MT_NONE;
    Game_suspended |= SUSP_ROBOTS;
    flight.ship = {.flown = &ship, .speed = FLY_SPEED};
    HUD_init_message_literal(HUD_MSG_DEFAULT, game_text(TXT_EXIT_SEQUENCE));
    flash_scale = FIX_ONE;
    mine_destroyed = false;
}

void do_endlevel_frame()
{
    // The ship's direction of travel is measured from where the flight began.
    object& ship = *ConsoleObject;
    // object_move_all() may change last_pos, so it is put back afterwards.
    const vms_vector start = ship.last_pos;
    object_move_all();
    ship.last_pos = start;

    make_explosions(ship, Exit_scene->exit);
    // A frame of 0.1 seconds is flown as 0.0625 and then 0.0375. The stage can change between two
    // steps of one frame.
    for (fix left = FrameTime; left > 0; left -= LONGEST_STEP) {
        if (!step_stage(ship, *Exit_scene, std::min(left, LONGEST_STEP))) {
            stop_endlevel_sequence();
            // The sequence is off by now, and another step would fall into the default stage.
            return;
        }
    }
}

void stop_endlevel_sequence()
{
    select_cockpit(PlayerCfg.CockpitMode[0]);
    Endlevel_sequence = ENDLEVEL_OFF;
    PlayerFinishedLevel(false);
}

const object* external_explosion()
{
    // The pointer holds until the blast burns out or a new flight begins, so it should be fetched
    // anew for each frame.
    return flight.blast ? &*flight.blast : nullptr;
}
