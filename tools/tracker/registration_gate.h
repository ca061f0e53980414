// Which registrations draw a question. Each draws one at most, 13 bytes for its 15, and is forgotten unless that is
// answered in time; the host sends it again until it is confirmed. These questions have an allowance of their own,
// counted in questions, so that they take nothing from browsers and browsers take nothing from them. Questions to
// listed games, on their turn or drawn by a withdrawal, and the one-byte confirmations that follow each answer, are
// bounded by the list of games instead: at most one question awaits each game.
#pragma once

#include "tracker/span_count.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tracker {

class RegistrationGate {
public:
    static constexpr std::size_t QUESTIONS_IN_ALL = 2048; // in a second
    // Networks where a game answered a question within this span have half of the allowance, and all others the other
    // half, so that registrations from networks that nobody can answer for take nothing from them. Each half is shared
    // evenly among its networks that registered in this second or the last, and no network is asked more than its
    // share, so that a few networks cannot spend a half; where a network sent more registrations than its share in the
    // last second, each of them is asked by the same chance, drawn from the system's unguessable random numbers, so
    // that a burst at the start of a second wins nothing, and a flood from the host's own network leaves the host's
    // registrations as good a chance as any of them.
    static constexpr Time PROOF_TIME = std::chrono::minutes(2);
    // Registrations are counted by network, since a forger may take any address of one: a /24.
    static constexpr std::uint32_t NETWORK_MASK = 0xFFFFFF00;

    // Draws the secret of the strangers' buckets.
    RegistrationGate();

    // Whether a registration from the host is asked about; each call counts one.
    bool allows(std::uint32_t host, Time now);
    // Nobody who does not see the tracker's traffic can answer on a question's port, so the network's registrations
    // are then a real host's, or forged in its name.
    void note_proof(std::uint32_t host, Time now);
    void forget_old_proofs(Time now);

private:
    enum Kind : std::size_t { stranger, proven };

    // Registrations from one network, or from the strangers' networks of one bucket.
    struct Registrations {
        SpanCount arrived;
        std::uint32_t allowance = 0; // questions in this span, its share drawn at its first registration
        std::uint32_t asked = 0;
    };

    // A network where a game answered a question on its own question port.
    struct Proof {
        Time answered = {};
        Registrations registrations = {};
    };

    Time span(Time now);
    Registrations& registrations_of(std::uint32_t network, Kind kind, Time span_began);
    std::size_t bucket_of(std::uint32_t network) const;

    // Spans begin with the first registration after the last one ran out.
    Time span_began_ = {};
    std::array<SpanCount, 2> registering_ = {}; // networks, or strangers' buckets, that registered; by kind
    std::array<SpanCount, 2> questions_ = {};
    // Strangers' registrations are counted in buckets by a secret hash of their network, since there is no bound to
    // their networks; two networks in one bucket share one share.
    std::vector<Registrations> stranger_registrations_;
    std::uint64_t bucket_key_ = 1;
    std::unordered_map<std::uint32_t, Proof> proofs_; // by network; a game's answer makes each
    Time last_cleaning_ = {};
};

} // namespace tracker
