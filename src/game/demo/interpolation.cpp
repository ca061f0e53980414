/*
 * Moves objects between two demo frames. A Glide reads the poses of the next frame ahead through
 * its own copy of the input and pairs them by signature with the objects now in their slots; show
 * then sets each pair to a point between its two poses. current_poses and restore_poses can save
 * and bring back the positions and orientations that show overwrites.
 */
#include "game/demo/interpolation.h"

#include "game/demo/events.h"

namespace {

// A direction halfway between two opposite ones is too short to tell anything.
constexpr fix SHORTEST_DIRECTION = FIX_ONE / 256;

ObjectPose pose_of(const object& obj)
{
    return {obj.signature, obj.pos, obj.orient};
}

// The result points into poses and must not outlive it. An empty slot finds nothing, even if its
// old signature matches.
const ObjectPose* find_pose(const ObjectPoses& poses, const object& obj)
{
    const ObjectPose* found = std::ranges::find(poses, obj.signature, &ObjectPose::signature);
    return found != poses.end() && obj.type != OBJ_NONE ? found : nullptr;
}

// What follows a change of level lies in another mine.
ObjectPoses poses_in_frame(DemoInput& in)
{
    ObjectPoses poses;
    for (;;) {
        const DemoEvent event = read_event(in);
        if (!in.ok() || event.code == ND_EVENT_START_FRAME || event.code == ND_EVENT_EOF ||
            event.code == ND_EVENT_NEW_LEVEL)
            return poses;
        // A segment of -1 marks a position that could not be unpacked.
        if (event.obj && event.obj->segnum != -1)
            poses.push_back(pose_of(*event.obj));
    }
}

vms_vector blend(const vms_vector& from, const vms_vector& to, fix fraction)
{
    return vm_vec_scale_add(from, vm_vec_sub(to, from), fraction);
}

bool always_faces_viewer(const object& obj)
{
    return obj.render_type == RT_FIREBALL || obj.render_type == RT_LASER || obj.render_type == RT_POWERUP;
}

void blend_orientation(vms_matrix& orient, const vms_matrix& from, const vms_matrix& to, fix fraction)
{
    vms_vector forward = blend(from.fvec, to.fvec, fraction);
    // Facing (1, 0, 0) and then (-1, 0, 0) gives a length of 0 halfway, and the object keeps the
    // orientation it had.
    if (vm_vec_normalize_quick(forward) <= SHORTEST_DIRECTION)
        return;
    vms_vector right = blend(from.rvec, to.rvec, fraction);
    vm_vec_normalize_quick(right);
    vm_vector_2_matrix(orient, forward, nullptr, &right);
}

} // namespace

ObjectPoses current_poses()
{
    ObjectPoses poses;
    for (const object& obj : object_slots()) {
        if (obj.type != OBJ_NONE)
            poses.push_back(pose_of(obj));
    }
    return poses;
}

void restore_poses(const ObjectPoses& poses)
{
    for (object& obj : object_slots()) {
        if (const ObjectPose* pose = find_pose(poses, obj)) {
            obj.pos = pose->pos;
            obj.orient = pose->orient;
        }
    }
}

Glide::Glide(DemoInput next_frame)
{
    const ObjectPoses targets = poses_in_frame(next_frame);
    for (const object& obj : object_slots()) {
        if (const ObjectPose* target = find_pose(targets, obj))
            paths_.push_back({object_number(obj), pose_of(obj), *target});
    }
}

void Glide::show(fix fraction) const
{
    // Each call starts from the stored poses, so rounding errors do not add up from one call to
    // the next.
    for (const auto& [objnum, from, to] : paths_) {
        object& obj = Objects[objnum];
        obj.pos = blend(from.pos, to.pos, fraction);
        if (!always_faces_viewer(obj))
            blend_orientation(obj.orient, from.orient, to.orient, fraction);
    }
}
