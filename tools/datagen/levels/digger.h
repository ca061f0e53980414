// Adds rooms and passages to a mine wherever the rock has space for them. Each function tries a number of random
// places, and leaves the mine as it was when none will do.
#pragma once

#include "datagen/levels/mine.h"
#include "datagen/levels/rooms.h"
#include "datagen/levels/tunnels.h"

namespace datagen {

class Digger {
public:
    Digger(Mine& mine, Random& random) : mine_(mine), random_(random) {}

    void dig_first_room(const RoomDesign& design, Look look);

    // A tunnel from the room to a new one, which is then the mine's last.
    bool dig_room(int from, const RoomDesign& design, Look look, PassageKind kind);

    // A tunnel between two rooms that exist.
    bool dig_link(int from, int to, PassageKind kind);

    // A level dead end of this many cells.
    bool dig_alcove(int from, PassageKind kind, int cells, const Profile& profile = {});

    // A long, gently bent tunnel to the outside.
    bool dig_exit(int from);

private:
    Ring mouth(Face face) const;
    std::vector<Face> shuffled_faces(int room, bool walls_only);
    bool fits(const Tunnel& tunnel, int from, int to) const;
    Ring place_room(std::vector<RoomCell>& cells, const Ring& start, bool through_wall);
    int add_room(const std::vector<RoomCell>& cells, Room room);
    void add_passage(const Tunnel& tunnel, Passage passage);

    Mine& mine_;
    Random& random_;
};

} // namespace datagen
