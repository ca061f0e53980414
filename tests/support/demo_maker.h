// Demos put together by hand, in either byte order, from the game's own writers.
#pragma once

#include "game/demo/events.h"
#include "game/demo/header.h"
#include "game/demo/object_record.h"
#include "game/state/game_mode.h"
#include "game/world/objects/object.h"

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
