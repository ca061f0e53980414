/*
 * Turns the story's pages into the scripts that the game's briefing screens read, and adds them to
 * the game data with the credits and backdrops. Both scripts walk Briefing_screens_full, so that
 * table decides which screens exist and in what order, and the pages only fill them. Each screen
 * becomes a section of pages, and each page a run of coloured speeches wrapped to the room beside
 * its picture. The robot tables must be complete before add_story runs, since the dossiers print
 * figures from them.
 */
#include "datagen/story/story.h"

#include "datagen/formats/text_writer.h"
#include "datagen/levels/campaign.h"
#include "datagen/story/backdrops.h"
#include "datagen/story/pages.h"
#include "engine/util/strutil.h"
#include "game/scenes/briefing_screens.h"

#include <algorithm>

namespace datagen {
namespace {

// This picture is the only mark of a dossier screen, so a change of its name in the game's table
// must be made here too.
constexpr std::string_view DOSSIER_PICTURE = "brief03.pcx";

// In the units of the briefing's layout.
constexpr int RIGHT_EDGE = 308;
constexpr int GAP_BESIDE_PICTURE = 4;
constexpr int TAB_COLUMN = 70;
constexpr int TENTHS_PER_CHARACTER = 42; // a little over the average of the small font at 320 x 200

struct VoiceStyle {
    int color; // as "$C" numbers them
    std::string_view label;
};

VoiceStyle style_of(Voice voice)
{
    switch (voice) {
    case Voice::HEADING:
        return {6, ""};
    case Voice::HARROW:
        return {7, "Harrow: "};
    case Voice::TOBB:
        return {2, "Tobb: "};
    case Voice::TALLYMAN:
        return {3, "Tallyman: "};
    // Leaves the switch for the plain style below. Without a default case, a compiler can warn
    // when a new Voice is not handled.
    case Voice::NOTICE:
        break;
    }
    return {1, ""};
}

// The game would break a line in the middle of a word.
std::string wrapped(std::string text, int width)
{
    const std::size_t columns = width * 10 / TENTHS_PER_CHARACTER;
    // Width 42 gives 10 columns: "shoot the wall down" is cut at the space at index 9, and the
    // remaining 9 characters fit. A line feed already within reach is kept and restarts the count.
    // Every word must fit on a line.
    for (std::size_t start = 0; text.size() - start > columns;) {
        std::size_t end = text.find('\n', start);
        if (end > start + columns)
            end = text.rfind(' ', start + columns);
        text.at(end) = '\n';
        start = end + 1;
    }
    return text;
}

// With an empty line between speeches. Whoever goes on speaking is not named again.
std::string speeches_script(const std::vector<Speech>& speeches, int width)
{
    std::string script;
    std::optional<Voice> previous;
    for (const auto& [voice, text] : speeches) {
        const VoiceStyle style = style_of(voice);
        script += string_printf("%s$C%d\n", previous ? "\n\n" : "", style.color);
        // The name goes in before wrapping, so that its length counts towards the first line. An
        // empty previous equals no voice, so the first speaker is always named.
        script += wrapped(std::string(voice == previous ? "" : style.label).append(text), width);
        previous = voice;
    }
    return script;
}

// The blank after the name in a code spares a line break.
std::string page_script(const Page& page, const BriefingBox& box)
{
    std::string codes;
    if (!page.inset.empty())
        codes = "$B" + std::string(page.inset) + " \n";
    else if (page.item)
        codes = string_printf("$Npickup%d \n", *page.item);
    const int right = codes.empty() ? std::min(box.left + box.width, RIGHT_EDGE)
                                    : BRIEFING_ANIMATION_CORNER.left - GAP_BESIDE_PICTURE;
    return codes + speeches_script(page.speeches, right - box.left);
}

std::string dossier_script(const Dossier& dossier, const robot_info& robot, const BriefingBox& box)
{
    constexpr int MIDDLE_DIFFICULTY = 2;
    const std::string figures = string_printf("Armour %d    Speed %d    Worth %d points", fix_to_int(robot.strength),
                                              fix_to_int(robot.max_speed[MIDDLE_DIFFICULTY]), robot.score_value);
    return string_printf("$R%d\n", dossier.type) +
           speeches_script({{Voice::HEADING, dossier.name}, {Voice::NOTICE, figures}}, box.width) + "\n\n\n" +
           speeches_script({{Voice::TOBB, dossier.description}, {Voice::NOTICE, dossier.advice}},
                           BRIEFING_ROBOT_BOX.left - GAP_BESIDE_PICTURE - box.left);
}

std::vector<std::string> dossier_pages(const briefing_screen& screen, const GameTables& tables)
{
    std::vector<std::string> pages;
    for (const Dossier& dossier : dossiers()) {
        if (dossier.level == screen.level)
            pages.push_back(dossier_script(dossier, tables.Robot_info[dossier.type], screen.box));
    }
    return pages;
}

std::vector<std::string> screen_pages(const Screen& screen, const BriefingBox& box)
{
    std::vector<std::string> pages;
    for (const Page& page : screen)
        pages.push_back(page_script(page, box));
    return pages;
}

std::string orders_page(const briefing_screen& screen)
{
    const LevelPlan& plan = *std::ranges::find(campaign(), screen.level, &LevelPlan::number);
    std::string heading =
        (plan.number > 0 ? string_printf("Mine %d: ", plan.number) : "Uncharted: ") + std::string(plan.name);
    d_strupr(heading);
    Page page{level_orders(plan.number)};
    // The speech only views the heading, so the string must live until page_script has copied its
    // text.
    page.speeches.insert(page.speeches.begin(), {Voice::HEADING, heading});
    return page_script(page, screen.box);
}

// The backslash keeps the cursor at the end of a page's last line.
std::string section(int message, const std::vector<std::string>& pages)
{
    std::string script = string_printf("$S%d\n$F\n$T%d\n", message, TAB_COLUMN);
    for (const std::string& page : pages)
        script += (&page == pages.data() ? "" : "$P\n") + page + " \\\n";
    return script;
}

std::string briefing_script(const GameTables& tables)
{
    const std::vector<Screen> opening = introduction();
    std::size_t opening_shown = 0;
    std::string script;
    for (const briefing_screen& screen : Briefing_screens_full) {
        if (screen.level >= BRIEFING_FULL_ENDING)
            continue;
        // The picture is tested before the level, because the introduction has a dossier screen
        // too, and that one must not use up an opening screen.
        if (screen.picture == DOSSIER_PICTURE)
            script += section(screen.message, dossier_pages(screen, tables));
        else if (screen.level == BRIEFING_INTRODUCTION)
            script += section(screen.message, screen_pages(opening.at(opening_shown++), screen.box));
        else
            script += section(screen.message, {orders_page(screen)});
    }
    return script + "$S\n";
}

std::string ending_script()
{
    const std::vector<Screen> screens = ending();
    std::string script;
    for (const briefing_screen& screen : Briefing_screens_full) {
        if (screen.level == BRIEFING_FULL_ENDING)
            script += section(screen.message, screen_pages(screens.at(screen.message - 1), screen.box));
    }
    return script + "$S\n";
}

} // namespace

void add_story(GameData& data)
{
    add_file(data, "briefing.txb", scramble_text(briefing_script(data.tables)));
    add_file(data, "endreg.txb", scramble_text(ending_script()));
    add_text_file(data, "credits.tex", credits_text());
    add_backdrops(data);
}

} // namespace datagen
