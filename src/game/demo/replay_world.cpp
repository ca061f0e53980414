/*
 * Rebuilds the objects of a demo's frames and replays its wall, trigger, hostage and sound events.
 * clear_frame_objects empties the mine but for the viewer, and replay_world_event then places the
 * recorded objects one by one, handing last_object on so that an explosion can find what it hangs
 * on. Events that begin with a segment and a side are dropped when that place does not exist or
 * the demo is paused. Sounds are heard only when the demo runs in real time.
 */
#include "game/demo/replay_world.h"

#include "engine/util/bounds.h"
#include "game/assets/clips.h"
#include "game/assets/object_info.h"
#include "game/assets/polymodel.h"
#include "game/assets/textures.h"
#include "game/demo/direction.h"
#include "game/ports/demo.h"
#include "game/render/ship_colors.h"
#include "game/state/game_mode.h"
#include "game/state/netgame.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/monitor.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/mine/wall_pair.h"
#include "game/world/objects/hostage.h"
#include "game/world/objects/sound_objects.h"

namespace {

// Objects

void link_viewer()
{
    // A viewer whose segment is not in the mine goes into the list of segment 0.
    obj_link(object_number(*Viewer), is_valid_segment(Viewer->segnum) ? Viewer->segnum : 0);
}

int place_viewer(const object& record)
{
    // Has to happen while the viewer still holds its old segment and links, since the copy on the
    // next line overwrites them.
    obj_unlink(object_number(*Viewer));
    *Viewer = record;
    if (record.segnum == -1) {
        Viewer->pos = compute_segment_center(Segments[0]);
        Viewer->orient = vmd_identity_matrix;
    }
    link_viewer();
    return object_number(*Viewer);
}

// Explosions are recorded straight after the object that they hang on.
void attach_explosion(object& explosion, const object* last)
{
    // Cleared first, so that an explosion for which no parent is found counts as a loose one.
    explosion.flags &= ~OF_ATTACHED;
    if (!last)
        return;
    // Several explosions in a row share one parent: if the last object is an explosion hanging on
    // object 12, the new one hangs on 12 too, not on the explosion.
    const int parent = last->control_type == CT_EXPLOSION ? last->explosion_info.attach_parent : object_number(*last);
    if (parent != -1)
        obj_attach(Objects[parent], explosion);
}

void paint_ship(object& ship)
{
    const int color = (Newdemo_game_mode & GM_TEAM) ? get_team(ship.id) : ship.id;
    // Color 0 needs no texture set of its own, and its ship keeps 0 in alt_textures.
    if (color != 0)
        fill_ship_texture_set(color, Polygon_models[Player_ship->model_num], {.hull = color, .missiles = color});
    ship.polyobj_info.alt_textures = color;
}

// Its number, or -1 when there is no place for it.
int place_object(const DemoEvent& event, int last_object)
{
    // Each failure gives -1, which the caller stores as the last object. An explosion that follows
    // then stays loose instead of hanging on an earlier object.
    if (!event.obj)
        return -1;
    if (event.code == ND_EVENT_VIEWER_OBJECT)
        return place_viewer(*event.obj);

    // An object without a segment is given up before it takes a slot.
    const int objnum = event.obj->segnum == -1 ? -1 : obj_allocate();
    if (objnum == -1)
        return -1;
    object& obj = Objects[objnum] = *event.obj;
    // Linked after the copy, which replaces the whole slot, links included.
    obj_link(objnum, obj.segnum);
    if (obj.control_type == CT_EXPLOSION && (obj.flags & OF_ATTACHED))
        attach_explosion(obj, object_or_null(last_object));
    if (event.code == ND_EVENT_MORPH_FRAME)
        obj.render_type = RT_POLYOBJ;
    else if (obj.type == OBJ_PLAYER && (Newdemo_game_mode & GM_MULTI))
        paint_ship(obj);
    return objnum;
}

// Walls

bool is_side(int segnum, int sidenum)
{
    return is_valid_segment(segnum) && is_valid_side(sidenum);
}

enum class Door { closed, open };

// The walls' own code leaves textures alone while a demo plays.
void show_door(int segnum, int sidenum, Door state)
{
    const WallPair walls(Segments[segnum], sidenum);
    const wclip* clip = walls.animation();
    if (!clip)
        return;
    // The clip's flags tell which of the side's two texture layers shows the door.
    const auto layer = (clip->flags & WCF_TMAP1) ? &side::tmap_num : &side::tmap_num2;
    // The first frame is the closed door and the last the open one: a clip of 8 frames shows frame
    // 7 when open.
    const std::int16_t texture = clip->frames[state == Door::open ? clip->num_frames - 1 : 0];
    walls.front_segment().sides[sidenum].*layer = texture;
    // A door is seen from both segments, so the facing side gets the same texture if there is one.
    if (walls.connected())
        walls.back_segment().sides[walls.back_side()].*layer = texture;
}

// Odd, and kept: this is not undone on the way back.
void replay_texture(const DemoEvent& event)
{
    const auto [segnum, sidenum, facing_segnum, facing_side, texture] = event.first<5>();
    const bool is_overlay = event.code == ND_EVENT_WALL_SET_TMAP_NUM2;
    // Nothing is changed unless the facing side is valid too; replay_side_event has already
    // checked the first side. An overlay value holds more than the texture's number, so only its
    // masked part is checked, but the whole value is stored.
    if (!demo_runs_forward() || !is_side(facing_segnum, facing_side) ||
        !is_index_of(is_overlay ? texture & OVERLAY_TEXTURE_MASK : texture, Textures))
        return;
    const auto layer = is_overlay ? &side::tmap_num2 : &side::tmap_num;
    Segments[segnum].sides[sidenum].*layer = static_cast<std::int16_t>(texture);
    Segments[facing_segnum].sides[facing_side].*layer = static_cast<std::int16_t>(texture);
}

// These events begin with a segment and a side.
void replay_side_event(const DemoEvent& event)
{
    const auto [segnum, sidenum] = event.first<2>();
    if (!is_side(segnum, sidenum) || demo_is_paused())
        return;
    // Skips the segment and the side, so rest[0] is the event's third value.
    const std::span<const int> rest = std::span(event.values).subspan(2);
    switch (event.code) {
    case ND_EVENT_WALL_HIT_PROCESS:
        wall_hit_process(Segments[segnum], sidenum, rest[0], rest[1], *Viewer);
        break;
    case ND_EVENT_TRIGGER:
        check_trigger(Segments[segnum], sidenum, rest[0]);
        break;
    case ND_EVENT_WALL_TOGGLE:
        wall_toggle(segnum, sidenum);
        break;
    case ND_EVENT_EFFECT_BLOWUP:
        check_effect_blowup(Segments[segnum], sidenum, {rest[0], rest[1], rest[2]});
        break;
    case ND_EVENT_WALL_SET_TMAP_NUM1:
    case ND_EVENT_WALL_SET_TMAP_NUM2:
        replay_texture(event);
        break;
    case ND_EVENT_DOOR_OPENING:
        // Going back over the opening shows the door's first frame again. In other directions this
        // event does nothing here.
        if (demo_runs_backward())
            show_door(segnum, sidenum, Door::closed);
        break;
    default:
        break;
    }
}

// Sounds, whose numbers the sound code checks

void replay_sound_event(const DemoEvent& event)
{
    if (event.code == ND_EVENT_SOUND) {
        digi_play_sample(event.values[0], FIX_ONE);
    } else if (event.code == ND_EVENT_SOUND_3D || event.code == ND_EVENT_SOUND_3D_ONCE) {
        const auto [sound, pan, volume] = event.first<3>();
        digi_play_sample_3d(sound, std::clamp(pan, 0, FIX_ONE), volume);
    } else if (event.code == ND_EVENT_LINK_SOUND_TO_OBJECT) {
        // The event names the object by its signature, because its number can differ each time a
        // frame's objects are placed. If the frame has no such object, no sound starts.
        const auto [sound, signature, volume, distance, loop_start, loop_end] = event.values;
        if (const int objnum = newdemo_find_object(signature); objnum != -1)
            digi_link_sound_to_object3(sound, objnum, true, volume, distance, loop_start, loop_end);
    } else if (event.code == ND_EVENT_KILL_SOUND_LINKED_TO_OBJECT) {
        if (const int objnum = newdemo_find_object(event.values[0]); objnum != -1)
            digi_kill_sound_linked_to_object(objnum);
    }
}

} // namespace

