/*
 * Translates between the local number of an object and the number it has on the machine of the
 * player who made it. Each entry is kept in both directions, with the owner in object_owner, and
 * map_objnum_local_to_remote writes all three together. An object without an owner is shared and
 * goes by one number everywhere. For drops, the sender lists its new numbers and the receiver
 * pairs them, by position, with the objects it made itself.
 */
#include "game/multi/object_numbers.h"

#include "engine/util/bounds.h"
#include "game/ports/multi.h"
#include "game/state/net_powerups.h"

namespace {

template <typename Number>
constexpr std::array<Number, MAX_OBJECTS> no_numbers()
{
    std::array<Number, MAX_OBJECTS> numbers{};
    numbers.fill(-1);
    return numbers;
}

using ObjectNumbers = std::array<std::int16_t, MAX_OBJECTS>;

ObjectNumbers local_to_remote = no_numbers<std::int16_t>();
PerPlayer<ObjectNumbers> remote_to_local = [] {
    PerPlayer<ObjectNumbers> maps;
    maps.fill(no_numbers<std::int16_t>());
    return maps;
}();

} // namespace

std::array<std::int8_t, MAX_OBJECTS> object_owner = no_numbers<std::int8_t>();

void reset_network_objects()
{
    // Makes every object a shared one again.
    object_owner.fill(-1);
    local_to_remote.fill(-1);
    // Uses local_to_remote as the pattern of -1 for each player, so that has to be filled first.
    remote_to_local.fill(local_to_remote);
}

RemoteObject objnum_local_to_remote(int objnum)
{
    // Gives -1 for both number and owner when the slot is beyond those in use.
    if (!in_range(objnum, Highest_object_index + 1))
        return {};
    const std::int8_t owner = object_owner[objnum];
    return in_range(owner, N_players) ? RemoteObject{local_to_remote[objnum], owner} : RemoteObject{objnum, -1};
}

int objnum_remote_to_local(RemoteObject remote)
{
    // An owner of -1, or one that is no current player, means a shared number: {12, -1} gives 12.
    // With a valid owner, the number is checked before it is used as an index.
    if (!in_range(remote.owner, std::min(N_players, MAX_PLAYERS)))
        return remote.objnum;
    return is_valid_objnum(remote.objnum) ? remote_to_local[remote.owner][remote.objnum] : -1;
}

object* find_remote_object(RemoteObject remote)
{
    return object_or_null(objnum_remote_to_local(remote));
}

void map_objnum_local_to_remote(int local_objnum, int remote_objnum, int owner)
{
    if (!is_valid_objnum(local_objnum) || !is_valid_objnum(remote_objnum) || !in_range(owner, MAX_PLAYERS))
        return;
    object_owner[local_objnum] = static_cast<std::int8_t>(owner);
    local_to_remote[local_objnum] = static_cast<std::int16_t>(remote_objnum);
    remote_to_local[owner][remote_objnum] = static_cast<std::int16_t>(local_objnum);
}

void map_objnum_local_to_local(int objnum)
{
    map_objnum_local_to_remote(objnum, objnum, Player_num);
}

RemoteObject read_remote_object(ByteReader& in)
{
    // Braces evaluate from left to right, so the number is read before the owner, as
    // write_remote_object writes them.
    return {in.i16(), in.i8()};
}

void write_remote_object(RemoteObject remote, ByteWriter& out)
{
    out.i16(remote.objnum);
    out.i8(remote.owner);
}

void write_dropped_objects(int capacity, ByteWriter& out)
{
    // With room for 4 and two objects made, this writes their two numbers and then -1 twice.
    // Objects beyond the capacity are not listed.
    for (int i = 0; i < capacity; ++i)
        out.i16(i < Net_create_loc ? Net_create_objnums[i] : -1);
    for (int i = 0; i < Net_create_loc; ++i)
        map_objnum_local_to_local(Net_create_objnums[i]);
    // Emptied last, since both loops above depend on the count.
    Net_create_loc = 0;
}

void adopt_dropped_objects(std::span<const int> numbers, int sender)
{
    for (int i = 0; i < Net_create_loc; ++i) {
        // If three objects were made here and the sender lists 40 and -1, the first is paired with
        // 40 and the other two are marked for deletion.
        if (is_index_of(i, numbers) && numbers[i] != -1)
            map_objnum_local_to_remote(Net_create_objnums[i], numbers[i], sender);
        else
            Objects[Net_create_objnums[i]].flags |= OF_SHOULD_BE_DEAD;
    }
}
