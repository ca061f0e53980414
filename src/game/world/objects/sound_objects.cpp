/*
 * Keeps a fixed table of looping sounds tied to objects or places in the mine, and turns positions
 * into volume and pan. A request translates the game sound number, then either plays once through
 * digi_play_sample_3d() or takes a free slot in SoundObjects. After that, digi_sync_sounds()
 * recomputes the levels of the slots in use and starts, adjusts or stops their driver channels, so
 * loops follow the listener only while it keeps being called. Slots are emptied by the kill, stop
 * and init functions, or by the sync when a followed object has gone. Flat sounds, one-shot sounds
 * and object loops are also passed to the demo recorder.
 */
#include "game/world/objects/sound_objects.h"

#include "engine/audio/digi.h"
#include "engine/util/args.h"
#include "engine/util/bounds.h"
#include "engine/util/game_config.h"
#include "game/assets/sound_map.h"
#include "game/ports/demo.h"
#include "game/world/mine/gameseg.h"
#include "game/world/objects/object.h"

#include <algorithm>

namespace {

constexpr int MAX_SOUND_OBJECTS = 150;
constexpr int NO_SOUND = -1;
constexpr int NO_SIGNATURE = -1;
constexpr int WHOLE_SOUND = -1; // as a loop point
// Just under one half in 16.16 fixed point, the middle of the pan range from 0 to 1.0.
constexpr fix CENTER_PAN = 0x7FFF;
// In raw fix units, so 10 out of the 65536 that make 1.0.
constexpr fix FAINTEST_VOLUME = 10;
// Turns a reach into a search depth: a reach of 320 allows 320 / 20 = 16 segments.
constexpr int TYPICAL_SEGMENT_LENGTH = 20;

// Every sound object loops.
struct sound_object {
    enum class Link { none, object, position };

    Link link = Link::none; // none in a free slot
    int soundnum = 0;       // index of GameSounds
    fix max_volume = 0;
    fix max_distance = 0;
    int loop_start = WHOLE_SOUND;
    int loop_end = WHOLE_SOUND;

    int objnum = -1; // Link::object
    // Tells the linked object from a later one that has taken over its number.
    int objsignature = 0;

    int segnum = -1; // Link::position
    int sidenum = 0;
    vms_vector position{};

