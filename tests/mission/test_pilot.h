// A pilot that plays a level as a person would, through the keyboard alone: it fetches the keys and the hostages,
// fights what it meets, destroys the reactor or the boss and runs for the exit. It reads the world to find its way.
#pragma once

#include "game/world/mine/trigger.h"
#include "route.h"

#include <functional>
#include <optional>
#include <random>
#include <set>

struct Skill {
    fix speed;
    fix aim_error;       // how far the sights stray from a target, for each unit of its distance
    fix reaction_time;   // from first seeing an enemy to turning on it
    bool stops_to_fight; // and so makes an easy target
    bool explores;       // goes for the powerups that it sees, and for every robot before the reactor
    bool tries_every_weapon;
};

// Neither of them dodges or leads a target.
constexpr Skill ACE = {50_fix, 0, 0, false, false, true};
constexpr Skill BEGINNER = {30_fix, 0.2_fix, 1_fix, true, true, false};

// Before a frame of a flight that is not about surviving: the ship cannot be hurt, and has every weapon with full
// ammunition.
void make_invincible();

// For one level.
class TestPilot {
public:
    // The way out is TRIGGER_EXIT or TRIGGER_SECRET_EXIT.
    TestPilot(const Skill& skill, trigger_flags way_out) : skill_(skill), way_out_(way_out) {}

    // Before each frame.
    void work_controls();

private:
    std::optional<Place> choose_goal() const;
    std::optional<Place> choose_escape() const;
    std::optional<Place> nearest(const std::function<bool(const object&)>& wanted) const;
    std::optional<Place> nearest_fuel_centre() const;
    bool is_nearer(int segnum, const std::optional<Place>& other) const;
    void notice_powerups();
    const object* notice_enemy();
    void fly_toward(const vms_vector& point);
    void shoot_at(const vms_vector& point, bool with_missiles);
    void change_weapons() const;
    void waver();

    Skill skill_;
    trigger_flags way_out_;
    Routes routes_;
    int surveyed_from_ = -1;
    fix enemy_seen_for_ = 0;
    std::set<int> powerups_seen_; // by signature
    bool refuelling_ = false;

    std::minstd_rand random_; // its own, to leave the game's numbers alone
    vms_vector whim_;         // a direction that changes now and then, in which its aim strays and it wriggles free
    fix64 next_whim_time_ = 0;
    vms_vector last_milestone_;
    fix held_up_for_ = 0; // since then
};
