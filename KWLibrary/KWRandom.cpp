/*
 * Advances a 48-bit state by one multiplication and addition per step and builds each kind of
 * number from the state's high bits. The draws all go through next, so the same seed and the same
 * order of calls repeat the same numbers. Without a given seed, the counter and the clock supply
 * one.
 */
#include "KWLibrary/KWRandom.h"

#include "Platform/Foundation/CFAbsoluteTime.h"
#include "Platform/Foundation/NSAssertionHandler.h"

namespace {

constexpr std::uint64_t multiplier = 0x5DEECE66DULL;
constexpr std::uint64_t addend = 0xBULL;
constexpr std::uint64_t mask = (1ULL << 48) - 1;
constexpr double doubleUnit = 1.0 / (1ULL << 53);

std::int64_t instanceCounter = 0;

std::int64_t seedFromCounterAndClock()
{
    ++instanceCounter;
    // The clock counts in milliseconds here; the counter gives two generators made within the same
    // one different seeds.
    double x = static_cast<double>(instanceCounter) + CFAbsoluteTimeGetCurrent() * 1000.0;
    return static_cast<std::int64_t>(x);
}

}

KWRandom::KWRandom()
    : KWRandom(seedFromCounterAndClock())
{
}

KWRandom::KWRandom(std::int64_t seed)
{
    setSeed(seed);
}

void KWRandom::setSeed(std::int64_t seed)
{
    m_seed = static_cast<std::int64_t>((static_cast<std::uint64_t>(seed) ^ multiplier) & mask);
}

std::int32_t KWRandom::next(int bits)
{
    if (bits < 1 || bits > 32)
        NSAssertionFailureInMethod("next:", this, "bit count %i is outside 1 to 32", bits);
    // The product may wrap at 64 bits, which leaves the low 48 bits kept by the mask unchanged.
    std::uint64_t state = (static_cast<std::uint64_t>(m_seed) * multiplier + addend) & mask;
    m_seed = static_cast<std::int64_t>(state);
    // With 32 bits the top one becomes the sign; with fewer the result is never negative.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(state >> (48 - bits)));
}

std::int32_t KWRandom::nextInt(std::int32_t bound)
{
    // Worked in 64 bits so that a bound of -2^31 gives 2^31 instead of overflowing.
    std::int64_t n = bound < 0 ? -static_cast<std::int64_t>(bound) : bound;
    // True for 0 and for powers of two, where scaling keeps the high bits: for 8, the top 3 of the
    // 31 drawn.
    if ((n & -n) == n)
        return static_cast<std::int32_t>((n * next(31)) >> 31);
    for (;;) {
        std::int32_t bits = next(31);
        auto value = static_cast<std::int32_t>(bits % n);
        // Draws from the incomplete last block are rejected, as they would favour small values.
        // For a bound of 10, a draw of 2147483640 gives value 0, and adding 9 passes 2^31 - 1, so
        // t is negative and the loop draws again.
        auto t = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) - static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(n - 1));
        if (t >= 0)
            return value;
    }
}

std::int64_t KWRandom::nextLong()
{
    auto high = static_cast<std::uint64_t>(static_cast<std::int64_t>(next(32))) << 32;
    // The low half keeps its sign, so a negative one takes 1 from the high half.
    auto low = static_cast<std::uint64_t>(static_cast<std::int64_t>(next(32)));
    return static_cast<std::int64_t>(high + low);
}

double KWRandom::nextDouble()
{
    std::int64_t a = next(26);
    std::int64_t b = next(27);
    // 26 and 27 bits make a whole number of at most 2^53 - 1, so the result stays below 1.
    return static_cast<double>((a << 27) + b) * doubleUnit;
}
