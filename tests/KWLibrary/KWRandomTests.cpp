/*
 * Pins down the random generator's output, since code that stores a seed depends on getting the
 * same numbers again. Fixed values cover each kind of draw, and further tests run two generators
 * from one seed in step, so that a wrong step count or a wrong rejection shows up as a difference.
 * The remaining tests cover seed handling, value ranges, seeding from the clock and the assertion
 * on bit counts. Generators share no sequence state, but those made without a seed share a
 * process-wide counter.
 */
#include "KWLibrary/KWRandom.h"

#include "Platform/Foundation/CFAbsoluteTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Builds a new generator for each call, so an expectation depends only on its seed and not on the
// draws before it. The element type follows the lambda's return type, which lets one helper serve
// integers, doubles and booleans.
template<typename Draw>
auto draws(std::int64_t seed, int count, Draw draw)
{
    Ref<KWRandom> random = makeRef<KWRandom>(seed);
    std::vector<decltype(draw(random.get()))> values;
    for (int index = 0; index < count; ++index)
        values.push_back(draw(random.get()));
    return values;
}

TEST(KWRandomTests, ASeedGivesThePublishedSequenceOfEveryKindOfDraw)
{
    auto nextInt = [](KWRandom& r) { return r.nextInt(); };
    EXPECT_EQ(draws(42, 3, nextInt), (std::vector<std::int32_t> { -1170105035, 234785527, -1360544799 }));
    EXPECT_EQ(draws(0, 1, nextInt), (std::vector<std::int32_t> { -1155484576 }));
    // A bound that is not a power of two takes the remainder of a 31-bit draw: the first 32 bits
    // for seed 42 are 3124862261 unsigned, halved to 1562431130, and the remainder by 10 is 0.
    EXPECT_EQ(draws(42, 5, [](KWRandom& r) { return r.nextInt(10); }), (std::vector<std::int32_t> { 0, 3, 8, 4, 0 }));
    // A power of two takes the highest bits instead of the remainder: 3124862261 divided by 2^28
    // is 11.6, so the first value is 11.
    EXPECT_EQ(draws(42, 3, [](KWRandom& r) { return r.nextInt(16); }), (std::vector<std::int32_t> { 11, 0, 10 }));
    EXPECT_EQ(draws(42, 1, [](KWRandom& r) { return r.nextDouble(); }), (std::vector<double> { 0.7275636800328681 }));
    EXPECT_EQ(draws(0, 1, [](KWRandom& r) { return r.nextDouble(); }), (std::vector<double> { 0.730967787376657 }));
    EXPECT_EQ(draws(0, 1, [](KWRandom& r) { return r.nextLong(); }), (std::vector<std::int64_t> { -4962768465676381896 }));
    // A boolean is the top bit of a step, so it is true exactly where nextInt for the same seed is
    // negative: -1170105035 gives true, 234785527 gives false.
    EXPECT_EQ(draws(42, 5, [](KWRandom& r) { return r.nextBoolean(); }), (std::vector<bool> { true, false, true, false, false }));
}

TEST(KWRandomTests, EachDrawTakesItsNumberOfSteps)
{
    // Compared with a generator that takes single 32-bit steps.
    struct Case {
        const char* draw;
        int steps;
        void (*run)(KWRandom&);
    };
    for (const Case& c : std::initializer_list<Case> {
             { "nextInt", 1, [](KWRandom& r) { r.nextInt(); } },
             { "nextBoolean", 1, [](KWRandom& r) { r.nextBoolean(); } },
             { "nextInt(16)", 1, [](KWRandom& r) { r.nextInt(16); } },
             { "nextInt(0)", 1, [](KWRandom& r) { r.nextInt(0); } },
             { "nextLong", 2, [](KWRandom& r) { r.nextLong(); } },
             { "nextDouble", 2, [](KWRandom& r) { r.nextDouble(); } },
         }) {
        Ref<KWRandom> random = makeRef<KWRandom>(7);
        Ref<KWRandom> reference = makeRef<KWRandom>(7);
        c.run(random.get());
        for (int step = 0; step < c.steps; ++step)
            reference->next(32);
        // Equal states give equal next values, so a draw that took one step too many or too few is
        // noticed here, whatever it returned itself.
        EXPECT_EQ(random->nextInt(), reference->nextInt()) << c.draw;
    }
}

TEST(KWRandomTests, SeedsKeepOnlyTheirLow48Bits)
{
    // Both constants have 0x2A, which is 42, in their low 48 bits and differ only above them; the
    // second is also negative as a signed number.
    Ref<KWRandom> high = makeRef<KWRandom>(static_cast<std::int64_t>(0x7FFF00000000002AULL));
    Ref<KWRandom> negative = makeRef<KWRandom>(static_cast<std::int64_t>(0xFFFF00000000002AULL));
    Ref<KWRandom> low = makeRef<KWRandom>(42);
    for (int index = 0; index < 4; ++index) {
        std::int32_t expected = low->nextInt();
        EXPECT_EQ(high->nextInt(), expected);
        EXPECT_EQ(negative->nextInt(), expected);
    }
}

TEST(KWRandomTests, SetSeedRestartsTheSequence)
{
    Ref<KWRandom> random = makeRef<KWRandom>(42);
    // Moves the state away from the seed first; otherwise a setSeed that did nothing would pass
    // the first check.
    random->nextLong();
    random->setSeed(42);
    EXPECT_EQ(random->nextInt(), -1170105035);
    random->setSeed(0);
    EXPECT_EQ(random->next(32), -1155484576);
}

