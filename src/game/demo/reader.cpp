/*
 * Replays a demo by reading its events and applying them to the running game.
 * newdemo_read_demo_start comes first, pointing the input at the file and loading the mission.
 * After that, newdemo_read_frame_information applies one frame's events and stops at the start of
 * the next frame or at the trailer. Going back uses the same event loop: the length stored with
 * each frame start leads to the frame before, which is read in the reverse sense and then left at
 * its beginning. A FrameRead other than `frame` ends the work under way and is handed up to the
 * caller.
 */
#include "game/demo/reader.h"

#include "engine/util/strutil.h"
#include "engine/util/text_format.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/demo/direction.h"
#include "game/demo/replay_players.h"
#include "game/demo/replay_world.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player_view.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"

#include <utility>

namespace {

constexpr int STRONGEST_FLASH = 64;

void refuse_header(HeaderFault fault, DemoChoice choice)
{
    if (fault == HeaderFault::old_version && choice == DemoChoice::at_random)
        return;
    const int reason = fault == HeaderFault::damaged ? TXT_DEMO_DAMAGED : TXT_DEMO_TOO_OLD;
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                  string_printf("%s %s", game_text(TXT_CANNOT_PLAY_DEMO), game_text(reason)));
}

bool load_demo_mission(std::string_view name, DemoChoice choice)
{
    if (load_mission_by_name(name))
        return true;
    if (choice == DemoChoice::by_player)
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, format_text(game_text(TXT_DEMO_MISSION_MISSING), name));
    return false;
}

FrameRead enter_level(OpenDemo& demo, int level)
{
    if (!Current_mission || !Current_mission->has_level(level))
        return FrameRead::level_missing;
    const PausedGameClock paused;
    if (!LoadLevel(level, true))
        return FrameRead::level_unloadable;
    // The flag belongs to the level that was left. If it stayed set, the next countdown event
    // would not open the doors of this one.
    demo.exit_doors_opened = false;
    demo.effects = {};
    reset_palette_add();
    palette_save();
    return FrameRead::frame;
}

FrameRead replay_level_event(OpenDemo& demo, const DemoEvent& event)
{
    if (event.code != ND_EVENT_NEW_LEVEL || demo_is_paused())
        return FrameRead::frame;
    // Both levels are in the event, so it works in either direction: {5, 4} loads level 5 going
    // forward and level 4 going backward.
    const auto [new_level, old_level] = event.first<2>();
    return enter_level(demo, demo_runs_backward() ? old_level : new_level);
}

void replay_view_event(OpenDemo& demo, const DemoEvent& event)
{
    switch (event.code) {
    case ND_EVENT_HUD_MESSAGE:
        if (!demo_is_paused())
            HUD_init_message_literal(HUD_MSG_DEFAULT | HUD_MSG_REPLAYED, event.text);
        break;
    case ND_EVENT_CONTROL_CENTER_DESTROYED:
        demo.effects.countdown = event.values[0];
        // The event carries the countdown and so may come in many frames. Only the first one after
        // the level was entered pops the triggers.
        if (!std::exchange(demo.exit_doors_opened, true))
            newdemo_pop_ctrlcen_triggers();
        break;
    case ND_EVENT_PALETTE_EFFECT:
        demo.effects.flash = event.first<3>();
        break;
    case ND_EVENT_HOMING_DISTANCE:
        local_player().homing_object_dist = int_to_fix(event.values[0]);
        break;
    case ND_EVENT_LETTERBOX:
    case ND_EVENT_RESTORE_COCKPIT:
        // Played backward, an event means its opposite. ND_EVENT_LETTERBOX then gives true !=
        // true, so the ship is alive before it, and ND_EVENT_RESTORE_COCKPIT gives false != true,
        // so it is dead. The rear view below works the same way.
        if (!demo_is_paused())
            demo.dead = (event.code == ND_EVENT_LETTERBOX) != demo_runs_backward();
        break;
    case ND_EVENT_REARVIEW:
    case ND_EVENT_RESTORE_REARVIEW:
        if (!demo_is_paused())
            demo.rear = (event.code == ND_EVENT_REARVIEW) != demo_runs_backward();
        break;
    default:
        break;
    }
}

