// The fight that the benchmarks watch: the test pilot, armed as on the last levels and hurt by nothing, flies the
// largest level with every robot in it awake. It begins where the ship first has many robots about it, which is at the
// last boss.
#pragma once

#include "support/whole_game.h"

#include <memory>

class TestPilot;

class Fight {
public:
    static constexpr int FRAME_MS = 20;
    static constexpr int FRAMES = 1000;

    // Flies the ship to where the fight begins.
    explicit Fight(WholeGame& game);
    ~Fight();
    Fight(const Fight&) = delete;
    Fight& operator=(const Fight&) = delete;

    // Before each frame: the pilot's hands, and the robots kept awake.
    void prepare_frame();

private:
    std::unique_ptr<TestPilot> pilot_;
};

// Those within shooting range of the ship.
int robots_about_ship();
