#pragma once

#include "Platform/Foundation/NSObject.h"

#include <cstdint>

// A 48-bit linear congruential generator (multiplier 0x5DEECE66D, addend 0xB) with the draws
// built on it. Not synchronised: one thread at a time.
class KWRandom : public NSObject {
public:
    // Seeded from a process-wide instance counter and the absolute-time clock.
    KWRandom();
    explicit KWRandom(std::int64_t seed);

    // Restarts the sequence: the state becomes (seed XOR multiplier) AND (2^48 - 1).
    void setSeed(std::int64_t seed);

    // Advances one step and returns the top `bits` (1 to 32) of the state.
    std::int32_t next(int bits);
    std::int32_t nextInt() { return next(32); }
    // A value from 0 to |bound| - 1; 0 (after one step) for a bound of 0.
    std::int32_t nextInt(std::int32_t bound);
    std::int64_t nextLong();
    bool nextBoolean() { return next(1) != 0; }
    // A multiple of 2^-53 in [0, 1).
    double nextDouble();

private:
    std::int64_t m_seed { 0 };
};
