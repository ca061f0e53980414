// Missions: the built-in one in the main archive, and add-ons below "missions/", each with an optional archive that is
// mounted while it is loaded, and loose files beside it. The list box that chooses among them is in
// game/ui/select_mission.h.
#pragma once

#include "engine/util/fixed_string.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int MAX_MISSIONS = 5000;
constexpr int MAX_LEVELS_PER_MISSION = 127; // and as many secret ones

constexpr const char* MAIN_ARCHIVE_NAME = "keldran.hog";
constexpr const char* FULL_MISSION_TITLE = "Keldran: Iron Vantage";

using MissionFileName = FixedString<12>;

// An entry of the mission list.
struct mle {
    std::string filename; // without directory and extension; empty for the built-in mission
    std::string path;     // below "missions/", without extension
    FixedString<25> mission_name;
    std::int64_t builtin_hogsize = 0; // the size of the main archive; 0 for an add-on
    bool anarchy_only_flag = false;
};

struct mission : mle {
    MissionFileName briefing_text_filename; // may name no file, or be empty
    MissionFileName ending_text_filename;
    int last_level = 0;        // the number of levels
    int last_secret_level = 0; // secret levels count down from -1
    int n_secret_levels = 0;
    std::vector<MissionFileName> level_names;        // level n at n - 1
    std::vector<MissionFileName> secret_level_names; // level -n at n - 1
    std::vector<int> secret_level_table;             // likewise: the level from which each is reached

    bool has_level(int level) const { return level != 0 && level >= last_secret_level && level <= last_level; }
    const MissionFileName& level_file(int level) const
    {
        return level > 0 ? level_names[level - 1] : secret_level_names[-level - 1];
    }
};

extern std::optional<mission> Current_mission;

// Whether the data is one of the two editions that end after level 7.
bool main_archive_is_shareware();

// The built-in mission first, then the others by title.
std::vector<mle> build_mission_list(bool with_anarchy_only);

// After a failure no mission is loaded.
bool load_mission(const mle& entry);

// By file name, in any letter case. A name that no mission has leaves the current one loaded.
bool load_mission_by_name(std::string_view filename);

void free_mission();

// For a message on a file that the loaded mission names: "the mission Deep (missions/pack/deep.msn)", without the
// file for the built-in mission. Empty without a mission.
std::string mission_in_words();

// The name under which the file tree holds a file that the loaded mission names: a level, a text, or one that goes with
// a level. The name itself when the tree has it there, else the file beside the mission's own, else one in "missions/".
// With none of them, the name itself, which opening then reports as missing.
std::string mission_file(std::string_view name);
