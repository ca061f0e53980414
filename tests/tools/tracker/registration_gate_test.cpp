#include "tracker/registration_gate.h"

#include "support/fake_random.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

using tracker::RegistrationGate;

constexpr std::uint32_t HOST = 0x0A000001;
constexpr std::uint32_t FORGED = 0x0C000000;

class Gate : public testing::Test {
protected:
    // Of so many registrations from the host.
    int allowed(std::uint32_t host, int count)
    {
        int asked = 0;
        for (int i = 0; i < count; ++i)
            asked += gate.allows(host, now) ? 1 : 0;
        return asked;
    }

    FakeRandom random;
    RegistrationGate gate;
    tracker::Time now = 1h;
};

// Forged from the host's own network at the start of each second, more than its share: each of them, and the host's
// own that comes last, is asked by the same chance.
TEST_F(Gate, AFloodFromTheHostsOwnNetworkLeavesTheHostsRegistrationItsChance)
{
    int host_asked = 0;
    for (int second = 0; second < 20; ++second, now += 1s) {
        allowed(HOST + 1, 1700);
        host_asked += allowed(HOST, 1);
    }
    EXPECT_GE(host_asked, 3) << "some one second in four";
}

TEST_F(Gate, ANetworkIsAskedNoMoreThanItsShareAndOnesWithProofHaveAHalfOfTheirOwn)
{
    EXPECT_EQ(allowed(HOST, 2000), 896) << "seven eighths of the strangers' half";
    gate.note_proof(HOST, now);
    now += 1s;
    for (std::uint32_t network = 0; network < 3000; ++network)
        allowed(FORGED + network * 256, 1);
    EXPECT_EQ(allowed(HOST, 10), 10) << "the strangers' half is spent";
    now += RegistrationGate::PROOF_TIME + 2s;
    gate.forget_old_proofs(now);
    for (std::uint32_t network = 0; network < 3000; ++network)
        allowed(FORGED + network * 256, 1);
    EXPECT_EQ(allowed(HOST, 10), 0) << "a stranger again";
}

} // namespace
