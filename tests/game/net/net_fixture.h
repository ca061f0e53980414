// A machine in a network game, and the few things that its tests keep asking of it.
#pragma once

#include "game/net/game_info.h"
#include "game/net/session.h"
#include "game/ports/net.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "support/gl_recording.h"
#include "support/net_game.h"
#include "support/sample_packets.h"

#include <gmock/gmock.h>

class NetTest : public testing::Test, public NetGame {
protected:
    // The browser clears its list when it opens; an earlier test in the process may have left one.
    NetTest() { net_udp_clear_game_list(); }

    std::vector<Bytes> sent_to(int machine, udp_packet_id id) { return network.take(address_of(machine), id); }

    std::optional<dump_reason> dump_for(int machine)
    {
        const std::vector<Bytes> dumps = sent_to(machine, UPID_DUMP);
        if (dumps.empty())
            return std::nullopt;
        const DumpPacket dump = read_dump_packet(dumps[0]).value();
        EXPECT_EQ(dump.token, token_of(machine));
        return dump.reason;
    }

    // From now on each blocking screen adds its text, without blanks, to `screens` before it is dismissed.
    void note_screens()
    {
        game.answer_screen = [this] {
            const GlRecording recording;
            window_send_event(window_get_front(), {EVENT_WINDOW_DRAW});
            screens += recording.all_text();
            std::erase_if(screens, [](char c) { return c == ' ' || c == '\n'; });
            game.input.press(KEY_ESC);
        };
    }

    std::string screens;
};
