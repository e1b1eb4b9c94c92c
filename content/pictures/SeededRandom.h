#pragma once

#include <cstdint>

namespace content {

// A small fixed-seed generator, so that scattered shapes land in the same places on every build.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed)
        : m_state(seed)
    {
    }

    // A number in [0, 1).
    double next()
    {
        // Numerical Recipes' 32-bit linear congruential step; the top 24 bits make the fraction.
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / 16777216.0;
    }

    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t m_state;
};

}
