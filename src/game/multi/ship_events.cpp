// The messages about what a ship does: it moves, appears, fires, cloaks, makes a noise, burns and escapes.
#include "engine/util/bounds.h"
#include "game/assets/text.h"
#include "game/multi/outgoing.h"
#include "game/multi/players.h"
#include "game/multi/receivers.h"
#include "game/multi/robot_control.h"
#include "game/multi/ships.h"
#include "game/ports/demo.h"
#include "game/ports/flow.h"
#include "game/ports/multi.h"
#include "game/state/game_clock.h"
#include "game/world/objects/explosion.h"
#include "game/world/objects/packed_position.h"
#include "game/world/objects/physics.h"
#include "game/world/objects/sound_objects.h"
#include "game/world/robots/ai_senses.h"
#include "game/world/weapons/firing.h"

namespace {

// Volume travels in one byte without its low 12 bits. A volume of 50000 is sent as 12 and comes
// back as 49152.
constexpr int VOLUME_SHIFT = 12;

// These values travel in the message, so every machine must number them alike.
enum ExitKind { EXIT_NORMAL, EXIT_SECRET };

// The fields stand in the order in which multi_send_fire writes them, because multi_do_fire fills
// them straight from the message.
struct Shot {
    int weapon = 0;
    int level = 0;
    std::uint8_t flags = 0;
    int count = 0;
    int tracked_object = -1;
    vms_vector direction;
};

// Rejects a shot whose numbers would lead outside the weapon or object tables. Primary weapons
// count from 0 and secondary ones from NET_WEAPON_FIRST_SECONDARY; the level matters only below
// that. A tracked object of -1 means no target.
bool is_possible(const Shot& shot)
{
    const bool weapon_exists = in_range(shot.weapon, MAX_PRIMARY_WEAPONS) || shot.weapon == NET_WEAPON_FLARE ||
                               in_range(shot.weapon - NET_WEAPON_FIRST_SECONDARY, MAX_SECONDARY_WEAPONS);
    return weapon_exists && (shot.weapon >= NET_WEAPON_FIRST_SECONDARY || shot.level <= MAX_LASER_LEVEL) &&
           (shot.tracked_object == -1 || is_valid_objnum(shot.tracked_object));
}

void fire_primary(player& shooter, const Shot& shot)
{
    // The shot itself tells whether the shooter has quad lasers, so the flag is set afresh from
    // each laser shot.
    if (shot.weapon == LASER_INDEX) {
        shooter.flags &= ~PLAYER_FLAGS_QUAD_LASERS;
        if (shot.flags & LASER_QUAD)
            shooter.flags |= PLAYER_FLAGS_QUAD_LASERS;
    }

    // The charge is the local player's, and is only borrowed for this shot.
    const fix own_charge = Fusion_charge;
    // For the fusion cannon the flags byte carries the charge, scaled down by FUSION_CHARGE_SHIFT.
    if (shot.weapon == FUSION_INDEX)
        Fusion_charge = shot.flags << FUSION_CHARGE_SHIFT;
    // The flags travelled as an unsigned byte, and the cast gives back a negative value: 255
    // becomes -1.
    do_laser_firing(shooter.objnum, shot.weapon, shot.level, static_cast<std::int8_t>(shot.flags), shot.count,
                    shot.direction);
    Fusion_charge = own_charge;
}

// In a peer-to-peer game the message goes out twice, at once and then reliably, so the receiving
// handlers must be able to run twice for one change.
void send_cloak_change(multi_message_type type)
{
    const OutgoingMessage message(type);
    if (multi_is_peer_to_peer())
        multi_send_data(message, SendPriority::at_once);
    multi_send_data(message, SendPriority::reliable);
}

} // namespace

