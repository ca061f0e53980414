// What a demo does to the players' records: gauges, weapons, cloaks, scores and who is in the game.
#pragma once

#include "game/demo/events.h"
#include "game/demo/header.h"

// The first also makes the recording player the local one.
void set_players_from_header(const DemoHeader& header, bool shareware);
void set_players_from_trailer(const DemoTrailer& trailer);

// Does or undoes an event that concerns a player, and ignores any other.
void replay_player_event(const DemoEvent& event);

// Keeps cloaks and invulnerability from running out by the clock: the demo says when they end.
void prolong_player_effects();
