// Smooth motion from a demo's twenty frames a second: the objects glide from where they are shown to where the next
// frame has them. An object is known from frame to frame by its signature.
#pragma once

#include "engine/util/fixed_vector.h"
#include "game/demo/stream.h"
#include "game/world/objects/object.h"

struct ObjectPose {
    int signature = 0;
    vms_vector pos;
    vms_matrix orient;
};

using ObjectPoses = FixedVector<ObjectPose, MAX_OBJECTS>;

ObjectPoses current_poses();
// Puts the objects that are among them back.
void restore_poses(const ObjectPoses& poses);

// Holds for the objects of one frame.
class Glide {
public:
    // Looks into the frame at which the input stands, and changes nothing.
    explicit Glide(DemoInput next_frame);

    // From 0, where the objects were, to 1.
    void show(fix fraction) const;

private:
    struct Path {
        int objnum = 0;
        ObjectPose from;
        ObjectPose to;
    };

    FixedVector<Path, MAX_OBJECTS> paths_;
};
