/*
 * Turns the state that all robots share, and that of the boss, into a flat run of values and back.
 * The stream has no tags or counts, so each reader must take the fields in the order and width in
 * which its writer put them, and a new field also changes AI_STATE_SIZE. Moments are stored as
 * offsets from the current clock and read back without adding it; intervals and durations are
 * stored plain. The reader checks the size once at the start, then brings certain values into
 * range as it goes.
 */
#include "game/world/robots/ai_save.h"

#include "engine/util/bounds.h"
#include "game/state/game_clock.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/robots/boss.h"
#include "game/world/robots/path_store.h"

namespace {

// Here 0 means "never", so a death that begins just now is dated a moment back.
fix64 relative_dying_time()
{
    if (Boss_dying_start_time == 0)
        return 0;
    const fix64 time = time_for_saving(Boss_dying_start_time);
    // A start equal to the present gives an offset of 0 and is written as -1; any other offset is
    // kept.
    return time == 0 ? -1 : time;
}

void write_ai_local(ByteWriter& out, const ai_local& local)
{
    out.i8(local.player_awareness_type);
    out.i8(local.retry_count);
    out.i8(local.consecutive_retries);
    out.i8(local.mode);
    out.i8(local.previous_visibility);
    out.i8(local.rapidfire_count);
    out.i16(local.goal_segment);
    // Nothing here interprets these; they are carried along so that the layout stays the same.
    for (const std::int32_t value : local.saved_only)
        out.i32(value);
    // This and the awareness time are time left, not moments, so they need no conversion.
    out.i32(local.next_action_time);
    out.i32(local.player_awareness_time);
    out.i32(time_for_saving(local.time_player_seen));
    out.i32(time_for_saving(local.time_player_sound_attacked));
    // The offset from now, positive while the sound is still to come.
    out.i32(local.next_misc_sound_time - GameTime64);
    out.i32(local.time_since_processed);
    for (const vms_angvec& angles : local.goal_angles)
        out.angles(angles);
    for (const vms_angvec& angles : local.delta_angles)
        out.angles(angles);
    for (const ai_state state : local.goal_state)
        out.i8(state);
    for (const ai_state state : local.achieved_state)
        out.i8(state);
}

// A value beyond the enumeration's last reads as its first.
template <typename Enum>
Enum read_enum(ByteReader& in, Enum last)
{
    // Read as a signed byte, so negative values are caught too. If the last value is 3, then 3 is
    // kept, while 4 and -1 become 0.
    const std::int8_t value = in.i8();
    return static_cast<Enum>(in_range(value, last + 1) ? value : 0);
}

ai_local read_ai_local(ByteReader& in)
{
    ai_local local;
    local.player_awareness_type = read_enum(in, AWARE_WEAPON_HIT);
    local.retry_count = in.i8();
    local.consecutive_retries = in.i8();
    local.mode = static_cast<ai_mode>(in.i8()); // a robot replaces an unknown one when it next thinks
    local.previous_visibility = read_enum(in, PLAYER_IN_VIEW);
    local.rapidfire_count = in.i8();
    local.goal_segment = in.i16();
    // -1 means no goal, and create_path then gives the robot a short path to nowhere in
    // particular. Any other bad number would be used as a segment.
    if (!is_valid_segment(local.goal_segment))
        local.goal_segment = -1;
    for (std::int32_t& value : local.saved_only)
        value = in.i32();
    local.next_action_time = in.i32();
    local.player_awareness_time = in.i32();
    local.time_player_seen = in.i32();
    local.time_player_sound_attacked = in.i32();
    local.next_misc_sound_time = in.i32();
    local.time_since_processed = in.i32();
    for (vms_angvec& angles : local.goal_angles)
        angles = in.angles();
    for (vms_angvec& angles : local.delta_angles)
        angles = in.angles();
    for (ai_state& state : local.goal_state)
        state = read_enum(in, AIS_ERROR);
    for (ai_state& state : local.achieved_state)
        state = read_enum(in, AIS_ERROR);
    return local;
}

void write_boss_state(ByteWriter& out)
{
    out.i32(time_for_saving(Boss_cloak_start_time));
    out.i32(time_for_saving(Boss_cloak_end_time));
    out.i32(time_for_saving(Last_teleport_time));
    // The intervals and the duration are lengths of time, so they are written as they are, between
    // moments that are converted.
    out.i32(Boss_teleport_interval);
    out.i32(Boss_cloak_interval);
    out.i32(Boss_cloak_duration);
    out.i32(time_for_saving(Last_gate_time));
    out.i32(Gate_interval);
    out.i32(relative_dying_time());
    // Each flag takes a full 32 bits, and this order must match the list of pointers in
    // read_boss_state.
    for (const bool flag : {Boss_dying, Boss_dying_sound_playing, Boss_hit_this_frame, Boss_been_hit})
        out.i32(flag);
}

void read_boss_state(ByteReader& in)
{
    Boss_cloak_start_time = in.i32();
    Boss_cloak_end_time = in.i32();
    Last_teleport_time = in.i32();
    Boss_teleport_interval = in.i32();
    Boss_cloak_interval = in.i32();
    Boss_cloak_duration = in.i32();
    Last_gate_time = in.i32();
    Gate_interval = in.i32();
    Boss_dying_start_time = in.i32();
    for (bool* flag : {&Boss_dying, &Boss_dying_sound_playing, &Boss_hit_this_frame, &Boss_been_hit})
        *flag = in.i32() != 0;
}

} // namespace

bool ai_save_state(ByteWriter& out)
{
    out.i32(Ai_initialized);
    out.i32(Overall_agitation);
    // The whole array is written, used or not, which keeps the size of the state constant.
    for (const ai_local& local : Ai_local_info)
        write_ai_local(out, local);
    // The store is saved in place, because robots refer to their paths by position in it.
    for (const point_seg& point : Point_segs) {
        out.i32(point.segnum);
        out.vector(point.point);
    }
    for (const ai_cloak_info& guess : Ai_cloak_info) {
        out.i32(time_for_saving(guess.last_time));
        out.vector(guess.last_position);
    }
    write_boss_state(out);
    // Asked once at the end, for all the writes above.
    return out.ok();
}

bool ai_restore_state(ByteReader& in)
{
    // Tested before anything is overwritten, so a stream that is too short leaves the present
    // state as it was.
    if (in.remaining() < AI_STATE_SIZE) {
        in.fail();
        return false;
    }

    Ai_initialized = in.i32() != 0;
    // Clamped, so a value out of range cannot reach the code that uses the agitation.
    Overall_agitation = std::clamp(in.i32(), 0, MAX_AGITATION);
    for (ai_local& local : Ai_local_info)
        local = read_ai_local(in);
    for (point_seg& point : Point_segs)
        point = {in.i32(), in.vector()};
    for (ai_cloak_info& guess : Ai_cloak_info)
        guess = {in.i32(), in.vector()};
    read_boss_state(in);

    // The stream does not hold Point_segs_free_ptr, so this has to wait until all points are in
    // place.
    recover_path_store();
    return true;
}
