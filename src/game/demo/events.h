// The events of a demo. One table gives the numbers that follow each code, to the recorder and the reader alike.
#pragma once

#include "game/demo/stream.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

// The comments name each event's values, in order.
enum nd_event : std::uint8_t {
    ND_EVENT_EOF = 0,                          // the trailer follows
    ND_EVENT_START_DEMO = 1,                   // the first byte of the header
    ND_EVENT_START_FRAME = 2,                  // length of the frame before, number, time
    ND_EVENT_VIEWER_OBJECT = 3,                // an object
    ND_EVENT_RENDER_OBJECT = 4,                // an object
    ND_EVENT_SOUND = 5,                        // sound
    ND_EVENT_SOUND_3D = 7,                     // sound, pan, volume; never written
    ND_EVENT_WALL_HIT_PROCESS = 8,             // segment, side, damage, player
    ND_EVENT_TRIGGER = 9,                      // segment, side, object; never written
    ND_EVENT_HOSTAGE_RESCUED = 10,             // hostage; never written
    ND_EVENT_SOUND_3D_ONCE = 11,               // sound, pan, volume
    ND_EVENT_MORPH_FRAME = 12,                 // an object
    ND_EVENT_WALL_TOGGLE = 13,                 // segment, side
    ND_EVENT_HUD_MESSAGE = 14,                 // a text
    ND_EVENT_CONTROL_CENTER_DESTROYED = 15,    // seconds left
    ND_EVENT_PALETTE_EFFECT = 16,              // red, green, blue
    ND_EVENT_PLAYER_ENERGY = 17,               // old, new
    ND_EVENT_PLAYER_SHIELDS = 18,              // old, new
    ND_EVENT_PLAYER_FLAGS = 19,                // old << 16 | new
    ND_EVENT_PLAYER_WEAPON = 20,               // 1 for a secondary one, new, old
    ND_EVENT_EFFECT_BLOWUP = 21,               // segment, side, x, y, z
    ND_EVENT_HOMING_DISTANCE = 22,             // whole units
    ND_EVENT_LETTERBOX = 23,                   // the ship dies
    ND_EVENT_RESTORE_COCKPIT = 24,             // and is back
    ND_EVENT_REARVIEW = 25,                    // on
    ND_EVENT_WALL_SET_TMAP_NUM1 = 26,          // segment, side, facing segment, facing side, texture
    ND_EVENT_WALL_SET_TMAP_NUM2 = 27,          // the same for the overlay
    ND_EVENT_NEW_LEVEL = 28,                   // new, old
    ND_EVENT_MULTI_CLOAK = 29,                 // player
    ND_EVENT_MULTI_DECLOAK = 30,               // player
    ND_EVENT_RESTORE_REARVIEW = 31,            // off
    ND_EVENT_MULTI_DEATH = 32,                 // player
    ND_EVENT_MULTI_KILL = 33,                  // player, change
    ND_EVENT_MULTI_CONNECT = 34,               // player, is new; if not: old callsign, deaths, kills; a text
    ND_EVENT_MULTI_RECONNECT = 35,             // player
    ND_EVENT_MULTI_DISCONNECT = 36,            // player
    ND_EVENT_MULTI_SCORE = 37,                 // player, change
    ND_EVENT_PLAYER_SCORE = 38,                // change
    ND_EVENT_PRIMARY_AMMO = 39,                // old, new
    ND_EVENT_SECONDARY_AMMO = 40,              // old, new
    ND_EVENT_DOOR_OPENING = 41,                // segment, side
    ND_EVENT_LASER_LEVEL = 42,                 // old, new
    ND_EVENT_LINK_SOUND_TO_OBJECT = 43,        // sound, signature, volume, distance, loop start, loop end
    ND_EVENT_KILL_SOUND_LINKED_TO_OBJECT = 44, // signature
};

// With its code. The trailer begins in the same shape, so the last frame is found like any other.
constexpr std::size_t FRAME_START_SIZE = 11;
constexpr std::size_t MAX_EVENT_VALUES = 6;

// Nothing but the object has been checked. An event of version 5 has its new value for an old one too.
struct DemoEvent {
    nd_event code = ND_EVENT_EOF;
    std::array<int, MAX_EVENT_VALUES> values{};
    std::string_view text;
    std::string_view old_callsign;
    std::optional<object> obj;

    // For naming them: const auto [segnum, side] = event.first<2>();
    template <std::size_t Count>
    std::array<int, Count> first() const
    {
        std::array<int, Count> result{};
        std::copy_n(values.begin(), Count, result.begin());
        return result;
    }
};

// An unknown code is an event without values. The result counts only if the input is ok afterwards.
DemoEvent read_event(DemoInput& in);

// The code and its numbers. An object or a text is for the caller to add.
void write_event(nd_event code, std::initializer_list<int> values, ByteWriter& out);
