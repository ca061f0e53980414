/*
 * Credits a rescued hostage to the local player and announces it with a flash, a sound and a
 * message.
 */
#include "game/world/objects/hostage.h"

#include "engine/util/bounds.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/ports/hud.h"
#include "game/state/demo_state.h"
#include "game/state/player.h"
#include "game/state/player_view.h"
#include "game/world/objects/sound_objects.h"

void hostage_rescue(int hostage_number)
{
    // The number is only checked against the range 0 to 9. A repeated number counts again.
    if (!in_range(hostage_number, MAX_HOSTAGES))
        return;

    PALETTE_FLASH_ADD(0, 0, 25);
    ++local_player().hostages_on_board;
    // A demo holds the sound as an event of its own.
    if (Newdemo_state != ND_STATE_PLAYBACK)
        digi_play_sample(SOUND_HOSTAGE_RESCUED, FIX_ONE);
    HUD_init_message_literal(HUD_MSG_DEFAULT, game_text(TXT_HOSTAGE_RESCUED));
}