TEST(KWRandomTests, BoundedDrawEdges)
{
    // A negative bound counts by its size, so -10 and -16 repeat the sequences of 10 and 16.
    EXPECT_EQ(draws(42, 5, [](KWRandom& r) { return r.nextInt(-10); }), (std::vector<std::int32_t> { 0, 3, 8, 4, 0 }));
    EXPECT_EQ(draws(42, 3, [](KWRandom& r) { return r.nextInt(-16); }), (std::vector<std::int32_t> { 11, 0, 10 }));
    EXPECT_EQ(draws(42, 20, [](KWRandom& r) { return r.nextInt(1); }), std::vector<std::int32_t>(20, 0));
    // Zero gives 0 rather than dividing by zero, and still uses up one step, as the step table
    // above requires.
    EXPECT_EQ(draws(42, 20, [](KWRandom& r) { return r.nextInt(0); }), std::vector<std::int32_t>(20, 0));

    // Above 2^30 and not a power of two, about a quarter of the 31-bit draws are rejected.
    constexpr std::int32_t bound = (1 << 30) + (1 << 29);
    Ref<KWRandom> random = makeRef<KWRandom>(42);
    Ref<KWRandom> raw = makeRef<KWRandom>(42);
    int rejected = 0;
    for (int index = 0; index < 2000; ++index) {
        std::int32_t value = random->nextInt(bound);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, bound);
        // Repeats the rejection rule on the raw 31-bit draws. Bits below the bound give a sum of
        // 1610612735, which is under 2^31 and accepted; bits from the bound upwards give
        // 3221225471 and are drawn again. Both generators stay aligned only if nextInt rejects
        // exactly the same draws.
        for (;;) {
            std::int32_t bits = raw->next(31);
            // Without 32-bit wrap-around: the sum would be negative exactly when it reaches 2^31.
            if (std::int64_t(bits) - bits % bound + (bound - 1) < (std::int64_t(1) << 31)) {
                EXPECT_EQ(value, bits % bound);
                break;
            }
            ++rejected;
        }
    }
    // With one draw in four rejected, 2000 accepted values cost about 667 rejections, so the
    // limits are wide on both sides.
    EXPECT_GT(rejected, 300);
    EXPECT_LT(rejected, 1000);

    // Outside the contract, but defined: |-2^31| is taken as 2^31, a power of two.
    Ref<KWRandom> smallest = makeRef<KWRandom>(42);
    Ref<KWRandom> bits31 = makeRef<KWRandom>(42);
    EXPECT_EQ(smallest->nextInt(std::numeric_limits<std::int32_t>::min()), bits31->next(31));
}

TEST(KWRandomTests, DoublesStayBelowOneOnTheTwoToTheMinus53Grid)
{
    Ref<KWRandom> random = makeRef<KWRandom>(42);
    for (int index = 0; index < 1000; ++index) {
        double value = random->nextDouble();
        ASSERT_GE(value, 0.0);
        ASSERT_LT(value, 1.0);
        // The factor is 2^53. Multiplying by a power of two is exact, so a fraction left over
        // would mean the value lies off the grid.
        double scaled = value * 9007199254740992.0;
        ASSERT_EQ(scaled, std::floor(scaled));
    }
}

TEST(KWRandomTests, SmallBitCountsAreNeverNegative)
{
    Ref<KWRandom> random = makeRef<KWRandom>(42);
    for (int bits = 1; bits <= 31; ++bits) {
        for (int index = 0; index < 50; ++index) {
            std::int32_t value = random->next(bits);
            ASSERT_GE(value, 0);
            // The limit is computed in 64 bits because 1 << 31 does not fit a 32-bit int.
            ASSERT_LT(static_cast<std::int64_t>(value), std::int64_t(1) << bits);
        }
    }
}

TEST(KWRandomTests, SeedingWithoutASeedUsesTheCounterAndTheClockInMilliseconds)
{
    double before = CFAbsoluteTimeGetCurrent() * 1000.0;
    Ref<KWRandom> first = makeRef<KWRandom>();
    Ref<KWRandom> second = makeRef<KWRandom>();
    double after = CFAbsoluteTimeGetCurrent() * 1000.0;
    std::int32_t firstDraw = first->nextInt();
    std::int32_t secondDraw = second->nextInt();

    // The counter is process-wide and only ever grows; this process made few generators before.
    auto findSeed = [&](std::int32_t draw) -> std::int64_t {
        // Tries every seed the clock readings allow; the extra 64 leaves room for what the counter
        // adds.
        for (auto seed = static_cast<std::int64_t>(before); seed <= static_cast<std::int64_t>(after) + 64; ++seed) {
            if (makeRef<KWRandom>(seed)->nextInt() == draw)
                return seed;
        }
        return -1;
    };
    std::int64_t firstSeed = findSeed(firstDraw);
    std::int64_t secondSeed = findSeed(secondDraw);
    EXPECT_NE(firstSeed, -1);
    EXPECT_NE(secondSeed, -1);
    // Both generators may be made within one millisecond, and then only the counter keeps their
    // seeds apart.
    EXPECT_NE(firstSeed, secondSeed);
}

using KWRandomDeathTest = ::testing::Test;

TEST(KWRandomDeathTest, ABitCountOutsideOneTo32IsAProgrammingError)
{
    // An exception leaving a noexcept lambda ends the process, so the check holds whether the
    // failed assertion aborts or throws.
    EXPECT_DEATH(([]() noexcept { makeRef<KWRandom>(1)->next(33); }()), "Assertion failure in next:, KWLibrary/KWRandom:.*bit count 33 is outside 1 to 32");
    EXPECT_DEATH(([]() noexcept { makeRef<KWRandom>(1)->next(0); }()), "bit count 0 is outside 1 to 32");
}

}
