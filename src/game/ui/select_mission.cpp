/*
 * Builds the list of missions and either loads a lone one directly or offers several in a list
 * box. The list's callback owns the missions, since the list lives on after select_mission has
 * returned.
 */
#include "game/ui/select_mission.h"

#include "engine/util/game_config.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/text.h"
#include "game/ui/listbox.h"
#include "game/ui/newmenu.h"

namespace {

// Returns whether the list has done its job.
bool start_chosen_mission(const mle& entry, bool (*when_loaded)())
{
    // Stored before the load, so a mission that fails to load is still the one preselected next
    // time.
    GameCfg.LastMission = entry.mission_name;
    if (load_mission(entry))
        return when_loaded();
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, game_text(TXT_MISSION_LOAD_FAILED));
    return false;
}

} // namespace

bool select_mission(bool with_anarchy_only, std::string_view title, bool (*when_loaded)())
{
    std::vector<mle> missions = build_mission_list(with_anarchy_only);
    if (missions.size() < 2) {
        if (missions.empty() || !load_mission(missions.front()))
            return false;
        // The answer is ignored here, because there is no list that could stay open.
        when_loaded();
        return true;
    }

    std::vector<std::string> titles;
    int preselected = 0;
    for (const mle& entry : missions) {
        // The size before the append is this entry's index. Without a match the first mission
        // stays preselected.
        if (d_stricmp(entry.mission_name, GameCfg.LastMission) == 0)
            preselected = static_cast<int>(titles.size());
        titles.emplace_back(entry.mission_name);
    }
    newmenu_listbox1(title, std::move(titles), true, preselected,
                     [missions = std::move(missions), when_loaded](listbox& list, const d_event& event) {
                         // Titles and missions were filled in the same order, so one index serves
                         // both. A true answer keeps the list open after a failed load or a
                         // refusal by when_loaded.
                         return event.type == EVENT_NEWMENU_SELECTED &&
                                !start_chosen_mission(missions[listbox_get_citem(list)], when_loaded);
                     });
    return true;
}
