// The texts about weapons that the instrument panel and the full-screen HUD share: the lists of all five primary or
// secondary weapons, and the count of proximity bombs. They are drawn on the current canvas.
#pragma once

#include "game/world/weapons/weapon.h"

// A column ends four lines below y, and a row at its right edge.
void show_weapon_column(WeaponKind kind, int x, int y);
void show_weapon_row(WeaponKind kind, int right, int y);

enum class BombCountStyle {
    panel,       // from x on
    full_screen, // up to x
};

// Shows nothing without bombs, or when the pilot has switched the count off.
void show_bomb_count(int x, int y, BombCountStyle style);
