// What follows the reactor's destruction: the escape route opens, the mine shakes, a voice counts, and at the end
// everything turns white.
#include "game/world/mine/reactor.h"

#include "engine/fixmath/random.h"
#include "engine/graphics/canvas.h"
#include "engine/graphics/palette.h"
#include "game/assets/sound_ids.h"
#include "game/ports/flow.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "game/state/player.h"
#include "game/state/player_view.h"
#include "game/world/mine/wall.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/object.h"
#include "game/world/objects/sound_objects.h"

#include <algorithm>

control_center_triggers ControlCenterTriggers;
bool Control_center_destroyed = false;
// The wreck that throws fireballs, or -1 for none.
int Dead_controlcen_object_num = -1;
// Runs on below zero after the end, and the time past zero sets how white the screen is.
fix Countdown_timer = 0;
// Worked out anew from Countdown_timer in each countdown frame, so setting it alone has no lasting
// effect.
int Countdown_seconds_left = 0;
int Total_countdown_time = 0;

namespace {

constexpr std::array<int, NUM_DIFFICULTY_LEVELS> Edro_vintash_reactor_times = {50, 45, 40, 35, 30};

constexpr fix WRECK_FIREBALL_SCALE = 3_fix;

constexpr fix ALARM_VOLUME = 3_fix; // above 1.0, so that no other sound cuts it off
constexpr fix WARNING_TIME = 12.75_fix;
constexpr int FIRST_SPOKEN_SECOND = 9;
constexpr fix SIREN_PERIOD = 0.65_fix;
constexpr int SECONDS_BEFORE_SIREN = 5;

constexpr int WHITENING_PER_SECOND = 16;
constexpr int FULL_WHITE = 64;
constexpr int WHITE_COMPONENT = 62;

// Anything from an eighth of a second up counts as a whole one.
int seconds_shown(fix time)
{
    // 9.125 gives 10 and 9.1 gives 9, so the number changes an eighth of a second before the timer
    // reaches the whole second.
    return fix_to_int(time + 0.875_fix);
}

// Gently at first, and harder with each of the last sixteen seconds.
void shake_ship()
{
    constexpr int GROWING_SECONDS = 16;
    constexpr int FINAL_STRENGTH = 22; // in 32nds
    // With 16 or more seconds left this is 6/32, with 10 left 12/32, and at zero 22/32.
    const fix strength = (FINAL_STRENGTH - std::min(Countdown_seconds_left, GROWING_SECONDS)) * (FIX_ONE / 32);
    // The lowest difficulty gets a quarter of the shaking.
    const int damping = Difficulty_level == 0 ? 4 : 1;
    vms_vector& rotvel = ConsoleObject->physics_info.rotvel;
    rotvel.x += fixmul(d_rand_signed(), strength) / damping;
    rotvel.z += fixmul(d_rand_signed(), strength) / damping;
}

void announce_time(fix old_time)
{
    // True just in the frame in which the timer passes the mark, so the warning sounds once
    // however long the frames are.
    if (old_time > WARNING_TIME && Countdown_timer <= WARNING_TIME)
        digi_play_sample(SOUND_COUNTDOWN_WARNING, ALARM_VOLUME);
    if (seconds_shown(old_time) == Countdown_seconds_left)
        return;
    // The spoken numbers have consecutive sound ids from zero up. The lower bound matters because
    // the count goes negative after the end.
    if (Countdown_seconds_left >= 0 && Countdown_seconds_left <= FIRST_SPOKEN_SECOND)
        digi_play_sample(SOUND_COUNTDOWN + Countdown_seconds_left, ALARM_VOLUME);
    // With 50 seconds in total this plays as the count changes to 49.
    if (Countdown_seconds_left == Total_countdown_time - 1)
        digi_play_sample(SOUND_SELF_DESTRUCT, ALARM_VOLUME);
}

void sound_siren(fix old_time)
{
    // Dividing one fix by another gives a whole number of periods: 1.2 seconds after the start it
    // is 1.
    const auto periods_elapsed = [](fix time) { return (int_to_fix(Total_countdown_time) - time) / SIREN_PERIOD; };
    // A new period has begun when the two counts differ. Of 50 seconds the first five pass without
    // the siren, which may sound from 44 on.
    if (periods_elapsed(old_time) != periods_elapsed(Countdown_timer) &&
        Countdown_seconds_left < Total_countdown_time - SECONDS_BEFORE_SIREN)
        digi_play_sample(SOUND_SIREN, ALARM_VOLUME);
}

void blow_up_mine(fix old_time)
{
    // This runs in each frame after the end, but the time before the frame is above zero just in
    // the first of them.
    if (old_time > 0)
        digi_play_sample(SOUND_MINE_BLOWS_UP, FIX_ONE);

    // Two and a half seconds past the end give 40. The limit of 64 is passed a little after four
    // seconds.
    const int whiteness = fix_to_int(-Countdown_timer * WHITENING_PER_SECOND);
    PaletteRedAdd = PaletteGreenAdd = PaletteBlueAdd = whiteness;
    if (whiteness <= FULL_WHITE)
        return;

    gr_set_current_canvas(nullptr);
    gr_clear_canvas(gr_find_closest_color(WHITE_COMPONENT, WHITE_COMPONENT, WHITE_COMPONENT));
    reset_palette_add();
    DoPlayerDead();
}

} // namespace

int countdown_duration()
{
    return Edro_vintash_reactor_times[Difficulty_level];
}

void do_controlcen_destroyed_stuff(const object* obj)
{
    // The linked walls are toggled whether or not there is a reactor object.
    for (int link = 0; link < ControlCenterTriggers.num_links; ++link)
        wall_toggle(ControlCenterTriggers.seg[link], ControlCenterTriggers.side[link]);

    Control_center_destroyed = true;
    Total_countdown_time = countdown_duration();
    Countdown_timer = int_to_fix(Total_countdown_time);
    // obj may be null; the countdown then runs all the same, and no new wreck is noted.
    if (Control_center_present && obj)
        Dead_controlcen_object_num = object_number(*obj);
}

namespace {

void do_countdown_frame()
{
    if (!Control_center_destroyed)
        return;
    if (d_tick_step)
        shake_ship();

    // Kept from before the step, because the warning, the voice, the siren and the explosion all
    // compare the two times.
    const fix old_time = Countdown_timer;
    Countdown_timer -= FrameTime;
    // Has to be set before announce_time and sound_siren, which read it.
    Countdown_seconds_left = seconds_shown(Countdown_timer);
    announce_time(old_time);
    if (Countdown_timer > 0)
        sound_siren(old_time);
    else
        blow_up_mine(old_time);
}

} // namespace

void do_controlcen_dead_frame()
{
    // A player who is no longer playing in a multiplayer game gets neither fireballs nor
    // countdown.
    if (is_multiplayer() && local_player().connected != CONNECT_PLAYING)
        return;

    // Eight fireballs a second, on average.
    if (is_valid_objnum(Dead_controlcen_object_num) && Countdown_seconds_left > 0 && d_rand() < 4 * FrameTime)
        create_small_fireball_on_object(Objects[Dead_controlcen_object_num], WRECK_FIREBALL_SCALE, true);
    // The timer stands still during the end sequence, while the wreck may go on burning.
    if (!Endlevel_sequence)
        do_countdown_frame();
}
