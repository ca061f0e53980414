// A level in the making: its cells, and the rooms and passages that they belong to.
// The layout fills it, and the later steps (mechanisms, decoration, light, population) read it and add to the level.
#pragma once

#include "datagen/catalogue/textures.h"
#include "datagen/formats/level_writer.h"
#include "datagen/levels/geometry.h"
#include "game/assets/powerup_ids.h"

#include <map>
#include <vector>

namespace datagen {

struct Face {
    int cell = -1;
    int side = 0;
};

struct Look {
    Theme theme = Theme::BASALT;
    bool raw_rock = false; // or else panelled
};

// A zone is what can be reached with the same keys: zone 0 with none, and each further one with one more.
struct Room {
    Look look;
    int zone = 0;
    int depth = 0;     // in rooms from the start
    int entrance = -1; // the passage by which a player first comes in
    std::vector<int> cells{};
    std::vector<Face> free_faces{}; // where a passage may still begin
};

enum class PassageKind {
    tunnel,
    locked, // into the next zone
    loop,
    window, // between two zones, and barred
    exit,
    secret_exit,
    fuel_centre,
    robot_maker,
    prison,
    hideout,
};

// Its cells follow one another through SIDE_AHEAD, beginning at the room that it leaves.
struct Passage {
    PassageKind kind = PassageKind::tunnel;
    Look look;
    int from = -1;
    int to = -1; // -1 for a dead end
    std::vector<int> cells{};
};

struct Cell {
    CellShape shape;
    vms_vector centre;
    fix radius = 0;
    int room = -1; // -1 in a passage
    int storey = 0;
    bool lava = false;
    bool lamp_spot = false;
};

class Mine {
public:
    // Joins the cell to every one with which it shares four corners, and returns its number.
    int add_cell(const CellShape& shape);

    // Whether the shape keeps clear of all cells but those of the two rooms.
    bool has_space_for(const CellShape& shape, int except_room = -1, int except_other_room = -1) const;

    Ring ring(Face face) const { return side_ring(cells[face.cell].shape, face.side); }
    side& side_at(Face face) { return level.segments[face.cell].sides[face.side]; }
    int neighbour(Face face) const { return level.segments[face.cell].children[face.side]; }
    Face other_side(Face face) const;

    // The steps from the cell to each of the others, as long as no grate is in the way.
    std::vector<int> steps_from(int cell) const;

    Level level;
    std::vector<Cell> cells; // parallel to level.segments
    std::vector<Room> rooms; // a player starts in the first
    std::vector<Passage> passages;
    std::vector<powerup_id> keys; // the one in each zone, which opens the way to the next
    int reactor_room = -1;
    int reactor_cell = -1;

private:
    int vertex_number(const vms_vector& point);

    std::map<std::array<fix, 3>, int> vertex_numbers_;
    std::map<std::array<int, VERTICES_PER_SIDE>, Face> faces_; // by their sorted vertex numbers
};

} // namespace datagen
