// The robot types (indices of Robot_info) that the program treats specially, shared with the data generator.
#pragma once

enum robot_id : int {
    ROBOT_DOOR_OPENER = 7,     // opens plain doors, backs away and never fires
    ROBOT_BOMB_LAYER = 10,     // flees and drops proximity bombs
    ROBOT_PHYSICS_TURNER = 14, // turns by rotational velocity instead of directly
};

// A level places only the types below this; higher ids wrap.
constexpr int PLACEABLE_ROBOT_TYPES = 24;
