// Which of one player's numbered position packets have arrived, and from that how many are being lost.
#pragma once

#include "game/net/play_packets.h"

#include <bitset>

class ArrivalRecord {
public:
    // Whether the number is a little behind the last one.
    bool is_late(int number) const;
    int last_number() const { return last_number_; }

    void note(int number, fix64 now);

    // In percent, over the last hundred that should have come by now. It forgets the round before as it goes.
    int measure_loss(fix64 now, int packets_per_second);

private:
    std::bitset<POSITION_NUMBERS> arrived_;
    int count_ = 0; // stops at a hundred
    int last_number_ = 0;
    fix64 last_time_ = 0;
};
