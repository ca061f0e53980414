/*
 * Keeps the order lists in PlayerCfg whole, looks up positions in them and lets the pilot sort
 * them. Both the lookups and the menus call repair_weapon_ordering first, so they work on lists
 * that hold the same entries as the defaults.
 */
#include "game/world/weapons/weapon_order.h"

#include "engine/util/error.h"
#include "game/state/player_config.h"
#include "game/ui/newmenu.h"
#include "game/world/weapons/weapon.h"

#include <algorithm>
#include <span>

namespace {

// The span is made before the repair, so the repair must rewrite the list in place. After it, only
// an entry that the default list lacks can reach Error.
int position_in(std::span<const std::uint8_t> order, int entry, const char* kind_name)
{
    repair_weapon_ordering();
    const auto found = std::ranges::find(order, entry);
    if (found == order.end())
        Error("%s Weapon is not in order list!!!", kind_name);
    return static_cast<int>(found - order.begin());
}

const char* entry_name(int entry, WeaponKind kind)
{
    // The two special entries are no weapon indices and must not reach weapon_name, which adds the
    // entry to a text id.
    if (entry == ORDER_SEPARATOR)
        return "--- Never Autoselect below ---";
    return entry == ORDER_QUAD_LASERS ? "Quad Lasers" : weapon_name(entry, kind);
}

void reorder(std::string_view title, std::span<std::uint8_t> order, WeaponKind kind)
{
    repair_weapon_ordering();
    std::vector<newmenu_item> items;
    // Each item carries its entry as its value, so the new order can be read back from the items
    // after the menu has moved them.
    for (const int entry : order)
        items.push_back(nm_item_menu(entry_name(entry, kind), entry));

    newmenu_doreorder(title, "Shift+Up/Down arrow to move item", items);

    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = items[i].value;
}

} // namespace

int POrderList(int entry)
{
    return position_in(PlayerCfg.PrimaryOrder, entry, "Primary");
}

int SOrderList(int entry)
{
    return position_in(PlayerCfg.SecondaryOrder, entry, "Secondary");
}

namespace {

void InitWeaponOrdering()
{
    PlayerCfg.PrimaryOrder = DefaultPrimaryOrder;
    PlayerCfg.SecondaryOrder = DefaultSecondaryOrder;
}

} // namespace

void repair_weapon_ordering()
{
    // Compares contents and not order, so the pilot's own sorting survives. A doubled or missing
    // entry in one list resets the other as well.
    if (!std::ranges::is_permutation(PlayerCfg.PrimaryOrder, DefaultPrimaryOrder) ||
        !std::ranges::is_permutation(PlayerCfg.SecondaryOrder, DefaultSecondaryOrder))
        InitWeaponOrdering();
}

void ReorderPrimary()
{
    reorder("Reorder Primary", PlayerCfg.PrimaryOrder, WeaponKind::primary);
}

void ReorderSecondary()
{
    reorder("Reorder Secondary", PlayerCfg.SecondaryOrder, WeaponKind::secondary);
}