void multi_send_position(const object& ship)
{
    OutgoingMessage message(MULTI_POSITION);
    write_shortpos(create_shortpos(ship), message);
    if (!multi_is_peer_to_peer())
        multi_send_data(message, SendPriority::reliable);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_position(int sender, ByteReader in)
{
    object* ship = find_ship(sender);
    // The order matters: the position is unpacked into the ship only if there is one, and thrust
    // is set only after that succeeds. A ghost does not move by physics, so it gets no thrust.
    if (ship != nullptr && extract_shortpos(*ship, read_shortpos(in)) && ship->movement_type == MT_PHYSICS)
        set_thrust_from_velocity(*ship);
}

void multi_send_reappear()
{
    // The position goes first, since the receivers show the appearance effect wherever they have
    // the ship at that moment.
    multi_send_position(Objects[local_player().objnum]);

    OutgoingMessage message(MULTI_REAPPEAR);
    message.i16(local_player().objnum);
    multi_send_data(message, SendPriority::reliable);
    PKilledFlags[Player_num] = false;
}

// The number in the message has to match the ship known here for that sender; otherwise the
// message is ignored. The ghost becomes a ship again before the effect is made on it.
void multi_do_reappear(int sender, ByteReader in)
{
    const object* ship = find_ship(sender);
    if (ship == nullptr || in.i16() != object_number(*ship))
        return;
    multi_make_ghost_player(sender);
    create_player_appearance_effect(*ship);
    PKilledFlags[sender] = false;
}

// The message holds only the direction, not the place, so receivers fire from where they have the
// ship. All numbers but the tracked object have to fit in one byte.
void multi_send_fire(int weapon, int level, int flags, int shots, int tracked_object)
{
    multi_do_protocol_frame(true, false); // the shot must start from where the ship is now

    OutgoingMessage message(MULTI_FIRE);
    message.u8(weapon);
    message.u8(level);
    message.u8(flags);
    message.u8(shots);
    message.i16(tracked_object);
    message.vector(Objects[local_player().objnum].orient.fvec);
    multi_send_data(message, SendPriority::at_once);
}

void multi_do_fire(int sender, ByteReader in)
{
    const Shot shot{in.u8(), in.u8(), in.u8(), in.u8(), in.i16(), in.vector()};
    const object* ship = find_ship(sender);
    if (ship == nullptr || !is_possible(shot))
        return;

    // Neither of the firing calls below takes the target as an argument, so it has to be set
    // before them.
    Network_laser_track = shot.tracked_object;
    // A shot shows that the sender is alive, even if its message about reappearing has not arrived
    // yet.
    if (ship->type == OBJ_GHOST)
        multi_make_ghost_player(sender);
    if (shot.weapon >= NET_WEAPON_FIRST_SECONDARY)
        net_missile_firing(sender, shot.weapon, shot.flags, shot.direction);
    else
        fire_primary(Players[sender], shot);
}

void multi_send_play_sound(int sound, fix volume)
{
    OutgoingMessage message(MULTI_PLAY_SOUND);
    message.u8(sound);
    message.u8(volume >> VOLUME_SHIFT);
    multi_send_data(message, SendPriority::buffered);
}

void multi_do_play_sound(int sender, ByteReader in)
{
    const int sound = in.u8();
    const fix volume = in.u8() << VOLUME_SHIFT;
    // The sound follows the sender's ship, so without a ship or a connection there is nothing to
    // attach it to.
    if (const object* ship = find_ship(sender); ship != nullptr && is_connected(sender))
        digi_link_sound_to_object(sound, object_number(*ship), false, volume);
}

void multi_send_cloak()
{
    send_cloak_change(MULTI_CLOAK);
    // A cloaked player gives up the robots it controls. The receivers do the same in
    // multi_do_cloak, so that all agree on who controls what.
    multi_strip_robots(Player_num);
}

void multi_do_cloak(int sender, ByteReader)
{
    Players[sender].flags |= PLAYER_FLAGS_CLOAKED;
    // The cloak is timed from its arrival here by the local clock, as the message carries no time.
    Players[sender].cloak_time = GameTime64;
    ai_do_cloak_stuff();
    multi_strip_robots(sender);
    newdemo_record_multi_cloak(sender);
}

void multi_send_decloak()
{
    send_cloak_change(MULTI_DECLOAK);
}

// Every machine ends the cloak by its own clock; only a demo needs to be told.
void multi_do_decloak(int sender, ByteReader)
{
    newdemo_record_multi_decloak(sender);
}

void multi_send_create_explosion()
{
    multi_send_data(OutgoingMessage(MULTI_CREATE_EXPLOSION), SendPriority::buffered);
}

void multi_do_create_explosion(int sender, ByteReader)
{
    if (object* ship = find_ship(sender))
        create_small_fireball_on_object(*ship, FIX_ONE, true);
}

void multi_send_endlevel_start(bool secret_exit)
{
    OutgoingMessage message(MULTI_ENDLEVEL_START);
    message.u8(secret_exit ? EXIT_SECRET : EXIT_NORMAL);
    multi_send_data(message, SendPriority::reliable);

    if (multi_is_on_network()) {
        local_player().connected = CONNECT_ESCAPE_TUNNEL;
        net_udp_send_endlevel_packet();
    }
}

void multi_do_escape(int sender, ByteReader in)
{
    const int kind = in.u8();
    const object* ship = find_ship(sender);
    if (ship == nullptr)
        return;

    // An unknown kind is not announced and leaves the connection state alone, but the ship still
    // vanishes below.
    if (kind == EXIT_NORMAL || kind == EXIT_SECRET) {
        announce_player(sender, game_text(kind == EXIT_SECRET ? TXT_PLAYER_FOUND_SECRET_EXIT : TXT_PLAYER_ESCAPED));
        if (game_mode_has(GM_NETWORK))
            Players[sender].connected = kind == EXIT_SECRET ? CONNECT_FOUND_SECRET : CONNECT_ESCAPE_TUNNEL;
    }
    // The effect is made while the ship is still visible, before it turns into a ghost.
    create_player_appearance_effect(*ship);
    multi_make_player_ghost(sender);
}
