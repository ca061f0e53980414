// An object made during play has a different number on each machine. Messages name it by the player who made it and
// its number there. map_objnum_local_to_local and reset_network_objects are declared with the port.
#pragma once

#include "engine/util/byte_stream.h"
#include "game/world/objects/object.h"

// The player on whose machine each object was made; -1 for one that has the same number everywhere.
extern std::array<std::int8_t, MAX_OBJECTS> object_owner;

struct RemoteObject {
    int objnum = -1;
    int owner = -1;
};

RemoteObject objnum_local_to_remote(int objnum);
// -1 for an object that is not known here. A shared object's number comes back as it is, unchecked.
int objnum_remote_to_local(RemoteObject remote);
// Null unless the number leads to a slot of the table, which may be a free one.
object* find_remote_object(RemoteObject remote);

// Does nothing when a number is out of range.
void map_objnum_local_to_remote(int local_objnum, int remote_objnum, int owner);

// Three bytes: the number, then the owner.
RemoteObject read_remote_object(ByteReader& in);
void write_remote_object(RemoteObject remote, ByteWriter& out);

// A drop is made on every machine with the same seed, and its message lists the sender's numbers for the new objects.
// This writes `capacity` of them, padded with -1, and makes the objects of Net_create_objnums the local player's.
void write_dropped_objects(int capacity, ByteWriter& out);

// Fails the reader for a number that is neither an object's nor -1.
template <std::size_t Capacity>
std::array<int, Capacity> read_dropped_objects(ByteReader& in)
{
    std::array<int, Capacity> numbers{};
    for (int& number : numbers) {
        number = in.i16();
        if (number != -1 && !is_valid_objnum(number))
            in.fail();
    }
    return numbers;
}

// Pairs the objects of Net_create_objnums with the sender's, and deletes those that the sender does not have.
void adopt_dropped_objects(std::span<const int> numbers, int sender);