    // The levels last worked out; follow() calls the driver only where the new ones differ.
    SoundLevels levels{};
    int channel = NO_CHANNEL; // none while it is inaudible, or when the driver had none to give
};

std::array<sound_object, MAX_SOUND_OBJECTS> SoundObjects;
std::int16_t next_signature = 0;
// State at the previous digi_sync_sounds(), so that the start of a recording is noticed once.
bool was_recording = false;

// An entry of MAX_GAME_SOUNDS or above counts as missing, like a number outside the map. The -1
// given for both is itself no index, so look-ups can be chained without a check in between.
int look_up(const SoundMap& map, int number)
{
    return is_index_of(number, map) && map[number] < MAX_GAME_SOUNDS ? map[number] : NO_SOUND;
}

// A sound may have a valid index and still no sample data, hence the last test. A max_volume of 0
// is accepted, though digi_get_sound_loc() then finds it silent everywhere.
bool can_link(int sound, fix max_volume)
{
    const int loaded = digi_xlat_sound(sound);
    return max_volume >= 0 && loaded != NO_SOUND && GameSounds[loaded].data;
}

// NO_SOUND_OBJECT says that no slot stands behind the channel: volume and pan stay as they were at
// the start.
int start_once(int sound, fix volume, fix pan)
{
    const int loaded = digi_xlat_sound(sound);
    if (loaded == NO_SOUND)
        return NO_CHANNEL;
    return digi_start_sound(loaded, volume, pan, false, WHOLE_SOUND, WHOLE_SOUND, NO_SOUND_OBJECT);
}

SoundLevels as_heard(const vms_vector& pos, int segnum, fix max_volume, fix max_distance)
{
    return digi_get_sound_loc(Viewer->orient, Viewer->pos, Viewer->segnum, pos, segnum, max_volume, max_distance);
}

void play_once_at(int sound, const vms_vector& pos, int segnum, fix max_volume, fix max_distance)
{
    const SoundLevels levels = as_heard(pos, segnum, max_volume, max_distance);
    digi_play_sample_3d(sound, levels.pan, levels.volume);
}

// The slot must be an element of SoundObjects, since its index comes from pointer subtraction and
// goes to the driver. Its levels must be set first: at volume 0 no channel is requested, and the
// slot waits for follow().
void digi_start_sound_object(sound_object& slot)
{
    const int index = static_cast<int>(&slot - SoundObjects.data());
    slot.channel = slot.levels.volume > 0 ? digi_start_sound(slot.soundnum, slot.levels.volume, slot.levels.pan, true,
                                                             slot.loop_start, slot.loop_end, index)
                                          : NO_CHANNEL;
}

void silence(sound_object& slot)
{
    if (slot.channel != NO_CHANNEL)
        digi_stop_sound(slot.channel);
    slot.channel = NO_CHANNEL;
}

void release(sound_object& slot)
{
    // Must come before the reset, which wipes the channel number needed to stop the sound.
    silence(slot);
    slot = {};
}

// Takes the first free slot, or gives up with -1 when all 150 are in use. A sound that cannot be
// heard yet still occupies its slot, so that follow() can start it when the listener comes closer.
int add_sound_object(const sound_object& sound, const vms_vector& pos, int segnum)
{
    const auto slot = std::ranges::find(SoundObjects, sound_object::Link::none, &sound_object::link);
    if (slot == SoundObjects.end())
        return NO_SIGNATURE;
    *slot = sound;
    slot->levels = as_heard(pos, segnum, sound.max_volume, sound.max_distance);
    digi_start_sound_object(*slot);
    return next_signature++;
}

// Null once the object has gone. In a demo an object may have another number in every frame.
const object* linked_object(const sound_object& slot)
{
    const bool in_demo = Newdemo_state == ND_STATE_PLAYBACK;
    // A negative search result becomes 0 to keep the index valid; the signature test below then
    // rejects object 0 if it is not the one sought.
    const object& obj = Objects[in_demo ? std::max(newdemo_find_object(slot.objsignature), 0) : slot.objnum];
    return obj.type != OBJ_NONE && obj.signature == slot.objsignature ? &obj : nullptr;
}

// Only a change of volume starts a sound that has no channel.
void follow(sound_object& slot, const vms_vector& pos, int segnum)
{
    const SoundLevels old = slot.levels;
    slot.levels = as_heard(pos, segnum, slot.max_volume, slot.max_distance);

    if (slot.levels.volume != old.volume) {
        if (slot.levels.volume <= 0)
            silence(slot);
        else if (slot.channel == NO_CHANNEL)
            digi_start_sound_object(slot);
        else
            digi_set_channel_volume(slot.channel, slot.levels.volume);
    }
    // Tested after the volume branch, which may just have stopped the channel or opened a new one.
    if (slot.levels.pan != old.pan && slot.channel != NO_CHANNEL)
        digi_set_channel_pan(slot.channel, slot.levels.pan);
}

} // namespace

// With lowmem, AltSounds first swaps the number for another game sound, which Sounds then maps to
// the loaded index. A miss in the first look-up stays -1 through the second.
int digi_xlat_sound(int sound)
{
    return look_up(Sounds, GameArg.lowmem ? look_up(AltSounds, sound) : sound);
}

// Searches the forward map from 0 up, so if several game sounds share a loaded one, the lowest
// number wins. An index that no sound maps to gives 0, a negative one -1.
int digi_unxlat_sound(int loaded_sound)
{
    if (loaded_sound < 0)
        return NO_SOUND;
    for (int sound = 0; sound < MAX_GAME_SOUNDS; ++sound)
        if (digi_xlat_sound(sound) == loaded_sound)
            return sound;
    return 0;
}

