// The program's name and version, as the player sees them.
#pragma once

constexpr const char* VERSION_TEXT = "KRX Zorva 1.0";
