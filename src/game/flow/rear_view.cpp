/*
 * Turns the state of the rear-view key into the direction of the view, once for each reading of
 * the controls. look_back notes the time of the press, and the passes that follow decide whether
 * letting go of the key ends the view. Each change of direction is also recorded for the demo.
 */
#include "game/flow/rear_view.h"

#include "engine/platform/timer.h"
#include "game/ports/demo.h"
#include "game/ports/hud.h"
#include "game/state/controls.h"
#include "game/state/demo_state.h"
#include "game/state/player_config.h"
#include "game/state/player_view.h"

#include <utility>

namespace {

constexpr fix LONGEST_TAP = 0.25_fix;

bool ends_on_release = false;
fix64 entry_time = 0;

void look_back()
{
    Rear_view = true;
    ends_on_release = false;
    entry_time = timer_query();
    // Only the full cockpit has a rear-view picture to change to; the other modes keep their
    // layout.
    if (current_cockpit_mode() == CM_FULL_COCKPIT)
        select_cockpit(CM_REAR_VIEW);
    newdemo_record_rearview();
}

void look_ahead()
{
    Rear_view = false;
    if (current_cockpit_mode() == CM_REAR_VIEW)
        select_cockpit(PlayerCfg.CockpitMode[0]);
    newdemo_record_restore_rearview();
}

} // namespace

void check_rear_view()
{
    if (Newdemo_state == ND_STATE_PLAYBACK)
        return;

    // Presses are used up as they are read, so one press turns the view once.
    if (std::exchange(Controls.rear_view_count, 0) != 0) {
        if (Rear_view)
            look_ahead();
        else
            look_back();
    } else if (Controls.rear_view_state) {
        // With a sticky view, a tap of 0.1 seconds never gets here with enough time gone, so the
        // view stays until the next press. A hold of 0.4 seconds sets the mark, and letting go
        // then looks ahead.
        if (!PlayerCfg.StickyRearview || timer_query() - entry_time > LONGEST_TAP)
            ends_on_release = true;
    } else if (ends_on_release && Rear_view) {
        look_ahead();
    }
}

void reset_rear_view()
{
    if (std::exchange(Rear_view, false))
        newdemo_record_restore_rearview();
    select_cockpit(PlayerCfg.CockpitMode[0]);
}
