// The pilot's two lists of weapons, best first, by which weapons are cycled and chosen automatically.
#pragma once

// The position of a weapon index, ORDER_QUAD_LASERS or ORDER_SEPARATOR. A damaged list is reset first.
int POrderList(int entry);
int SOrderList(int entry);

// Resets both lists unless each holds every one of its entries once.
void repair_weapon_ordering();

// The menus in which the pilot sorts them.
void ReorderPrimary();
void ReorderSecondary();
