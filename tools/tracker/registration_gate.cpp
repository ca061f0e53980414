#include "tracker/registration_gate.h"

#include "engine/os/secure_random.h"
#include "engine/util/flood_share.h"

#include <algorithm>
#include <cmath>

namespace tracker {

namespace {

constexpr Time SECOND = std::chrono::seconds(1);
constexpr Time CLEANING_INTERVAL = std::chrono::seconds(1);

// Each half of the questions, for networks with proof and for the others. Shares are reckoned from seven eighths of a
// half, so that chance seldom meets its bound and leaves the last registrations of a second out.
constexpr std::size_t QUESTIONS_IN_HALF = RegistrationGate::QUESTIONS_IN_ALL / 2;
constexpr double QUESTIONS_SHARED = QUESTIONS_IN_HALF * 7.0 / 8.0;

constexpr int BUCKET_BITS = 16;
// The hash takes the number of the /24, without the host's own byte.
constexpr int HOST_BITS = 8;
constexpr int PRODUCT_BITS = 64;

// The whole part of a share, and one more by the chance of its fraction, so that many small shares add up to their sum.
std::uint32_t whole_by_chance(double share)
{
    const double whole = std::floor(share);
    return static_cast<std::uint32_t>(whole) + (os::secure_chance(share - whole) ? 1U : 0U);
}

std::uint64_t secret_odd_number()
{
    constexpr int DRAW_BITS = 32;
    const std::uint64_t high = os::secure_random().value_or(1);
    return (high << DRAW_BITS | os::secure_random().value_or(1)) | 1;
}

} // namespace

RegistrationGate::RegistrationGate()
    : stranger_registrations_(std::size_t{1} << BUCKET_BITS), bucket_key_(secret_odd_number())
{
}

// A network's share of its half is the half shared among the networks of its kind that registered in this span or the
// last, and it is asked no more than that; where it sent more in the last span, each of its registrations has the
// chance of the share among as many.
bool RegistrationGate::allows(std::uint32_t host, Time now)
{
    const Time span_began = span(now);
    const std::uint32_t network = host & NETWORK_MASK;
    const auto proof = proofs_.find(network);
    const Kind kind = proof != proofs_.end() && now - proof->second.answered <= PROOF_TIME ? proven : stranger;
    Registrations& registrations = registrations_of(network, kind, span_began);
    if (registrations.arrived.in_span++ == 0) {
        ++registering_[kind].in_span;
        const std::size_t sharing = std::max({registering_[kind].in_span, registering_[kind].before, std::size_t{1}});
        registrations.allowance = whole_by_chance(QUESTIONS_SHARED / static_cast<double>(sharing));
    }
    if (questions_[kind].in_span >= QUESTIONS_IN_HALF ||
        !takes_its_share(registrations.asked, registrations.allowance, registrations.allowance,
                         registrations.arrived.before, os::secure_chance))
        return false;
    ++registrations.asked;
    ++questions_[kind].in_span;
    return true;
}

Time RegistrationGate::span(Time now)
{
    if (now - span_began_ >= SECOND) {
        span_began_ = now;
        for (SpanCount& count : registering_)
            count.move_to(now, SECOND);
        for (SpanCount& count : questions_)
            count.move_to(now, SECOND);
    }
    return span_began_;
}

RegistrationGate::Registrations& RegistrationGate::registrations_of(std::uint32_t network, Kind kind, Time span_began)
{
    Registrations& registrations =
        kind == proven ? proofs_[network].registrations : stranger_registrations_[bucket_of(network)];
    if (registrations.arrived.began != span_began) {
        registrations.arrived.move_to(span_began, SECOND);
        registrations.allowance = 0;
        registrations.asked = 0;
    }
    return registrations;
}

// Multiplied by a secret odd number, the high bits of the product are a hash that a sender cannot aim at.
std::size_t RegistrationGate::bucket_of(std::uint32_t network) const
{
    return static_cast<std::size_t>((std::uint64_t{network >> HOST_BITS} * bucket_key_) >>
                                    (PRODUCT_BITS - BUCKET_BITS));
}

void RegistrationGate::note_proof(std::uint32_t host, Time now)
{
    proofs_[host & NETWORK_MASK].answered = now;
}

void RegistrationGate::forget_old_proofs(Time now)
{
    if (now - last_cleaning_ < CLEANING_INTERVAL)
        return;
    last_cleaning_ = now;
    std::erase_if(proofs_, [now](const auto& entry) { return now - entry.second.answered > PROOF_TIME; });
}

} // namespace tracker
