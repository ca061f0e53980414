/*
 * Sends keys to the whole game and checks what they open, change or leave alone, in single player,
 * in a pretended multiplayer game, behind menus and after death. Most keys go through the input
 * script and so through the main loop; send_key hands them to the game's window directly. Results
 * are read from global state, from the text of the windows in front, or from recorded drawing. The
 * Cheats tests type the codes letter by letter and check the effect of each.
 */
#include "engine/platform/key_codes.h"
#include "flow_fixture.h"
#include "game/assets/text.h"
#include "game/flow/frame_clock.h"
#include "game/hud/game_frame.h"
#include "game/persist/pilot.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/netgame.h"
#include "game/state/player_config.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/damage.h"
#include "game/world/objects/death.h"
#include "game/world/robots/path_store.h"
#include "game/world/weapons/weapon.h"
#include "support/test_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

using testing::HasSubstr;

namespace {

using GameKeys = FlowTest;

// Past the main loop, so that no frame runs and a pretended multiplayer game needs no network.
void send_key(int key)
{
    // The event reaches the game's window even when another one is in front, so Game_wind has to
    // be open.
    window_send_event(Game_wind, {EVENT_KEY_COMMAND, d_event_key{key}});
}

// The 3D part of what was drawn: the mine and what is in it, without the cockpit and the windows on top.
std::vector<RecordedDraw> mine_drawing(const GlRecording& gl)
{
    std::vector<RecordedDraw> mine;
    // The member in_3d itself serves as the condition, and the order of drawing is kept.
    std::ranges::copy_if(gl.draws(), std::back_inserter(mine), &RecordedDraw::in_3d);
    return mine;
}

bool same_vertex(const GlVertex& a, const GlVertex& b)
{
    // Two frames of the same view may differ by rounding, so exact equality would be too strict.
    constexpr float TOLERANCE = 1e-4F; // of a unit of the mine or of a texture
    const auto near = [](float x, float y) { return std::abs(x - y) <= TOLERANCE; };
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) && near(a.position.z, b.position.z) &&
           near(a.u, b.u) && near(a.v, b.v);
}

// The draws must match one by one and in the same order. The result names the first that differs,
// which a plain comparison would not tell.
testing::AssertionResult same_drawing(const std::vector<RecordedDraw>& seen, const std::vector<RecordedDraw>& expected)
{
    if (seen.size() != expected.size())
        return testing::AssertionFailure() << seen.size() << " draws instead of " << expected.size();
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const RecordedDraw& a = seen[i];
        const RecordedDraw& b = expected[i];
        if (a.primitive != b.primitive || a.texture != b.texture ||
            !std::ranges::equal(a.vertices, b.vertices, same_vertex))
            return testing::AssertionFailure() << "draw " << i << " differs";
    }
    return testing::AssertionSuccess();
}

TEST_F(GameKeys, PauseStopsTheClockAndTellsTheTimePlayed)
{
    start_in();
    me().hours_total = 2;
    me().time_total = 187_fix;
    press(KEY_PAUSE);
    const fix64 paused_at = GameTime64;
    game.run_seconds(3);
    // 187 seconds are 3:07, which with the 2 hours gives 2:03:07. shown_text takes out the blanks,
    // so the expected texts have none.
    EXPECT_THAT(shown_text(), HasSubstr("Timeonlevel:0:00:00Totaltimeingame:2:03:07"));

    press(KEY_F1);
    EXPECT_THAT(shown_text(), HasSubstr("SWITCHCOCKPITMODES"));
    // Escape closes the help alone; the game is still paused beneath it, as the unchanged time
    // shows.
    press(KEY_ESC);
    EXPECT_EQ(GameTime64, paused_at);
    press(KEY_PAUSE);
    EXPECT_TRUE(game.is_playing());
    // The clock must have moved again, by 0.01 to 0.09, so the three seconds of the pause are not
    // made up for.
    EXPECT_NEAR(GameTime64, paused_at + 0.05_fix, 0.04_fix);
}

