/*
 * Remembers which of the recent numbered packets arrived, and from that tells late packets and the
 * loss in percent. Numbers wrap around.
 */
#include "game/net/arrival_record.h"

#include <algorithm>

namespace {

constexpr int WINDOW = 100;
constexpr int FURTHEST_AHEAD = 118;
constexpr int FEWEST_TO_JUDGE = 10;
constexpr int JITTER = 2;     // so many may be overdue without counting as lost
constexpr int LOOK_AHEAD = 5; // so many beyond those that are due are made ready

// A negative number wraps correctly only if POSITION_NUMBERS is a power of two.
constexpr std::size_t wrapped(std::int64_t number)
{
    return static_cast<std::size_t>(number) % POSITION_NUMBERS;
}

} // namespace

bool ArrivalRecord::is_late(int number) const
{
    return last_number_ != 0 && wrapped(number - last_number_) > FURTHEST_AHEAD;
}

void ArrivalRecord::note(int number, fix64 now)
{
    count_ = std::min(count_ + 1, WINDOW);
    arrived_[number] = true;
    last_number_ = number;
    last_time_ = now;
}

int ArrivalRecord::measure_loss(fix64 now, int packets_per_second)
{
    const std::int64_t due = (now - last_time_) * packets_per_second / 1_fix;
    // Old marks are cleared ahead of use, or an arrival from the previous round would count again.
    const std::int64_t to_forget = std::min<std::int64_t>(due + LOOK_AHEAD, POSITION_NUMBERS);
    for (int ahead = 1; ahead <= to_forget; ++ahead)
        arrived_[wrapped(last_number_ + ahead)] = false;

    // Suppose 5 packets are overdue and the 100 before them arrived: the window holds 95 arrivals,
    // a loss of 5 percent.
    const std::int64_t newest = last_number_ + (due > JITTER ? due : 0);
    int arrived = 0;
    for (int age = 0; age < WINDOW; ++age)
        arrived += arrived_[wrapped(newest - age)];
    return count_ < FEWEST_TO_JUDGE ? 0 : (count_ - arrived) * 100 / count_;
}
