#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <utility>

namespace content {

// The generator's seeded numbers. A picture must come out the same on every build and with every
// standard library, so each engine below is fully specified and the numbers are mapped to ranges
// here rather than by the library's distributions.
//
// A picture's engine is part of the picture: the pictograms, the illusions and the plates were
// each first drawn with their own engine, and keep it so that the bundle's bytes stay as they
// were. New drawing takes `SeededRandom<MersenneTwister64>`.
template<typename Engine>
class SeededRandom {
public:
    explicit SeededRandom(typename Engine::Seed seed)
        : m_engine(seed)
    {
    }

    // A number in [0, 1) with the engine's fraction bits: the top bits of its output.
    double fraction()
    {
        constexpr int dropped = Engine::outputBits - Engine::fractionBits;
        return static_cast<double>(m_engine.next() >> dropped) / static_cast<double>(std::uint64_t { 1 } << Engine::fractionBits);
    }
    double between(double low, double high) { return low + (high - low) * fraction(); }
    // An index in [0, count).
    std::size_t index(std::size_t count) { return static_cast<std::size_t>(fraction() * static_cast<double>(count)); }
    // An integer in [low, high].
    int integer(int low, int high) { return low + static_cast<int>(index(static_cast<std::size_t>(high - low + 1))); }

    template<typename Items>
    void shuffle(Items& items)
    {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = index(i);
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    Engine m_engine;
};

// Numerical Recipes' 32-bit linear congruential step; its low bits are poor, so only the top 24
// make the fraction.
class LinearCongruential32 {
public:
    using Seed = std::uint32_t;
    static constexpr int outputBits = 32;
    static constexpr int fractionBits = 24;

    explicit LinearCongruential32(Seed seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state;
    }

private:
    std::uint32_t m_state;
};

// xorshift64* with the high half of its product as the output.
class XorShift64Star {
public:
    using Seed = std::uint32_t;
    static constexpr int outputBits = 32;
    static constexpr int fractionBits = 32;

    explicit XorShift64Star(Seed seed)
        : m_state(seed * 0x9E3779B97F4A7C15ull + 1)
    {
    }
    std::uint64_t next()
    {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return (m_state * 0x2545F4914F6CDD1Dull) >> 32;
    }

private:
    std::uint64_t m_state;
};

// The standard library's 64-bit Mersenne Twister, whose output the standard fixes; 53 bits fill
// a double's fraction.
class MersenneTwister64 {
public:
    using Seed = std::uint64_t;
    static constexpr int outputBits = 64;
    static constexpr int fractionBits = 53;

    explicit MersenneTwister64(Seed seed)
        : m_engine(seed)
    {
    }
    std::uint64_t next() { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

}
