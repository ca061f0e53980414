// Records the fight that ./bench plays back: record FILE
#include "benchmarks/support/fight.h"
#include "game/demo/demo_files.h"
#include "game/ports/demo.h"
#include "game/state/demo_state.h"
#include "game/world/objects/object.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

int count_of(int type)
{
    return static_cast<int>(std::ranges::count(object_slots(), type, &object::type));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    WholeGame game;
    Fight fight(game);
    game.input.press(KEY_F5);
    if (!game.run_until([&] {
            fight.prepare_frame();
            return Newdemo_state == ND_STATE_RECORDING;
        }))
        return 1;

    constexpr int REPORT_EVERY = 250;
    for (int frame = 0; frame < Fight::FRAMES; ++frame) {
        fight.prepare_frame();
        game.run_frames(1);
        if (frame % REPORT_EVERY == 0)
            std::printf("%4d: %2d robots about the ship, %3d in all, %2d shots, %2d explosions, %d debris\n", frame,
                        robots_about_ship(), count_of(OBJ_ROBOT), count_of(OBJ_WEAPON), count_of(OBJ_FIREBALL),
                        count_of(OBJ_DEBRIS));
    }
    game.input.type("fight").press(KEY_ENTER);
    newdemo_stop_recording();

    const Bytes demo = game.files.read(demo_path("fight.dem"));
    std::ofstream(argv[1], std::ios::binary).write(reinterpret_cast<const char*>(demo.data()), std::ssize(demo));
    return demo.empty() ? 1 : 0;
}
