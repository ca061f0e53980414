// How the test pilot finds its way: the shortest routes from the ship, through the doors that it can open and the
// walls that it can shoot down.
#pragma once

#include "game/world/objects/object.h"

#include <vector>

struct Place {
    int segnum = -1;
    vms_vector pos;
};

inline Place place_of(const object& obj)
{
    return {obj.segnum, obj.pos};
}

struct Waypoint {
    vms_vector pos;
    bool is_shut = false; // the middle of a door or wall that has yet to give way
};

class Routes {
public:
    // From where the ship is now, with the keys that it has.
    void survey();

    bool reaches(int segnum) const { return steps_[segnum].length >= 0; }
    fix length_to(int segnum) const { return steps_[segnum].length; }

    // The farthest point on the way there to which the ship can fly straight. The goal must be within reach.
    Waypoint next_waypoint(const Place& goal) const;

private:
    // How a segment is entered.
    struct Step {
        fix length = -1;
        int from = -1;
        int side = -1; // of `from`
    };

    std::vector<Waypoint> waypoints_to(const Place& goal) const;

    std::vector<Step> steps_; // by segment
};

// Whether a shot from the ship would get that far.
bool is_in_sight(const vms_vector& point);