TEST_F(GameKeys, EscapeAbandonsTheGameOnlyAfterAYes)
{
    const WindowId menu = window_get_front();
    start_in();
    cheats.turbo = true;
    // Down moves off the first answer, so Enter declines. Further below, Enter without Down takes
    // the first answer and leaves the game.
    game.input.press(KEY_ESC).press(KEY_DOWN).press(KEY_ENTER);
    game.run_script();
    EXPECT_TRUE(game.is_playing());

    game.input.press(KEY_ESC).press(KEY_ENTER);
    game.run_script();
    EXPECT_EQ(window_get_front(), menu);
    EXPECT_FALSE(Game_wind);
    // Cheats are global and must not reach the next game.
    EXPECT_FALSE(cheats.turbo);
}

TEST_F(GameKeys, TheHudModeGoesRoundAndIsSaved)
{
    start_in();
    game.input.press(KEY_MOD_ALT | KEY_F7, 7);
    game.run_script();
    EXPECT_TRUE(hud_shows("No HUD"));
    // Spoiling the value in memory makes sure that the 3 comes from the pilot's file.
    PlayerCfg.HudMode = 0;
    ASSERT_EQ(read_player_file(), PilotRead::ok);
    EXPECT_EQ(PlayerCfg.HudMode, 3);
}

TEST_F(GameKeys, AMultiplayerGameNeitherPausesNorTakesCheats)
{
    start_in();
    Game_mode = GM_NETWORK;

    send_key(KEY_PAUSE);
    EXPECT_TRUE(netplayerinfo_on);
    send_key(KEY_F1);
    EXPECT_THAT(shown_text(), HasSubstr("SENDMESSAGE"));
    EXPECT_FALSE(game_clock_is_paused());
    window_close(window_get_front());

    type("brackmol");
    EXPECT_FALSE(cheats.enabled);
    // The mode is a global, so it is put back before the fixture takes the game down.
    Game_mode = GM_SINGLE_PLAYER;
}

TEST_F(GameKeys, TheHostLetsAJoinerInOnlyWhileOneWaitsAndNoChatLineIsOpen)
{
    start_in();
    Game_mode = GM_NETWORK | GM_TEAM;
    Netgame.RefusePlayers = true;
    // Nobody is waiting yet, so neither key may leave an answer lying ready for the next joiner.
    send_key(KEY_F6);
    send_key(KEY_MOD_ALT | KEY_2);
    EXPECT_FALSE(RefuseThisPlayer);

    WaitForRefuseAnswer = true;
    // Opens a chat line, which takes the F6 that follows. Someone is waiting by now, so the open
    // line is what keeps the answer back.
    send_key(KEY_MOD_SHIFT | KEY_F9);
    send_key(KEY_F6);
    send_key(KEY_ESC); // closes the line, and does not offer to leave the game
    EXPECT_FALSE(RefuseThisPlayer);

    send_key(KEY_F6);
    // Reads the answer and clears it, so that the next key has to set it anew.
    EXPECT_TRUE(std::exchange(RefuseThisPlayer, false));
    send_key(KEY_MOD_ALT | KEY_2);
    EXPECT_TRUE(RefuseThisPlayer);
    EXPECT_EQ(RefuseTeam, 2);
    Game_mode = GM_SINGLE_PLAYER;
}

TEST_F(GameKeys, BehindAMenuIsTheLastPictureThePlayerSaw)
{
    start_in();
    game.run_frames(2);
    GlRecording gl;
    game.run_frames(1);
    const std::vector<RecordedDraw> last_seen = mine_drawing(gl);
    ASSERT_FALSE(last_seen.empty());

    press(KEY_TAB);
    ASSERT_TRUE(Automap_active);
    gl.clear();
    game.run_frames(1);
    // Shows that the comparison can tell the two pictures apart; otherwise the match at the end
    // would prove nothing.
    ASSERT_FALSE(same_drawing(mine_drawing(gl), last_seen)); // the map is not the mine seen from the ship

    // The menu opens right after the map closes. Behind it must be the view from the ship, not the
    // map that was drawn last.
    game.input.press(KEY_TAB).press(KEY_F2);
    game.run_script();
    ASSERT_FALSE(Automap_active);
    ASSERT_FALSE(WholeGame::is_playing());
    gl.clear();
    game.run_frames(1);
    EXPECT_TRUE(same_drawing(mine_drawing(gl), last_seen));

    press(KEY_ESC);
    EXPECT_TRUE(WholeGame::is_playing());
}

