// Lets random keys and clicks loose on the real program, in a private folder and network, and starts it again whenever
// it has quit in good order. A crash or a hang ends the run with the program's log.
//
//     random_keys SECONDS [SEED]
#include "support/running_game.h"

#include <iostream>
#include <iterator>
#include <random>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
using Words = std::vector<std::string>;

constexpr int STROKES_PER_BURST = 12;
constexpr std::size_t LOG_TAIL = 6000; // characters

// A stroke comes from any of these with the same chance. Return has two, so that menus lead into the game.
constexpr const char* KEY_GROUPS[] = {
    "Return",
    "Return Return space Escape",
    "Up Down Down Left Right Prior Next Home End",
    "a b c d e f g h i j k l m n o p q r s t u v w x y z minus equal comma period slash",
    "1 2 3 4 5 6 7 8 9 0 Tab BackSpace Delete Insert KP_Add KP_Subtract KP_Enter",
    "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Pause Print alt+F1 alt+F2 alt+F3 alt+F9 alt+F10 alt+Return",
    "shift+Escape ctrl+d ctrl+r ctrl+c ctrl+Left ctrl+Right shift+Left shift+Right shift+Up shift+Down",
};
constexpr const char* FLYING_KEYS = "a a a z q e Left Right Up Down Control_L space r";

class Monkey {
public:
    explicit Monkey(unsigned seed) : random_(seed) {}

    // Arguments for xdotool: a key held for a moment, then strokes and a click.
    Words next_burst()
    {
        const std::string held = any_word(FLYING_KEYS);
        Words words = {"keydown", held, "sleep", "0.2", "keyup", held, "key", "--delay", "60"};
        for (int i = 0; i < STROKES_PER_BURST; ++i)
            words.push_back(any_word(KEY_GROUPS[below(std::size(KEY_GROUPS))]));
        words.insert(words.end(), {"mousemove", std::to_string(below(640)), std::to_string(below(480)), "click",
                                   std::to_string(1 + below(5))});
        return words;
    }

private:
    std::size_t below(std::size_t limit) { return random_() % limit; }

    std::string any_word(const char* list)
    {
        std::istringstream in(list);
        const Words words(std::istream_iterator<std::string>(in), {});
        return words[below(words.size())];
    }

    std::mt19937 random_;
};

// Until the program ends or the time is up. False when it has crashed, or has stopped showing any sign of life.
bool torment(RunningGame& game, Monkey& monkey, Clock::time_point deadline)
{
    std::pair<ScreenImage, std::size_t> last_seen;
    Clock::time_point last_change = Clock::now();
    int strokes = 0;
    while (!game.exit_code() && Clock::now() < deadline && Clock::now() < last_change + PATIENCE) {
        game.display.xdotool(monkey.next_burst());
        strokes += STROKES_PER_BURST;
        if (std::pair seen(game.screenshot(), game.log().size()); seen != last_seen) {
            last_seen = std::move(seen);
            last_change = Clock::now();
        }
    }
    std::cout << strokes << " keys, " << game.count_in_log("EVENT_WINDOW_ACTIVATED") << " changes of window, "
              << game.count_in_log(" begins: ") << " levels begun" << std::endl;
    return game.exit_code().value_or(0) == 0 && Clock::now() < last_change + PATIENCE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: random_keys SECONDS [SEED]\n";
        return EXIT_FAILURE;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(std::stoi(argv[1]));
    const unsigned seed = argc > 2 ? std::stoul(argv[2]) : std::random_device()();
    std::cout << "seed " << seed << std::endl;

    Monkey monkey(seed);
    RunningGame game;
    while (Clock::now() < deadline) {
        // The menus can host a game, which broadcasts.
        game.start({"-notitles"}, {"unshare", "-rn"});
        if (!torment(game, monkey, deadline)) {
            const std::string log = game.log();
            std::cout << (game.exit_code() ? "The program failed" : "The program hangs") << ". Its log ends:\n"
                      << log.substr(log.size() - std::min(log.size(), LOG_TAIL));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
