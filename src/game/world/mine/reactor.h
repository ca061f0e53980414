// The mine's reactor: its set-up, its guns, and the countdown that its destruction starts.
#pragma once

#include "game/world/mine/trigger.h"

struct object;
struct reactor;
struct vms_vector;

// The walls that open when the reactor is destroyed.
struct control_center_triggers {
    std::int16_t num_links = 0;
    std::array<std::int16_t, MAX_WALLS_PER_LINK> seg{};
    std::array<std::int16_t, MAX_WALLS_PER_LINK> side{};

    bool operator==(const control_center_triggers&) const = default;
};

extern control_center_triggers ControlCenterTriggers;

extern bool Control_center_present;   // false where a boss takes its place
extern bool Control_center_destroyed; // the countdown runs
extern bool Control_center_been_hit;
extern int Control_center_player_been_seen; // as player_is_visible_from_object() answered
extern fix Control_center_next_fire_time;
extern int Dead_controlcen_object_num; // -1 for none

extern fix Countdown_timer;        // seconds left; negative while the screen whitens
extern int Countdown_seconds_left; // as shown
extern int Total_countdown_time;   // seconds

void init_controlcen_for_level();

// Puts all of the model's guns into the object's reactor_gun_info.
void calc_controlcen_gun_points(object& obj);

// The gun that points most nearly at the target; -1 when all point away from it.
int calc_best_gun(int num_guns, const object& obj, const vms_vector& target);

// Looks for the player and fires.
void do_controlcen_frame(object& obj);

// The seconds that a countdown has at this difficulty.
int countdown_duration();

// Opens the reactor's walls and starts the countdown. There is no object when a boss has died.
void do_controlcen_destroyed_stuff(const object* obj);

// Once a frame. When time has run out the player dies, which may load another level or close the game.
void do_controlcen_dead_frame();