int digi_play_sample(int sound, fix volume)
{
    newdemo_record_sound(sound);
    return start_once(sound, volume, CENTER_PAN);
}

void digi_play_sample_once(int sound, fix volume)
{
    digi_play_sample(sound, volume);
}

void digi_play_sample_3d(int sound, fix pan, fix volume)
{
    // Recorded before the volume test, so a sound too faint to be started here still goes to the
    // demo recorder.
    newdemo_record_sound_3d_once(sound, pan, volume);
    if (volume >= FAINTEST_VOLUME)
        start_once(sound, volume, pan);
}

// Volume falls in a straight line with the length of the way through the mine. With max_distance
// 256 the reach is 320, and a path of 80 at max_volume 1.0 gives 1.0 - 80 / 320 = 0.75. At
// max_volume 0.5 the sound is already silent at a path of 160.
SoundLevels digi_get_sound_loc(const vms_matrix& listener_orient, const vms_vector& listener_pos, int listener_seg,
                               const vms_vector& sound_pos, int sound_seg, fix max_volume, fix max_distance)
{
    const fix reach = max_distance * 5 / 4;
    const Bearing to_sound = vm_vec_normalized_dir_quick(sound_pos, listener_pos);
    // Rules out far sounds before the segment search. It also returns for a reach of 0, which
    // keeps the fixdiv() below from dividing by zero.
    if (to_sound.dist >= reach)
        return {};

    const int depth = std::max(fix_to_int(reach / TYPICAL_SEGMENT_LENGTH), 1);
    const fix path = find_connected_distance(listener_pos, listener_seg, sound_pos, sound_seg, depth,
                                             WID_FLY_FLAG | WID_RENDPAST_FLAG);
    if (path < 0)
        return {};
    const fix volume = max_volume - fixdiv(path, reach);
    if (volume <= 0)
        return {};

    // The cosine against the right vector is 1 for a sound to the right, 0 for one ahead and -1
    // for one to the left, which the return turns into pans of 1.0, 0.5 and 0. ReverseStereo flips
    // the sign and so swaps the ends.
    const fix rightness =
        fix_sincos(vm_vec_delta_ang_norm(listener_orient.rvec, to_sound.dir, &listener_orient.uvec)).cos;
    return {volume, ((GameCfg.ReverseStereo ? -rightness : rightness) + FIX_ONE) / 2};
}

int digi_link_sound_to_object(int sound, int objnum, bool forever, fix max_volume)
{
    return digi_link_sound_to_object2(sound, objnum, forever, max_volume, DEFAULT_SOUND_REACH);
}

int digi_link_sound_to_object2(int sound, int objnum, bool forever, fix max_volume, fix max_distance)
{
    return digi_link_sound_to_object3(sound, objnum, forever, max_volume, max_distance, WHOLE_SOUND, WHOLE_SOUND);
}

int digi_link_sound_to_object3(int sound, int objnum, bool forever, fix max_volume, fix max_distance, int loop_start,
                               int loop_end)
{
    if (!can_link(sound, max_volume) || !is_index_of(objnum, object_slots()))
        return NO_SIGNATURE;
    const object& obj = Objects[objnum];
    if (!is_valid_segment(obj.segnum)) // a free slot
        return NO_SIGNATURE;
    // A sound played once needs no slot, and digi_play_sample_3d() records it, so the link record
    // below is for loops only.
    if (!forever) {
        play_once_at(sound, obj.pos, obj.segnum, max_volume, max_distance);
        return NO_SIGNATURE;
    }

    newdemo_record_link_sound_to_object3(sound, objnum, max_volume, max_distance, loop_start, loop_end);
    return add_sound_object({.link = sound_object::Link::object,
                             .soundnum = digi_xlat_sound(sound),
                             .max_volume = max_volume,
                             .max_distance = max_distance,
                             .loop_start = loop_start,
                             .loop_end = loop_end,
                             .objnum = objnum,
                             .objsignature = obj.signature},
                            obj.pos, obj.segnum);
}

