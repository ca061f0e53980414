// Saving and restoring a cooperative game. The host chooses the slot, and every machine writes or reads a file of its
// own; an id in the files tells that they belong together.
#include "engine/platform/timer.h"
#include "engine/util/strutil.h"
#include "game/assets/text.h"
#include "game/multi/outgoing.h"
#include "game/multi/players.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/persist/save_slots.h"
#include "game/ports/flow.h"
#include "game/ports/hud.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/reactor.h"

namespace {

constexpr std::size_t DESCRIPTION_FIELD = SaveDescription::capacity() + 1;

bool level_is_under_way()
{
    return game_mode_has(GM_MULTI_COOP) && Endlevel_sequence == ENDLEVEL_OFF && !Control_center_destroyed;
}

bool everybody_is_alive()
{
    for (int player_num = 0; player_num < N_players; ++player_num)
        if (is_connected(player_num) && PKilledFlags[player_num])
            return false;
    return true;
}

// A restore finds each player's ship by the callsign; those who have left are not in the files.
bool callsigns_differ()
{
    for (int first = 0; first < N_players; ++first)
        for (int second = first + 1; second < N_players; ++second)
            if (is_connected(first) && is_connected(second) &&
                d_stricmp(Players[first].callsign, Players[second].callsign) == 0)
                return false;
    return true;
}

// Says why not. The verb is "save" or "load".
bool may_initiate(const char* verb)
{
    if (!level_is_under_way())
        return false;
    if (!multi_i_am_master())
        HUD_init_message(HUD_MSG_MULTI, "Only host is allowed to %s a game!", verb);
    else if (!everybody_is_alive())
        HUD_init_message(HUD_MSG_MULTI, "Can't %s! All players must be alive!", verb);
    else if (!callsigns_differ())
        HUD_init_message(HUD_MSG_MULTI, "Can't %s! Multiple players with same callsign!", verb);
    else
        return true;
    return false;
}

// Never 0, which stands for no file.
std::uint32_t make_game_id()
{
    auto id = static_cast<std::uint32_t>(timer_query() ^ (N_players << 4));
    for (int player_num = 0; player_num < N_players; ++player_num) {
        const ByteView callsign = bytes_of(Players[player_num].callsign);
        for (std::size_t i = 0; i < std::min(callsign.size(), sizeof id); ++i)
            id ^= std::uint32_t{callsign[i]} << (8 * i);
    }
    return id != 0 ? id : 1;
}

void multi_save_game(int slot, std::uint32_t id, const SaveDescription& description)
{
    if (!level_is_under_way())
        return;
    HUD_init_message(HUD_MSG_MULTI, "Saving game #%d, '%s'", slot, description.c_str());
    stop_time(); // the writer starts it again
    state_game_id = id;
    state_save_all_sub(save_slot_file_name(slot), description);
}

void free_all_robots()
{
    for (int player_num = 0; player_num < MAX_PLAYERS; ++player_num)
        multi_strip_robots(player_num);
}

// The level starts again, and the host must wait for each of them to have loaded it.
void expect_clients_to_reload()
{
    for (int player_num = 0; player_num < N_players; ++player_num)
        if (player_num != Player_num && Players[player_num].connected == CONNECT_PLAYING)
            Players[player_num].connected = CONNECT_WAITING;
}

void multi_restore_game(int slot, std::uint32_t id)
{
    if (!level_is_under_way())
        return;

    free_all_robots();
    if (multi_i_am_master())
        expect_clients_to_reload();

    const std::string filename = save_slot_file_name(slot);
    if (state_get_game_id(filename) != id) {
        nm_messagebox(NO_TITLE, {game_text(TXT_OK)},
                      "A multi-save game was restored\nthat you are missing or does not\nmatch that of the others.\n"
                      "You must rejoin if you wish to\ncontinue.");
    } else if (state_restore_all_sub(filename)) {
        free_all_robots(); // the file names their owners, who have forgotten them or are not in this game
        multi_send_score();
    }
}

} // namespace

void multi_initiate_save_game()
{
    if (!may_initiate("save"))
        return;
    // The game goes on behind the menu, so somebody may have died by the time that it closes.
    const std::optional<SaveSlot> slot = state_get_save_file(false);
    if (!slot || !may_initiate("save"))
        return;

    const std::uint32_t id = make_game_id();
    OutgoingMessage message(MULTI_SAVE_GAME);
    message.u8(slot->number);
    message.u32(id);
    message.text(slot->description, DESCRIPTION_FIELD);
    multi_send_data(message, SendPriority::reliable);
    multi_do_frame();
    multi_save_game(slot->number, id, slot->description);
}

void multi_do_save_game(int, ByteReader in)
{
    const int slot = in.u8();
    const std::uint32_t id = in.u32();
    if (slot < NUM_SAVE_SLOTS)
        multi_save_game(slot, id, in.text(DESCRIPTION_FIELD));
}

void multi_initiate_restore_game()
{
    if (!may_initiate("load"))
        return;
    const std::optional<SaveSlot> slot = state_get_restore_file();
    if (!slot || !may_initiate("load"))
        return;
    const std::uint32_t id = state_get_game_id(slot->filename);
    if (id == 0)
        return;

    OutgoingMessage message(MULTI_RESTORE_GAME);
    message.u8(slot->number);
    message.u32(id);
    multi_send_data(message, SendPriority::reliable);
    multi_do_frame();
    multi_restore_game(slot->number, id);
}

void multi_do_restore_game(int, ByteReader in)
{
    const int slot = in.u8();
    const std::uint32_t id = in.u32();
    if (slot < NUM_SAVE_SLOTS && id != 0)
        multi_restore_game(slot, id);
}
