/*
 * Turns the bytes of a demo into DemoEvent records and back, one event at a time. Reader and
 * writer both take the widths of an event's numbers from layout_of, so a change there changes both
 * directions at once. read_event takes the code, then the numbers, then whatever object or text
 * the code calls for. For version 5 read_values departs from the table, so in.shareware has to be
 * set before the first event is read.
 */
#include "game/demo/events.h"

#include "game/demo/object_record.h"

namespace {

enum Field : std::uint8_t { NO_FIELD, U8, I8, U16, I16, I32 };
using Layout = std::array<Field, MAX_EVENT_VALUES>;

// Entries left out of a list are zero, which is NO_FIELD, so a short list ends itself and an
// unknown code has no numbers at all.
constexpr Layout layout_of(nd_event code)
{
    switch (code) {
    case ND_EVENT_START_FRAME:
        // With the code this makes 1 + 2 + 4 + 4 = 11 bytes, which FRAME_START_SIZE has to match.
        return {U16, I32, I32};
    case ND_EVENT_SOUND:
    case ND_EVENT_HOSTAGE_RESCUED:
    case ND_EVENT_CONTROL_CENTER_DESTROYED:
    case ND_EVENT_PLAYER_FLAGS:
    case ND_EVENT_PLAYER_SCORE:
    case ND_EVENT_KILL_SOUND_LINKED_TO_OBJECT:
        return {I32};
    case ND_EVENT_WALL_TOGGLE:
        return {I32, I32};
    case ND_EVENT_SOUND_3D:
    case ND_EVENT_SOUND_3D_ONCE:
    case ND_EVENT_TRIGGER:
        return {I32, I32, I32};
    case ND_EVENT_WALL_HIT_PROCESS:
        return {I32, I32, I32, I32};
    case ND_EVENT_LINK_SOUND_TO_OBJECT:
        return {I32, I32, I32, I32, I32, I32};
    case ND_EVENT_HOMING_DISTANCE:
        return {I16};
    case ND_EVENT_PRIMARY_AMMO:
    case ND_EVENT_SECONDARY_AMMO:
        return {I16, I16};
    case ND_EVENT_PALETTE_EFFECT:
        return {I16, I16, I16};
    case ND_EVENT_DOOR_OPENING:
        return {I16, U8};
    case ND_EVENT_EFFECT_BLOWUP:
        return {I16, U8, I32, I32, I32};
    case ND_EVENT_WALL_SET_TMAP_NUM1:
    case ND_EVENT_WALL_SET_TMAP_NUM2:
        return {I16, U8, I16, U8, I16};
    case ND_EVENT_MULTI_CLOAK:
    case ND_EVENT_MULTI_DECLOAK:
    case ND_EVENT_MULTI_DEATH:
    case ND_EVENT_MULTI_RECONNECT:
    case ND_EVENT_MULTI_DISCONNECT:
        return {U8};
    case ND_EVENT_PLAYER_ENERGY:
    case ND_EVENT_PLAYER_SHIELDS:
    case ND_EVENT_LASER_LEVEL:
    case ND_EVENT_MULTI_CONNECT:
        return {U8, U8};
    case ND_EVENT_PLAYER_WEAPON:
        return {U8, U8, U8};
    case ND_EVENT_NEW_LEVEL:
        return {I8, I8};
    case ND_EVENT_MULTI_KILL:
        return {U8, I8};
    case ND_EVENT_MULTI_SCORE:
        return {U8, I32};
    default:
        return {};
    }
}

int read_field(Field field, DemoInput& in)
{
    switch (field) {
    case U8:
        return in.u8();
    case I8:
        return in.i8();
    case U16:
        return in.u16();
    case I16:
        return in.i16();
    case I32:
        return in.i32();
    default:
        return 0;
    }
}

// Signed and unsigned fields of one width are written alike; the difference counts only on
// reading.
void write_field(Field field, int value, ByteWriter& out)
{
    if (field == I32)
        out.i32(value);
    else if (field == U16 || field == I16)
        out.i16(value);
    else
        out.i8(value);
}

void read_values(DemoEvent& event, DemoInput& in)
{
    auto& values = event.values;
    if (in.shareware && (event.code == ND_EVENT_PLAYER_ENERGY || event.code == ND_EVENT_PLAYER_SHIELDS)) {
        // There is just one byte for the two values, so a byte of 80 gives 80 for both old and
        // new.
        values[0] = values[1] = in.u8();
    } else if (in.shareware && event.code == ND_EVENT_PLAYER_WEAPON) {
        values[0] = in.u8();
        values[1] = values[2] = in.u8();
    } else {
        const Layout layout = layout_of(event.code);
        for (std::size_t i = 0; i < layout.size(); ++i)
            values[i] = read_field(layout[i], in);
    }
}

void read_connection(DemoEvent& event, DemoInput& in)
{
    if (const bool is_new_player = event.values[1] != 0; !is_new_player) {
        event.old_callsign = in.string();
        // The layout gives this event only two numbers, so deaths and kills go into the places
        // after them.
        event.values[2] = in.i32();
        event.values[3] = in.i32();
    }
    event.text = in.string();
}

} // namespace

DemoEvent read_event(DemoInput& in)
{
    DemoEvent event;
    // An unknown code takes up this one byte, and the next read starts right behind it.
    event.code = nd_event{in.u8()};
    read_values(event, in);
    switch (event.code) {
    case ND_EVENT_VIEWER_OBJECT:
    case ND_EVENT_RENDER_OBJECT:
    case ND_EVENT_MORPH_FRAME:
        event.obj = nd_read_object(in);
        break;
    case ND_EVENT_HUD_MESSAGE:
        event.text = in.string();
        break;
    case ND_EVENT_MULTI_CONNECT:
        read_connection(event, in);
        break;
    default:
        break;
    }
    return event;
}

void write_event(nd_event code, std::initializer_list<int> values, ByteWriter& out)
{
    out.u8(code);
    const Layout layout = layout_of(code);
    auto field = layout.begin();
    // The values must be as many as the layout has fields: one too few or too many puts the reader
    // out of step.
    for (const int value : values)
        write_field(*field++, value, out);
}
