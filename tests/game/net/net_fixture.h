// A machine in a network game, and the few things that its tests keep asking of it.
#pragma once

#include "game/net/session.h"
#include "game/ports/net.h"
#include "game/state/game_clock.h"
#include "game/state/game_mode.h"
#include "support/gl_recording.h"
#include "support/net_game.h"

#include <gmock/gmock.h>

inline Bytes to_bytes(const auto& record)
{
    ByteWriter out;
    write_packet(record, out);
    return out.to_bytes();
}

class NetTest : public testing::Test, public NetGame {
protected:
    static constexpr int STRANGER = 20;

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

    // A game message whose delivery is easy to see: it sets ThisLevelTime.
    static Bytes heartbeat(std::uint8_t time) { return {34, time, 0, 0, 0}; }

    static Bytes heartbeat_from(int originator, std::uint8_t time, std::optional<std::uint32_t> number = {})
    {
        const Bytes message = heartbeat(time);
        return to_bytes(DataPacket{netgame_token, originator, number, message});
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
