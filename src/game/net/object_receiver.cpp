/*
 * Rebuilds the host's objects in the joiner's own table. A start marker empties the table and sets
 * Network_rejoined, the entries after it are checked and stored one at a time, and an end marker
 * compares the host's count with the number received before the players' ships are looked for.
 * Objects with fixed numbers are written past the allocator, so a flag remembers that the free
 * list must be rebuilt before it is next used.
 */
#include "game/net/object_transfer.h"

#include "engine/platform/timer.h"
#include "engine/util/bounds.h"
#include "game/assets/text.h"
#include "game/multi/object_numbers.h"
#include "game/multi/players.h"
#include "game/persist/save_records.h"
#include "game/ports/multi.h"
#include "game/ui/newmenu.h"
#include "game/world/mine/segment.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int MAX_OBJECTS_LOST = 10;
// The host sends fifty packets a second, and repeats the sync every second for a few seconds.
constexpr fix LONGEST_SILENCE = 10_fix;

int objects_received = 0;
fix64 last_object_time = 0;
// Objects have been written straight into their slots.
bool free_list_is_stale = false;

void refresh_free_list()
{
    // The flag is cleared as it is tested, so a run of entries that need new slots pays for one
    // rebuild, at the first of them.
    if (std::exchange(free_list_is_stale, false))
        special_reset_objects();
}

void give_up()
{
    Network_status = NETSTAT_MENU;
    nm_messagebox(NO_TITLE, {game_text(TXT_OK)}, game_text(TXT_OBJECTS_INCOMPLETE));
}

bool has_ship(const player& record)
{
    const object_type type = Objects[record.objnum].type;
    return type == OBJ_PLAYER || type == OBJ_GHOST;
}

void start_receiving(int own_number)
{
    // The marker's owner field carries the joiner's number. With master 0 and four positions, 1 to
    // 3 are accepted; a refused marker changes nothing.
    if (own_number <= multi_who_is_master() || own_number >= NumNetPlayerPositions)
        return;
    init_objects();
    reset_network_objects();
    Network_rejoined = true;
    change_playernum_to(own_number);
    free_list_is_stale = true;
    objects_received = 0;
}

void end_receiving(int objects_sent)
{
    // With 100 objects sent, 90 received are enough and 89 are not. An end marker with no start
    // marker before it also gives up.
    if (!Network_rejoined || objects_sent > objects_received + MAX_OBJECTS_LOST)
        give_up();
    else
        net_udp_finish_received_objects();
}

// -1 when the table is full.
int slot_for(const ObjectEntry& entry)
{
    if (entry.owner == SHARED_OBJECT || entry.owner == Player_num) {
        free_list_is_stale = true;
        return entry.owner_objnum;
    }
    refresh_free_list();
    return obj_allocate();
}

void store_object(int objnum, const object& received)
{
    object& obj = Objects[objnum];
    // A slot in use must leave its segment's list before it is overwritten, or that list would run
    // through the new object's links.
    if (obj.segnum != -1)
        obj_unlink(objnum);
    obj = received;
    // The links that came with the object belong to the sender's lists. They are cleared here, and
    // obj_link takes the segment from the untouched copy.
    obj.segnum = obj.next = obj.prev = obj.attached_obj = -1;
    obj_link(objnum, received.segnum);
}

void receive_object(ObjectEntry entry)
{
    const bool known_owner = entry.owner == SHARED_OBJECT || in_range(entry.owner, MAX_PLAYERS);
    if (!known_owner || !is_valid_objnum(entry.owner_objnum) || !is_transferred(entry.obj.type) ||
        !is_valid_segment(entry.obj.segnum) || !validate_object_rw(entry.obj, Num_segments))
        return;
    // Counted before a slot is sought: an object that finds the table full was still received,
    // while one refused by the checks above counts as lost.
    ++objects_received;
    const int objnum = slot_for(entry);
    if (objnum == -1)
        return;

    store_object(objnum, entry.obj);
    if (entry.owner == SHARED_OBJECT)
        object_owner[objnum] = SHARED_OBJECT;
    else
        map_objnum_local_to_remote(objnum, entry.owner_objnum, entry.owner);
}

} // namespace

void net_udp_reset_received_objects()
{
    Network_rejoined = false;
    multi_received_objects = false;
    objects_received = 0;
    free_list_is_stale = false;
}

void net_udp_read_object_packet(const Packet& packet)
{
    const std::optional<ObjectPacket> objects = read_object_packet(packet.data);
    if (!objects)
        return;
    multi_received_objects = true;
    last_object_time = timer_query();
    for (const ObjectEntry& entry : objects->entries) {
        // Tested again for each entry, since a marker earlier in the same packet may have ended
        // the wait.
        if (Network_status != NETSTAT_WAITING)
            return;
        if (entry.host_objnum == TRANSFER_START)
            start_receiving(entry.owner);
        else if (entry.host_objnum == TRANSFER_END)
            end_receiving(entry.owner_objnum);
        else if (Network_rejoined) // without the start marker they would land among the level's own objects
            receive_object(entry);
    }
}

bool net_udp_give_up_stalled_objects(fix64 now)
{
    if (!Network_rejoined || now - last_object_time <= LONGEST_SILENCE)
        return false;
    give_up();
    return true;
}

// A few lost objects can be borne, but not a lost ship: its slot would be given to something else.
bool net_udp_finish_received_objects()
{
    refresh_free_list();
    const bool complete = std::ranges::all_of(std::span(Players).first(NumNetPlayerPositions), has_ship);
    if (!complete)
        give_up();
    return complete;
}