// Once the ship has exploded the keys that open a window open it, and the ship waits; the others bring it back.
TEST_F(GameKeys, AtTheDeathScreenTheKeysThatOpenAWindowOpenIt)
{
    struct Case {
        int key;
        const char* shows;
    };
    const Case cases[] = {
        {KEY_MOD_ALT | KEY_F3, "Nosavedgameswerefound!"},
        {KEY_F2, "Soundeffects&music"},
        {KEY_F1, "SWITCHCOCKPITMODES"},
        {KEY_MOD_SHIFT | KEY_ESC, "LOGPAGE-UP/DOWNTOSCROLL"},
    };
    start_in();
    // Some of these keys open a blocking screen, which is noted and dismissed at once, while
    // others leave a window open, which is read in the loop below. Either way the text ends up in
    // screens.
    note_screens();
    apply_damage_to_player(*ConsoleObject, nullptr, 500_fix, false);
    ASSERT_TRUE(game.run_until([] { return Player_exploded; }));
    game.run_seconds(1);
    for (const auto& [key, shows] : cases) {
        screens.clear();
        press(key);
        if (!game.is_playing())
            screens.push_back(shown_text());
        EXPECT_THAT(screens, testing::Contains(HasSubstr(shows))) << shows;
        // More than one window may be open, so they are closed from the front until the game is
        // back in play.
        while (!game.is_playing())
            WholeGame::call([] { window_close(window_get_front()); });
        EXPECT_TRUE(Player_is_dead) << shows;
    }
    press(KEY_LCTRL);
    EXPECT_FALSE(Player_is_dead) << "the fire key brings the ship back";
}

TEST_F(GameKeys, AnExitFlightDoesNotOutlastItsGame)
{
    start_in();
    // The flight is set by hand; the state is global, and left on it would carry over into the
    // next game.
    Endlevel_sequence = ENDLEVEL_OUTSIDE;
    WholeGame::call([] { window_close(Game_wind); });
    EXPECT_EQ(Endlevel_sequence, ENDLEVEL_OFF);
}

using Cheats = FlowTest;

TEST_F(Cheats, TheFirstCostsTheScoreAndEachDoesWhatItSays)
{
    start_in();
    me().score = 5000;
    Text_string[TXT_CHEATS_ENABLED] = "%s%n cheat"; // a text from the data is never a format
    game.input.hold(KEY_LSHFT);
    // The letters come in capitals with Shift held, and after an X that belongs to no code.
    // Neither may keep the code from being recognised.
    for (const char letter : std::string_view("XQUINTOLEMARCH")) {
        const int key = keycode_of(letter);
        game.input.hold(key).release(key);
    }
    game.input.release(KEY_LSHFT);
    game.run_script();
    EXPECT_TRUE(hud_shows("%s%n cheat"));
    EXPECT_EQ(me().score, 0);

    // The order matters, as each row works on what the rows before it left. The codes that stand
    // twice switch on and then off again, and the last one changes the length of the frames that
    // follow.
    const std::pair<const char*, bool (*)()> CODES[] = {
        {"quintolemarch", [] { return cheats.enabled; }},
        {"plinket",
         [] {
             // 0xE7 leaves two weapon bits clear, which the next code fills in to make 0xFF.
             return me().primary_weapon_flags == 0xE7 && me().laser_level == 3 &&
                    me().secondary_ammo[HOMING_INDEX] == 10 && me().secondary_ammo[SMART_INDEX] == 0;
         }},
        {"wombly", [] { return me().primary_weapon_flags == 0xFF && me().secondary_ammo[MEGA_INDEX] == 5; }},
        {"crake", [] { return (me().flags & 0xE) == 0xE; }},
        {"dunfig", [] { return (me().flags & PLAYER_FLAGS_INVULNERABLE) != 0; }},
        {"dunfig", [] { return (me().flags & PLAYER_FLAGS_INVULNERABLE) == 0; }},
        {"tarpo", [] { return (me().flags & PLAYER_FLAGS_CLOAKED) != 0; }},
        {"brackmol", [] { return me().shields == 200_fix; }},
        {"omsek", [] { return me().lives == 4; }},
        {"pewdin", [] { return cheats.ghosty && hud_shows("Ghosty mode on!"); }},
        {"pewdin", [] { return !cheats.ghosty && hud_shows("Ghosty mode off!"); }},
        {"hulvra", [] { return cheats.rapid_fire && me().secondary_ammo[HOMING_INDEX] == 200; }},
        {"glonky", [] { return cheats.robots_dont_fire && hud_shows("Robot firing off!"); }},
        {"mandolquirn", [] { return cheats.going_up && hud_shows("Going up!"); }},
        {"tressk", [] { return FrameTime > 0.039_fix; }},
    };
    for (const auto& [code, worked] : CODES) {
        type(code);
        EXPECT_TRUE(worked()) << code;
    }
}