void select_view(const OpenDemo& demo)
{
    const cockpit_mode chosen = PlayerCfg.CockpitMode[0];
    // Death takes precedence over the rear view, and only the full cockpit has its own picture for
    // looking back. Any other chosen mode stays.
    Rear_view = demo.rear && !demo.dead;
    if (demo.dead)
        select_cockpit(CM_LETTERBOX);
    else
        select_cockpit(Rear_view && chosen == CM_FULL_COCKPIT ? CM_REAR_VIEW : chosen);
}

void note_frame_start(OpenDemo& demo, const DemoEvent& event)
{
    const auto [previous_length, number, time] = event.first<3>();
    // This start belongs to the frame that comes next, so the one just read has the number before
    // it. Reaching the start of frame 0 gives -1.
    demo.framecount = number - 1;
    // A negative time in the file counts as none, so that recorded_total never runs backward.
    demo.recorded_time = std::max(time, 0);
    if (demo_runs_in_real_time())
        demo.recorded_total += demo.recorded_time;
}

// Plays the events that change the level, and hands each to `replay`.
FrameRead read_events(OpenDemo& demo, const auto& replay)
{
    for (;;) {
        const DemoEvent event = read_event(demo.in);
        if (!demo.in.ok())
            return FrameRead::damaged;
        if (event.code == ND_EVENT_START_FRAME) {
            note_frame_start(demo, event);
            return FrameRead::frame;
        }
        if (event.code == ND_EVENT_EOF) {
            // The code is put back so that the input rests on the trailer's first byte, where
            // undo_previous_frame expects it.
            demo.in.seek(demo.in.position() - 1);
            demo.at_eof = true;
            // No further start gives a number here. For a last frame 9, its own start had set 8,
            // and this makes it 9.
            ++demo.framecount;
            return FrameRead::end;
        }
        if (const FrameRead result = replay_level_event(demo, event); result != FrameRead::frame)
            return result;
        replay(event);
    }
}

// `next` is where a frame's start or the trailer begins. Goes to just after the start of the frame before that.
std::optional<DemoEvent> seek_frame_before(DemoInput& in, std::size_t next)
{
    // A frame's start and the trailer both hold the length of the frame before them, right behind
    // the one-byte code. With `next` at 1000 and a length of 200, that frame starts at 800.
    in.seek(next + 1);
    const std::size_t length = in.u16();
    // A frame is at least as long as its own start, and a length beyond `next` would wrap the
    // unsigned subtraction below.
    if (length < FRAME_START_SIZE || length > next)
        return std::nullopt;
    in.seek(next - length);
    const DemoEvent start = read_event(in);
    return in.ok() && start.code == ND_EVENT_START_FRAME ? std::optional(start) : std::nullopt;
}

// Goes back to the frame before the input's place, has `undo` read it, and returns to its beginning.
FrameRead undo_previous_frame(OpenDemo& demo, FrameRead (*undo)(OpenDemo&))
{
    // At the end the input stands on the trailer itself. Elsewhere it has already passed a frame's
    // start, which must be taken off again.
    const std::size_t next = demo.in.position() - (demo.at_eof ? 0 : FRAME_START_SIZE);
    if (!seek_frame_before(demo.in, next))
        return FrameRead::damaged;
    const std::size_t beginning = demo.in.position();
    // Reaching the end is no failure here, since the events of the last frame run up to the
    // trailer.
    if (const FrameRead result = undo(demo); result != FrameRead::frame && result != FrameRead::end)
        return result;
    // Undoing the last frame has just set this again, although the input now leaves the trailer.
    demo.at_eof = false;
    demo.in.seek(beginning);
    return FrameRead::frame;
}