namespace {

int digi_link_sound_to_pos2(int sound, int segnum, int sidenum, const vms_vector& pos, bool forever, fix max_volume,
                            fix max_distance)
{
    if (!can_link(sound, max_volume) || !is_valid_segment(segnum))
        return NO_SIGNATURE;
    if (!forever) {
        play_once_at(sound, pos, segnum, max_volume, max_distance);
        return NO_SIGNATURE;
    }

    // Unlike a loop on an object, this one is not passed to the demo recorder.
    return add_sound_object({.link = sound_object::Link::position,
                             .soundnum = digi_xlat_sound(sound),
                             .max_volume = max_volume,
                             .max_distance = max_distance,
                             .segnum = segnum,
                             .sidenum = sidenum,
                             .position = pos},
                            pos, segnum);
}

} // namespace

int digi_link_sound_to_pos(int sound, int segnum, int sidenum, const vms_vector& pos, bool forever, fix max_volume)
{
    return digi_link_sound_to_pos2(sound, segnum, sidenum, pos, forever, max_volume, DEFAULT_SOUND_REACH);
}

void digi_kill_sound_linked_to_segment(int segnum, int sidenum, int sound)
{
    // Slots hold translated indices, so the number is translated before it is compared.
    const int loaded = digi_xlat_sound(sound);
    for (sound_object& slot : SoundObjects)
        if (slot.link == sound_object::Link::position && slot.segnum == segnum && slot.sidenum == sidenum &&
            (loaded == NO_SOUND || slot.soundnum == loaded))
            release(slot);
}

// Goes by the number alone and ends every loop linked to it; the recorder is told even when there
// is none.
void digi_kill_sound_linked_to_object(int objnum)
{
    newdemo_record_kill_sound_linked_to_object(objnum);
    for (sound_object& slot : SoundObjects)
        if (slot.link == sound_object::Link::object && slot.objnum == objnum)
            release(slot);
}

namespace {

// Writes the sounds that follow objects into a demo that has just begun.
void digi_record_sound_objects()
{
    for (const sound_object& slot : SoundObjects)
        if (slot.link == sound_object::Link::object)
            newdemo_record_link_sound_to_object3(digi_unxlat_sound(slot.soundnum), slot.objnum, slot.max_volume,
                                                 slot.max_distance, slot.loop_start, slot.loop_end);
}

} // namespace

void digi_sync_sounds()
{
    const bool recording = Newdemo_state == ND_STATE_RECORDING;
    // True only in the first sync of a recording. Object loops that already exist are written out
    // here, while later ones are recorded as they are linked.
    if (recording && !was_recording)
        digi_record_sound_objects();
    was_recording = recording;

    for (sound_object& slot : SoundObjects) {
        if (slot.link == sound_object::Link::position) {
            follow(slot, slot.position, slot.segnum);
        } else if (slot.link == sound_object::Link::object) {
            if (const object* obj = linked_object(slot))
                follow(slot, obj->pos, obj->segnum);
            else
                release(slot);
        }
    }
}

void digi_pause_digi_sounds()
{
    // Each slot gives up its channel number before the driver stops everything, so none keeps the
    // number of a stopped channel. The links stay.
    std::ranges::for_each(SoundObjects, silence);
    digi_stop_all_channels();
}

void digi_resume_digi_sounds()
{
    digi_sync_sounds();
}

void digi_stop_digi_sounds()
{
    std::ranges::for_each(SoundObjects, release);
    digi_stop_all_channels();
}

void digi_init_sounds()
{
    digi_stop_all_channels();
    // Wiping the slots without silence() is enough, because all channels have just been stopped.
    SoundObjects.fill({});
}
