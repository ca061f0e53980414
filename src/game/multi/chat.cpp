/*
 * Carries chat lines from the typed text to the other players' screens. A posted line is shown to
 * its sender and held in a single waiting slot until multi_send_message sends it. Each receiver
 * splits off the addressee for itself and drops a line that is meant for others. The sender's list
 * of recipients is worked out separately from the local roster, so its rules for matching names
 * have to agree with the receiver's. A second, smaller message tells the other machines who is
 * typing.
 */
#include "game/multi/chat.h"

#include "engine/graphics/palette.h"
#include "engine/graphics/text.h"
#include "engine/util/bounds.h"
#include "engine/util/strutil.h"
#include "game/assets/sound_ids.h"
#include "game/assets/text.h"
#include "game/hud/player_colors.h"
#include "game/multi/outgoing.h"
#include "game/multi/players.h"
#include "game/multi/receivers.h"
#include "game/ports/hud.h"
#include "game/world/objects/sound_objects.h"

#include <optional>

namespace {

constexpr std::string_view ADDRESSEE_MARK = ": ";
constexpr int RECIPIENTS_TO_A_ROW = 4;
constexpr PaletteColor CHAT_COLOR{0, 62, 0};

// Holds one line at most, and is empty when there is nothing to send.
std::optional<ChatText> waiting_line;

// "1: " and "2: " name the teams too.
int team_by_number(std::string_view addressee)
{
    // "1" gives team 0 and "2" gives team 1. Other numbers can fall outside the teams, so the
    // result must be checked before it is used as an index.
    return parse_int(addressee) - 1;
}

bool is_for_local_player(std::string_view addressee)
{
    // A beginning is enough, so "al: hi" reaches both "alice" and "albert". The empty addressee is
    // everybody.
    if (addressee.empty() || name_begins_with(local_player().callsign, addressee))
        return true;
    const int team = get_team(Player_num);
    return game_mode_has(GM_TEAM) &&
           (team_by_number(addressee) == team || name_begins_with(Netgame.team_name[team], addressee));
}

// The sentence that tells the sender whom a line reaches.
class RecipientList {
public:
    RecipientList() : text_(Text::format("%s ", game_text(TXT_MESSAGE_SENT_TO))) {}

    void add(std::string_view name)
    {
        // The count already includes this name, so the line breaks come before the fourth and the
        // eighth.
        if (++count_ > 1)
            text_.append(count_ % RECIPIENTS_TO_A_ROW == 0 ? ", \n" : ", ");
        text_.append(name);
    }

    void add_team(int team) { add(Text::format("%s '%s'", game_text(TXT_TEAM), Netgame.team_name[team].c_str())); }

    // Ends the sentence in place, so call it once. The view points into this object, which must
    // live until the message has been shown.
    std::string_view finish()
    {
        text_.append(count_ == 0 ? game_text(TXT_NOBODY) : ".");
        return text_;
    }

private:
    using Text = FixedString<255>;

    Text text_;
    int count_ = 0;
};

void multi_message_feedback(std::string_view addressee)
{
    RecipientList recipients;
    // Without teams a number or a team's name has no special meaning, just as in
    // is_for_local_player.
    if (game_mode_has(GM_TEAM)) {
        // A number outside the teams is passed over here, but can still match the beginning of a
        // callsign below.
        if (const int team = team_by_number(addressee); is_index_of(team, Netgame.team_name))
            recipients.add_team(team);
        for (const int team : {0, 1})
            if (name_begins_with(Netgame.team_name[team], addressee))
                recipients.add_team(team);
    }
    for (int player_num = 0; player_num < N_players; ++player_num) {
        const Callsign& callsign = Players[player_num].callsign;
        // The sender and those who have left are not counted, so a line that matches only them is
        // reported as sent to nobody.
        if (player_num != Player_num && is_connected(player_num) && name_begins_with(callsign, addressee))
            recipients.add(callsign);
    }
    digi_play_sample(SOUND_HUD_NOTICE, FIX_ONE);
    HUD_init_message_literal(HUD_MSG_MULTI, recipients.finish());
}

} // namespace

ChatLine split_chat_line(std::string_view line)
{
    const std::size_t length = line.find(ADDRESSEE_MARK);
    // A missing mark gives npos, which is also greater than CALLSIGN_LEN, so one test covers both.
    // "bob: hi" has length 3 and its text starts at 5. A line such as ": hi" stays whole and goes
    // to everybody. Both views point into the caller's line.
    if (length == 0 || length > CALLSIGN_LEN)
        return {{}, line};
    return {line.substr(0, length), line.substr(length + ADDRESSEE_MARK.size())};
}

bool name_begins_with(std::string_view name, std::string_view beginning)
{
    // A name shorter than the beginning is compared whole and does not match. An empty beginning
    // matches every name, so callers deal with that case first.
    return d_stricmp(name.substr(0, beginning.size()), beginning) == 0;
}

void multi_reset_chat()
{
    multi_sending_message = {};
    multi_defining_message = 0;
    waiting_line.reset();
}

void multi_post_line(const ChatText& line)
{
    // Replaces a line that has not been sent yet.
    waiting_line = line;
    HUD_init_message(HUD_MSG_MULTI, "%s '%s'", game_text(TXT_SENDING), line.c_str());
    if (const std::string_view addressee = split_chat_line(line).addressee; !addressee.empty())
        multi_message_feedback(addressee);
}

void multi_send_message()
{
    if (!waiting_line)
        return;
    OutgoingMessage message(MULTI_MESSAGE);
    message.text(*waiting_line, ChatText::capacity() + 1);
    // Emptied once the message holds the text, so that another call does not send it twice.
    waiting_line.reset();
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_message(int sender, ByteReader in)
{
    const ChatLine line = split_chat_line(in.text(ChatText::capacity()));
    if (!is_for_local_player(line.addressee))
        return;

    // Each colour code is followed by a palette index: the name appears in the sender's colour and
    // the text in the chat colour. The text is copied into a ChatText because %s needs a
    // terminated string, which a view does not promise.
    HUD_init_message(HUD_MSG_MULTI, "%c%c%s:%c%c %s", FONT_CC_COLOR, player_palette_color(player_color_index(sender)),
                     Players[sender].callsign.c_str(), FONT_CC_COLOR, gr_find_closest_color(CHAT_COLOR),
                     ChatText(line.text).c_str());
    digi_play_sample(SOUND_HUD_NOTICE, FIX_ONE);
    // The line has arrived, so its sender is no longer shown as typing.
    multi_sending_message[sender] = false;
}

void multi_send_msgsend_state(bool typing)
{
    // Set here directly, and the message then carries the same state to the others.
    multi_sending_message[Player_num] = typing;

    OutgoingMessage message(MULTI_MSGSEND_STATE);
    message.u8(typing);
    multi_send_data(message, SendPriority::reliable);
}

void multi_do_msgsend_state(int sender, ByteReader in)
{
    multi_sending_message[sender] = in.u8() != 0;
}