int newdemo_find_object(int signature)
{
    for (const object& obj : object_slots()) {
        // The type is tested too, since a free slot may still hold the signature of its last
        // object.
        if (obj.type != OBJ_NONE && obj.signature == signature)
            return object_number(obj);
    }
    return -1;
}

void clear_frame_objects()
{
    // All lists are emptied at once instead of unlinking object by object. The viewer loses its
    // place as well, so it is linked again at the end.
    for (segment& seg : level_segments())
        seg.objects = -1;
    reset_objects(1);
    // What hung on the viewer is gone with the other objects, and its chain must not lead to their
    // slots.
    Viewer->attached_obj = -1;
    link_viewer();
}

void replay_world_event(const DemoEvent& event, int& last_object)
{
    switch (event.code) {
    case ND_EVENT_VIEWER_OBJECT:
    case ND_EVENT_RENDER_OBJECT:
    case ND_EVENT_MORPH_FRAME:
        last_object = place_object(event, last_object);
        break;
    case ND_EVENT_NEW_LEVEL:
        last_object = -1;
        break;
    case ND_EVENT_HOSTAGE_RESCUED:
        if (!demo_is_paused())
            hostage_rescue(event.values[0]);
        break;
    default:
        // Both functions ignore codes that they have no case for, so an event can be offered to
        // one after the other.
        replay_side_event(event);
        if (demo_runs_in_real_time())
            replay_sound_event(event);
    }
}

void newdemo_pop_ctrlcen_triggers()
{
    for (int link = 0; link < ControlCenterTriggers.num_links; ++link) {
        if (is_side(ControlCenterTriggers.seg[link], ControlCenterTriggers.side[link]))
            show_door(ControlCenterTriggers.seg[link], ControlCenterTriggers.side[link], Door::open);
    }
}
