// The whole game, with the means to record demos, to put them together by hand, and to work the playback.
#pragma once

#include "game/demo/demo_files.h"
#include "game/demo/events.h"
#include "game/demo/header.h"
#include "game/demo/object_record.h"
#include "game/demo/playback.h"
#include "game/flow/flow_fixture.h"
#include "game/ports/demo.h"

#include <utility>

// A demo of the running game as it stands, to which a test adds frames and events.
class DemoMaker {
public:
    static constexpr int FRAME_TIME = 3276;

    explicit DemoMaker(std::endian order = std::endian::little) : out(order)
    {
        write_demo_header(out);
        event(ND_EVENT_NEW_LEVEL, {Current_level_num, Current_level_num});
    }

    DemoMaker& event(nd_event code, std::initializer_list<int> values = {})
    {
        write_event(code, values, out);
        return *this;
    }

    DemoMaker& show(const object& obj, nd_event code = ND_EVENT_RENDER_OBJECT)
    {
        nd_write_object(obj, event(code).out);
        return *this;
    }

    DemoMaker& frame(const object& viewer = *ConsoleObject)
    {
        return event(ND_EVENT_START_FRAME, {end_frame(), frames_++, FRAME_TIME}).show(viewer, ND_EVENT_VIEWER_OBJECT);
    }

    Bytes finish()
    {
        write_demo_trailer(end_frame(), out);
        return out.to_bytes();
    }

    ByteWriter out;

private:
    int end_frame() { return static_cast<int>(out.size() - std::exchange(frame_start_, out.size())); }

    std::size_t frame_start_ = 0;
    int frames_ = 0;
};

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
