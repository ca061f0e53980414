// Two copies of the real program, each on its own machine and display, worked with real keys.
#include "game/world/objects/death.h"
#include "play/multiplayer/views.h"
#include "support/running_game.h"

namespace {

// Drives two running programs through the menus into one match by key presses, and judges the
// outcome by their logs and screens. The steps build on each other: the match must have begun
// before chat, and the fight brings a third, simulated peer into the same game.
class TwoWindows : public testing::Test {
protected:
    void open_multiplayer_menu(RunningGame& game, const std::string& pilot)
    {
        // The program is started inside the callback so that it runs on the machine just added.
        party.network.on(party.network.add_machine(), [&] {
            game.start(
                {"-notitles", "-nosound", "-nomusic", "-maxfps", "30", "-udp_hostaddr", PrivateNetwork::address(0)});
        });
        game.wait_for_log("Running game");
        game.wait_for_frames(2);
        // Written before the callsign is entered, so that the file is in place when the pilot is
        // chosen.
        game.folder.write(pilot + ".ngp", "Tracker=1\n");
        game.type(pilot);
        game.press_for_new_screen("Return");
        game.press("Down", 2);
        game.press_for_new_screen("Return");
    }

    void start_match()
    {
        open_multiplayer_menu(host, "ace");
        open_multiplayer_menu(guest, "bee");
        host.press_for_new_screen("Return"); // the setup
        host.press_for_new_screen("Return"); // the selection of players

        guest.press("End");
        guest.press_for_new_screen("Return"); // the address
        guest.press_for_new_screen("Return"); // the welcome
        // Taken before the guest's last key: a later picture might already show the name, and the
        // wait for a change would then never end.
        const ScreenImage alone = host.screenshot();
        guest.press("Return");
        host.wait_for("the guest's name", [&] { return host.screenshot() != alone; });

        host.press("Return");
        for (RunningGame* game : {&host, &guest}) {
            game->wait_for_log("Level 1 begins");
            game->wait_for_frames(3);
        }
    }

    static void say(RunningGame& game, const std::string& text)
    {
        game.press("F8");
        game.type(text);
        game.press("Return");
    }

    // Keys that are pressed blind cannot aim, so a third player joins and gets in the way.
    void shoot_a_volunteer()
    {
        party.in_real_time = true;
        Peer& volunteer = party.add_peer();
        party.call_host(volunteer);
        party.accept_welcome(volunteer);
        party.run_until("the volunteer's ship", [&] { return volunteer.is_playing(); });

        guest.hold("Control_L");
        // Each poll sets the shields back to 1 and confronts player 1, the guest, again, so one
        // hit is enough however many shots miss.
        party.run_until("a hit", [&] {
            return volunteer.ask([] {
                local_player().shields = 1_fix;
                confront(Players[1].objnum);
                return Player_is_dead;
            });
        });
        guest.release("Control_L");
        // Killer 1 is the guest and victim 2 the volunteer, so expected[1][2] is 1 and all else 0.
        expect_kills(party, {{1, 2}});
    }

    RunningGame host;
    RunningGame guest;
    LanParty party;
};

TEST_F(TwoWindows, TwoPilotsMeetTalkFightAndPart)
{
    start_match();
    say(guest, "hello there");
    host.wait_for_log("hello there");
    say(host, "good luck");
    guest.wait_for_log("good luck");

    shoot_a_volunteer();
    // The same kill reads differently in each log: the host sees both names, the shooter sees YOU.
    host.wait_for_log("bee shot down cleo");
    guest.wait_for_log("YOU shot down cleo");

    guest.press_for_new_screen("Escape");
    guest.press("Return");
    host.wait_for_log("bee has left the game");
}

} // namespace
