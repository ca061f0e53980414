// The commands that can be typed in place of a chat line: /Handicap, /move, /kick and /killreactor.
#pragma once

#include "game/state/player_config.h"

#include <optional>

// Carries out the command, if the line is one that applies to this game. Returns what is to be sent: the line as it was
// typed, a report in its place, or nothing.
std::optional<ChatText> run_chat_command(const ChatText& line);