// Replays only level and player events. Objects, flash and view stay as they were last shown.
FrameRead undo_unseen(OpenDemo& demo)
{
    return read_events(demo, replay_player_event);
}

// The last frame ends with a statement of the view, which would be undone into its opposite. So the first step back
// passes over two frames and leaves the picture as it is; only what would count twice is undone.
FrameRead step_back_from_end(OpenDemo& demo)
{
    const FrameRead result = undo_previous_frame(demo, undo_unseen);
    return result == FrameRead::frame ? undo_previous_frame(demo, undo_unseen) : result;
}

} // namespace

bool newdemo_read_demo_start(OpenDemo& demo, DemoChoice choice)
{
    demo.in = DemoInput(demo.file);
    const DemoHeader header = read_demo_header(demo.in);
    if (header.fault != HeaderFault::none) {
        refuse_header(header.fault, choice);
        return false;
    }
    // Version 5 knows only the built-in mission.
    if (!load_demo_mission(demo.in.shareware ? "" : header.mission, choice))
        return false;

    // This also runs when a playback returns to its beginning, so these may still describe the old
    // place.
    demo.at_eof = false;
    demo.framecount = 0;
    demo.recorded_total = 0;
    Rear_view = false;
    GameTime64 = header.game_time;
    Newdemo_game_mode = header.game_mode;
    set_players_from_header(header, demo.in.shareware);
    return true;
}

FrameRead newdemo_read_frame_information(OpenDemo& demo)
{
    // A frame states anew what it has of these, so anything missing from it must not linger from
    // the one before.
    clear_frame_objects();
    local_player().homing_object_dist = NO_HOMING_THREAT;
    demo.effects = {};

    int last_object = -1;
    const FrameRead result = read_events(demo, [&](const DemoEvent& event) {
        replay_world_event(event, last_object);
        replay_player_event(event);
        replay_view_event(demo, event);
    });
    show_frame_effects(demo.effects);
    select_view(demo);
    return result;
}

FrameRead newdemo_back_frames(OpenDemo& demo, int frames)
{
    FrameRead result = FrameRead::frame;
    // Asking for more frames than there are is no failure: the loop stops at frame 0. at_eof is
    // tested in each round because the first step clears it.
    for (; frames > 0 && demo.framecount > 0 && result == FrameRead::frame; --frames)
        result = demo.at_eof ? step_back_from_end(demo) : undo_previous_frame(demo, newdemo_read_frame_information);
    return result;
}

FrameRead read_last_frame(OpenDemo& demo)
{
    const std::optional<DemoTrailer> trailer = find_demo_trailer(demo.in, Newdemo_game_mode);
    const std::optional<DemoEvent> start = trailer ? seek_frame_before(demo.in, trailer->position) : std::nullopt;
    if (!start)
        return FrameRead::damaged;
    // The level has to be in place before the last frame is read, since its events act on the
    // loaded mine.
    if (trailer->level != Current_level_num) {
        if (const FrameRead result = enter_level(demo, trailer->level); result != FrameRead::frame)
            return result;
    }

    // read_events adds one when it meets the trailer, so the count ends at the number in this
    // start.
    demo.framecount = start->values[1] - 1;
    const FrameRead result = newdemo_read_frame_information(demo);
    // The trailer must follow directly. Meeting another frame's start instead means that its
    // stored length did not lead to the last frame.
    if (result != FrameRead::end)
        return result == FrameRead::frame ? FrameRead::damaged : result;
    set_players_from_trailer(*trailer); // only now, since it includes what the last frame changed
    return result;
}

void show_frame_effects(const FrameEffects& effects)
{
    const auto limited = [](int add) { return std::clamp(add, -STRONGEST_FLASH, STRONGEST_FLASH); };
    Control_center_destroyed = effects.countdown.has_value();
    Countdown_seconds_left = effects.countdown.value_or(-1);
    PaletteRedAdd = limited(effects.flash[0]);
    PaletteGreenAdd = limited(effects.flash[1]);
    PaletteBlueAdd = limited(effects.flash[2]);
}
