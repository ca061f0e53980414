// How the rows of a binding table lie to each other on their screen, and a listing of that for developers.
#pragma once

#include "game/controls/bindings.h"

enum class Arrow { up, down, left, right };

// The row that an arrow key leads to. Up and down go through the boxes column by column, left and right line by line,
// and both wrap round.
int kc_neighbour(std::span<const kc_item> rows, int row, Arrow arrow);

// Writes the pilot's bindings and all four tables to "kconfig.cod".
void kc_dump_tables();
