/*
 * Applies one frame of drag, and of thrust if the object uses it, to a velocity by repeating a
 * fixed step and then a partial one for the rest of the frame.
 */
#include "game/world/objects/drag.h"

#include "game/state/game_clock.h"

namespace {

// Drag and thrust act once a slice, so that a ship flies the same at every frame rate.
constexpr fix TIME_SLICE = FIX_ONE / 64;

} // namespace

vms_vector apply_drag_and_thrust(const physics_info& physics, vms_vector velocity, const vms_vector& thrust, fix drag)
{
    if (drag == 0)
        return velocity;

    // A FrameTime of 2560 makes 2 slices of 1024 and leaves 512, so leftover is 0.5 and half a
    // slice's drag and thrust follow.
    const int slices = FrameTime / TIME_SLICE;
    const fix leftover = fixdiv(FrameTime % TIME_SLICE, TIME_SLICE);
    const fix kept_in_slice = FIX_ONE - drag;
    const fix kept_in_leftover = FIX_ONE - fixmul(leftover, drag);

    if (physics.flags & PF_USES_THRUST) {
        const vms_vector gain = vm_vec_copy_scale(thrust, fixdiv(FIX_ONE, physics.mass));
        for (int i = 0; i < slices; ++i)
            velocity = vm_vec_copy_scale(vm_vec_add(velocity, gain), kept_in_slice);
        return vm_vec_copy_scale(vm_vec_scale_add(velocity, gain, leftover), kept_in_leftover);
    }

    // Without thrust only a factor changes from slice to slice, so the vector itself is scaled
    // once.
    fix kept = FIX_ONE;
    for (int i = 0; i < slices; ++i)
        kept = fixmul(kept, kept_in_slice);
    return vm_vec_copy_scale(velocity, fixmul(kept, kept_in_leftover));
}
