/*
 * Watches the keys of a single-player game for cheat codes and carries out each one as its last
 * letter is typed. FinalCheats passes every key to type_character, which keeps the latest 15
 * characters and compares their end with the codes in the table. A match toggles the code's flag
 * in cheats, clears the score and then runs the effect, if there is one. Some effects read that
 * flag for their message, so the toggle has to come first.
 */
#include "game/flow/cheat_codes.h"

#include "engine/platform/key.h"
#include "engine/util/strutil.h"
#include "game/assets/mission.h"
#include "game/assets/piggy.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/flow/exit_path.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/state/cheats.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/gameseg.h"
#include "game/world/mine/reactor.h"
#include "game/world/mine/trigger.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/weapons/pickup.h"
#include "game/world/weapons/powerup.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>

namespace {

constexpr int MAX_CHEATED_LIVES = 50;
constexpr fix CHEATED_INVULNERABILITY = 1000_fix;
constexpr int RAPID_FIRE_MISSILES = 200;

void tell(std::string_view text)
{
    HUD_init_message_literal(HUD_MSG_DEFAULT, text);
}

void tell_switched(const char* what, bool on)
{
    HUD_init_message(HUD_MSG_DEFAULT, "%s %s!", what, game_text(on ? TXT_ON : TXT_OFF));
}

// The first `kinds` of both primary and secondary weapons get all the ammunition that they can hold.
void arm_ship(std::uint8_t weapon_flags, int kinds)
{
    player& me = local_player();
    // The weapons are added to those that the ship has, while the ammunition below is set to the
    // maximum, not added.
    me.primary_weapon_flags |= weapon_flags;
    me.secondary_weapon_flags |= weapon_flags;
    std::copy_n(Primary_ammo_max.begin(), kinds, me.primary_ammo.begin());
    std::copy_n(Secondary_ammo_max.begin(), kinds, me.secondary_ammo.begin());

    // Must be recorded before the level changes, as it takes the old level beside the new one.
    newdemo_record_laser_level(me.laser_level, MAX_LASER_LEVEL);
    me.energy = MAX_ENERGY;
    me.laser_level = MAX_LASER_LEVEL;
    me.flags |= PLAYER_FLAGS_QUAD_LASERS;
    update_laser_weapon_info();
}

void give_weapons()
{
    // In binary this is 11100111, with bits 3 and 4 clear. arm_ship only adds bits, so a ship that
    // already has those two weapons keeps them.
    constexpr std::uint8_t ALL_BUT_THE_BEST_TWO = 0xE7;
    tell(game_text(TXT_CHEAT_WEAPONS));
    arm_ship(ALL_BUT_THE_BEST_TWO, PLASMA_INDEX);
}

void give_all_weapons()
{
    constexpr std::uint8_t EVERY_WEAPON = 0xFF;
    HUD_init_message(HUD_MSG_DEFAULT, "SUPER %s", game_text(TXT_CHEAT_WEAPONS));
    arm_ship(EVERY_WEAPON, MAX_PRIMARY_WEAPONS);
}

void give_keys()
{
    tell(game_text(TXT_CHEAT_KEYS));
    local_player().flags |= PLAYER_FLAGS_ALL_KEYS;
}

void toggle_invulnerability()
{
    player& me = local_player();
    // Flips the player's own flag and not a copy of the cheat's, so typing the code while already
    // invulnerable switches the effect off.
    me.flags ^= PLAYER_FLAGS_INVULNERABLE;
    tell_switched(game_text(TXT_INVULNERABILITY), me.flags & PLAYER_FLAGS_INVULNERABLE);
    // A start that lies 1000 ahead of the clock puts off the moment when the effect runs out. It
    // is written on switching off too, where the cleared flag is what counts.
    me.invulnerable_time = GameTime64 + CHEATED_INVULNERABILITY;
}

void toggle_cloak()
{
    local_player().flags ^= PLAYER_FLAGS_CLOAKED;
    tell_switched(game_text(TXT_CLOAK), local_player_is_cloaked());
    if (local_player_is_cloaked()) {
        ai_do_cloak_stuff();
        local_player().cloak_time = GameTime64;
    }
}

void give_shields()
{
    tell(game_text(TXT_CHEAT_SHIELDS));
    local_player().shields = MAX_SHIELDS;
}

void move_ship_to_exit()
{
    for (int trigger_num = 0; trigger_num < Num_triggers; ++trigger_num) {
        // Looks for the wall that carries the trigger. The first exit trigger with such a wall
        // wins, and without one the ship stays where it is.
        const auto door = std::ranges::find(level_walls(), trigger_num, &wall::trigger);
        if ((Triggers[trigger_num].flags & TRIGGER_EXIT) && door != level_walls().end()) {
            ConsoleObject->pos = compute_segment_center(Segments[door->segnum]);
            // The position and the segment have to change together, or the ship would be listed in
            // a segment that it is not in.
            obj_relink(object_number(*ConsoleObject), door->segnum);
            return;
        }
    }
}

void kill_and_so_forth()
{
    tell("Killing, awarding, etc.!");
    for (object& obj : object_slots()) {
        // Robots are only marked here; the loop itself removes none of them.
        if (obj.type == OBJ_ROBOT)
            obj.flags |= OF_EXPLODING | OF_SHOULD_BE_DEAD;
        else if (obj.type == OBJ_POWERUP)
            do_powerup(obj);
    }
    do_controlcen_destroyed_stuff(nullptr);
    move_ship_to_exit();
}

void show_exit_path()
{
    if (create_special_path())
        tell("Exit path illuminated!");
}

void warp_to_level()
{
    constexpr int MAX_DIGITS = 10;
    // FinalCheats has just switched this on. A warp is a single act, so the flag goes off again
    // whatever the player answers.
    cheats.level_warp = false;
    std::array items = {nm_item_input("", MAX_DIGITS)};
    if (newmenu_do(NO_TITLE, game_text(TXT_WARP_TO_LEVEL), items) == MENU_ABORTED)
        return;
    const int level = parse_int(items[0].text);
    if (level < 1 || level > Current_mission->last_level)
        return;
    window_set_visible(Game_wind, false);
    StartNewLevel(level);
    window_set_visible(Game_wind, true);
}

void give_life()
{
    // At 49 lives one more is given; at 50 nothing happens and no message appears, though the
    // score has already been cleared.
    if (local_player().lives >= MAX_CHEATED_LIVES)
        return;
    ++local_player().lives;
    tell("Extra life!");
}

// The flag must point to something, since FinalCheats uses it unchecked. The effect may be null
// for a code that only sets its flag.
struct cheat_code {
    std::string_view code;
    bool* flag;
    void (*effect)(); // runs after the flag has been toggled
};

// A code has to be in lower case and at most 15 characters long, or it can never match. The search
// runs from the top, so a code that ends with another one would have to stand above it.
constexpr cheat_code cheat_codes[] = {
    {"quintolemarch", &cheats.enabled, nullptr},
    {"plinket", &cheats.weapons, give_weapons},
    {"wombly", &cheats.super_weapons, give_all_weapons},
    {"crake", &cheats.all_keys, give_keys},
    {"dunfig", &cheats.invulnerability, toggle_invulnerability},
    {"tarpo", &cheats.cloak, toggle_cloak},
    {"brackmol", &cheats.shields, give_shields},
    {"sneltz", &cheats.kill_and_award, kill_and_so_forth},
    {"vorip", &cheats.exit_path, show_exit_path},
    {"klistwund", &cheats.level_warp, warp_to_level},
    {"omsek", &cheats.extra_life, give_life},
    {"pewdin", &cheats.ghosty, [] { tell_switched("Ghosty mode", cheats.ghosty); }},
    {"hulvra", &cheats.rapid_fire, [] { do_full_arsenal_powerup(RAPID_FIRE_MISSILES); }},
    {"tressk", &cheats.turbo, [] { tell_switched("Turbo mode", cheats.turbo); }},
    {"glonky", &cheats.robots_dont_fire, [] { tell_switched("Robot firing", !cheats.robots_dont_fire); }},
    {"mandolquirn", &cheats.going_up, [] { tell(cheats.going_up ? "Going up!" : "Coming down!"); }},
};

// The characters typed last, oldest first.
std::array<char, 15> cheat_buffer{};

const cheat_code* type_character(int character)
{
    // The oldest character drops out and the new one goes to the end in lower case, so whatever
    // was typed before a code does not matter.
    std::shift_left(cheat_buffer.begin(), cheat_buffer.end(), 1);
    cheat_buffer.back() = ascii_lower(static_cast<char>(character));

    const std::string_view typed(cheat_buffer.data(), cheat_buffer.size());
    for (const cheat_code& cheat : cheat_codes) {
        if (typed.ends_with(cheat.code))
            return &cheat;
    }
    return nullptr;
}

} // namespace

bool FinalCheats()
{
    // Every key counts, one without a character too: Shift pressed in the middle of a code spoils it.
    if (is_multiplayer())
        return false;
    const cheat_code* cheat = type_character(key_ascii());
    if (cheat == nullptr)
        return false;

    if (!cheats.enabled) {
        // While cheats are off, a code whose flag is already on is passed over, without a message
        // or a lost score.
        if (*cheat->flag)
            return false;
        tell(game_text(TXT_CHEATS_ENABLED));
    }
    *cheat->flag = !*cheat->flag;
    // Has to follow the toggle: the first code's flag is cheats.enabled itself, so typing that
    // code again toggles it off and this line turns it back on.
    cheats.enabled = true;
    digi_play_sample(PCSharePig ? SOUND_WARNING_BEEP : SOUND_CHEAT, FIX_ONE);
    local_player().score = 0;

    // The flag has been toggled by now, but without an effect the key still counts for whatever
    // else it does.
    if (cheat->effect == nullptr)
        return false;
    cheat->effect();
    return true;
}
