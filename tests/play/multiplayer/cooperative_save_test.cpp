// Saving and restoring a cooperative game, which every machine does for itself at the host's word.
#include "engine/platform/key_codes.h"
#include "play/multiplayer/views.h"

namespace {

TEST(CooperativeSave, BringsBackEachPlayersStateAndTheGameGoesOn)
{
    LanParty party;
    party.start_match(3, {.mode = NETGAME_COOPERATIVE});
    Peer& host = party[0];
    Peer& guest = party[2];

    // Set on a guest, so that the test covers what a machine other than the host saves and
    // restores.
    guest.ask([] { local_player().energy = 77_fix; });
    host.press(KEY_F2 | KEY_MOD_ALT);
    host.press(KEY_ENTER);
    host.type("trio");
    host.press(KEY_ENTER);
    // The guest must have saved before its energy changes below, or its save could hold 11.
    party.run_until("the save", [&] { return guest.log().find("trio") != std::string::npos; });

    // Differs from the saved 77, so reading 77 again can only mean that the restore has happened.
    guest.ask([] { local_player().energy = 11_fix; });
    host.press(KEY_F3 | KEY_MOD_ALT);
    host.press(KEY_ENTER, 2);
    party.run_until("the restore", [&] { return guest.ask([] { return local_player().energy; }) == 77_fix; });
    party.run_until_all_fly();

    party.shoot_down({{1, 2}});
    expect_kills(party, {{1, 2}});
}

} // namespace
