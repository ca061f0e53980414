// The whole game, with the means to record demos, to put them together by hand, and to work the playback.
#pragma once

#include "game/demo/demo_files.h"
#include "game/demo/events.h"
#include "game/demo/header.h"
#include "game/demo/playback.h"
#include "game/flow/flow_fixture.h"
#include "game/ports/demo.h"
#include "support/demo_maker.h"

class DemoTest : public FlowTest {
protected:
    static bool is_playing_back() { return Newdemo_state == ND_STATE_PLAYBACK; }

    void stop_recording_as(std::string_view name)
    {
        game.input.type(name).press(KEY_ENTER);
        newdemo_stop_recording();
    }

    static void leave_game()
    {
        WholeGame::call([] { window_close(Game_wind); });
    }

    void watch(const Bytes& demo)
    {
        leave_game();
        game.files.write("demos/test.dem", demo);
        WholeGame::call([] { newdemo_start_playback("test.dem"); });
    }

    // One drawn frame's worth of a playback key.
    static void vcr(newdemo_state command, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            Newdemo_vcr_state = command;
            WholeGame::call(newdemo_playback_one_frame);
        }
    }

    // The values of each event with that code.
    static std::vector<std::vector<int>> events_in(const Bytes& demo, nd_event code, std::size_t values)
    {
        DemoInput in(demo);
        read_demo_header(in);
        std::vector<std::vector<int>> found;
        for (DemoEvent event = read_event(in); event.code != ND_EVENT_EOF; event = read_event(in)) {
            if (event.code == code)
                found.emplace_back(event.values.begin(), event.values.begin() + values);
        }
        return found;
    }
};