TEST_F(Cheats, AnyKeyInTheMiddleSpoilsACode)
{
    start_in();
    // Shift held from before the first letter is allowed, as the test above shows, but pressed
    // between two letters it breaks the code like any other key here.
    for (const int key : {KEY_LSHFT, KEY_CPSLK, KEY_F9, KEY_LALT}) {
        SCOPED_TRACE(key);
        game.input.type("tress").press(key).type("k");
        game.run_script();
        EXPECT_FALSE(cheats.turbo);
    }
    // The same letters without a break work, so it was the extra key that spoilt them.
    type("tressk");
    EXPECT_TRUE(cheats.turbo);
}

TEST_F(Cheats, WarpGoesOnlyToALevelOfTheMission)
{
    start_in();
    // 28 lies beyond the mission, -1 is refused although a level of that number can be started,
    // and x is no number. In all three cases the ship stays in level 1.
    for (const auto& [answer, level] : {std::pair{"28", 1}, {"-1", 1}, {"x", 1}, {"12", 12}}) {
        game.input.type("klistwund").type(answer).press(KEY_ENTER);
        game.run_script();
        EXPECT_EQ(Current_level_num, level) << answer;
        EXPECT_TRUE(game.is_playing());
    }
    // Warping to level 12 does not count as having reached it.
    EXPECT_EQ(get_highest_level(), 1);
}

TEST_F(Cheats, KillAndAwardLeavesTheShipAtTheExitWithTheCountdownRunning)
{
    // The level from the game's own data is used here, since a plain corridor has no exit to be
    // put at.
    ASSERT_TRUE(game.start_level(1));
    type("sneltz");
    EXPECT_EQ(count_objects(OBJ_ROBOT), 0);
    EXPECT_TRUE(Control_center_destroyed);
    EXPECT_TRUE(std::ranges::any_of(level_walls(), [](const wall& w) {
        // The trigger number is tested before it is used as an index, as -1 stands for a wall
        // without one.
        return w.segnum == ConsoleObject->segnum && w.trigger != -1 && (Triggers[w.trigger].flags & TRIGGER_EXIT);
    }));
}

TEST_F(Cheats, TheExitPathIsLaidOnceALevelAndNotIntoAFullStore)
{
    MineBuilder mine = MineBuilder::corridor(6);
    // Opens the far end of the corridor to the outside, which gives the path an exit to lead to.
    mine.level.segments.back().children[SIDE_AHEAD] = CHILD_OUTSIDE;
    replace_level("levels1.rkl", mine);

    ASSERT_TRUE(game.start_level(-1));
    // The code is typed twice, but the markers are laid once: 5 in a mine of 6 segments, not 10.
    type("voripvorip");
    EXPECT_EQ(count_objects(OBJ_POWERUP), 5);

    ASSERT_TRUE(game.start_level(-1));
    // The store is filled just before the last letter, so that the frames run while typing cannot
    // empty it first. With two places left the path does not fit: no marker is laid, and the store
    // ends up empty.
    game.input.type("vori").then([] { Point_segs_free_ptr = MAX_POINT_SEGS - 2; }).type("p");
    game.run_script();
    EXPECT_EQ(count_objects(OBJ_POWERUP), 0);
    EXPECT_EQ(Point_segs_free_ptr, 0);
}

} // namespace
