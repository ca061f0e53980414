// The kinds of powerup that a host can rule out. Entry n is bit n of Netgame.AllowedItems.
#pragma once

#include "game/assets/powerup_ids.h"

#include <array>

struct AllowableItem {
    powerup_id powerup;
    const char* menu_text;
};

inline constexpr std::array<AllowableItem, 13> ALLOWABLE_ITEMS{{
    {POW_LASER, "Laser upgrade"},
    {POW_QUAD_LASER, "Quad lasers"},
    {POW_VULCAN, "Vulcan cannon"},
    {POW_VULCAN_AMMO, "Vulcan ammo"},
    {POW_SPREADFIRE, "Spreadfire cannon"},
    {POW_PLASMA, "Plasma cannon"},
    {POW_FUSION, "Fusion cannon"},
    {POW_HOMING_1, "Homing missiles"}, // and their packs
    {POW_PROXIMITY, "Proximity bombs"},
    {POW_SMART, "Smart missiles"},
    {POW_MEGA, "Mega missiles"},
    {POW_CLOAK, "Cloaking"},
    {POW_INVULNERABILITY, "Invulnerability"},
}};
