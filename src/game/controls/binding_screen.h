// The screens on which the player binds keys, buttons and axes.
#pragma once

#include "game/controls/bindings.h"

#include <string_view>

// Does not block. PlayerCfg gets the bindings when the screen closes; saving them is the caller's business.
void kconfig(binding_table table, std::string_view title);
