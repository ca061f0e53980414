#include "support/fresh_options.h"

#include "engine/util/args.h"
#include "engine/util/game_config.h"
#include "game/state/player_config.h"

#include <gtest/gtest.h>

namespace {

class ResetOptions : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo& /*test*/) override
    {
        GameArg = {};
        GameCfg = {};
        PlayerCfg = {};
    }
};

} // namespace

void reset_options_after_each_test()
{
    testing::UnitTest::GetInstance()->listeners().Append(new ResetOptions); // which gtest owns from now on
}
