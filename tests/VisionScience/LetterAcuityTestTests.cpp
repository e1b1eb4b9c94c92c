// The letter acuity test's rules with scripted readers, then its agreement with simulated people
// whose acuity is known.
#include "SimulatedLetterReader.h"
#include "VisionScience/acuity/LetterAcuityTest.h"
#include "VisionScience/acuity/SnellenEquivalent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <set>
#include <vector>

namespace acuity {
namespace {

LetterAcuityTest seededTest(double smallestLogMAR, unsigned seed)
{
    auto generator = std::make_shared<std::mt19937>(seed);
    return LetterAcuityTest(smallestLogMAR, [generator](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*generator); });
}

// Reads `right[i]` letters of line i right (the first ones) and the rest not at all.
double scoreOf(const std::vector<int>& right, double smallestLogMAR = -0.3)
{
    LetterAcuityTest test = seededTest(smallestLogMAR, 7);
    while (!test.isFinished()) {
        size_t line = static_cast<size_t>(test.lineNumber() - 1);
        int count = line < right.size() ? right[line] : 0;
        char answer = test.letterIndex() < count ? test.line()[static_cast<size_t>(test.letterIndex())] : unreadLetter;
        test.answer(answer);
    }
    return test.logMAR();
}

TEST(LetterAcuityTest, ScoresLetterByLetterAndStopsAtALineWithThreeWrong)
{
    struct Case {
        std::vector<int> right;
        double smallest;
        double logMAR;
    };
    const Case cases[] = {
        // Five whole lines and nothing of the sixth.
        { { 5, 5, 5, 5, 5, 0 }, -0.3, 0.6 },
        { { 0 }, -0.3, 1.1 },
        { { 2 }, -0.3, 1.06 },
        // Three right passes a line; the next line with two right ends the test, its two still count.
        { { 5, 3, 2, 5 }, -0.3, 1.1 - 0.02 * 10 },
        // Letters right in lines after the ending line cannot count: the test is over.
        { { 5, 5, 1, 5, 5 }, -0.3, 1.1 - 0.02 * 11 },
        // Every line read: the smallest line the display draws is the limit.
        { std::vector<int>(14, 5), -0.3, -0.3 },
        { std::vector<int>(14, 5), 0.0, 0.0 },
        // A smallest size between lines rounds up to the line the display can draw.
        { std::vector<int>(14, 5), 0.05, 0.1 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(scoreOf(c.right, c.smallest), c.logMAR, 1e-9) << "smallest " << c.smallest << ", first line " << c.right[0];
}

TEST(LetterAcuityTest, LinesAreFiveDifferentSloanLettersAndAnswersAreTranscribed)
{
    LetterAcuityTest test = seededTest(-0.3, 11);
    std::set<std::string> lines;
    while (!test.isFinished()) {
        if (test.letterIndex() == 0) {
            EXPECT_EQ(test.line().size(), 5u);
            EXPECT_EQ(std::set<char>(test.line().begin(), test.line().end()).size(), 5u) << test.line();
            for (char letter : test.line())
                EXPECT_NE(sloanLetterSet.find(letter), std::string_view::npos);
            lines.insert(test.line());
        }
        test.answer(test.line()[static_cast<size_t>(test.letterIndex())]);
    }
    EXPECT_EQ(test.lineCount(), 14);
    EXPECT_GT(lines.size(), 10u) << "lines should be drawn afresh";

    LetterAcuityTest scripted = seededTest(-0.3, 3);
    std::string first = scripted.line();
    scripted.answer(first[0]);
    for (int i = 0; i < 4; ++i)
        scripted.answer(unreadLetter);
    EXPECT_EQ(scripted.transcript(), first + ":" + first[0] + "----");
    EXPECT_TRUE(scripted.isFinished());
}

TEST(SnellenEquivalent, GivesTheNearestLineAndTwoDecimals)
{
    struct Case {
        double logMAR;
        const char* fraction;
        const char* text;
    };
    const Case cases[] = {
        { 1.0, "20/200", "1.00" }, { 0.6, "20/80", "0.60" }, { 0.3, "20/40", "0.30" }, { 0.34, "20/40", "0.34" },
        { 0.36, "20/50", "0.36" }, { 0.0, "20/20", "0.00" }, { -0.001, "20/20", "0.00" }, { -0.2, "20/12.5", "-0.20" },
        { -0.5, "20/10", "-0.50" }, { 1.1, "20/250", "1.10" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nearestSnellenFraction(c.logMAR), c.fraction) << c.logMAR;
        EXPECT_EQ(formattedLogMAR(c.logMAR), c.text) << c.logMAR;
    }
}

// The smallest line a phone at its usual distance draws; below the best true acuity simulated.
constexpr double smallestLine = -0.3;
// The share within 0.1 of the truth is near 90 % at the best acuities; 200 runs estimate it
// within about 2 %, too loosely to tell the two apart, so every acuity has ten times as many.
constexpr int runsPerAcuity = 2000;

struct Agreement {
    double truth;
    double bias;
    int within;
    double retestBias;
    double retestLimit;
};

Agreement agreementAt(double truth, unsigned firstSeed)
{
    std::vector<double> first;
    std::vector<double> second;
    for (int run = 0; run < runsPerAcuity; ++run) {
        unsigned seed = firstSeed + static_cast<unsigned>(run);
        first.push_back(SimulatedLetterReader(truth, seed).take(smallestLine));
        second.push_back(SimulatedLetterReader(truth, seed + 10000019u).take(smallestLine));
    }
    Agreement agreement { truth, 0, 0, 0, 0 };
    double sumDifference = 0;
    double sumSquaredDifference = 0;
    for (int run = 0; run < runsPerAcuity; ++run) {
        agreement.bias += first[run] - truth;
        agreement.within += std::fabs(first[run] - truth) <= 0.1 + 1e-9 ? 1 : 0;
        double difference = second[run] - first[run];
        sumDifference += difference;
        sumSquaredDifference += difference * difference;
    }
    agreement.bias /= runsPerAcuity;
    agreement.retestBias = sumDifference / runsPerAcuity;
    double variance = (sumSquaredDifference - runsPerAcuity * agreement.retestBias * agreement.retestBias) / (runsPerAcuity - 1);
    // The larger of the two 95 % limits of agreement, from their mean.
    agreement.retestLimit = std::fabs(agreement.retestBias) + 1.96 * std::sqrt(variance);
    return agreement;
}

TEST(LetterAcuityObservers, ResultsAgreeWithTheTruthAndWithARetest)
{
    std::printf("%d seeded runs per acuity, each retaken with another seed\n", runsPerAcuity);
    std::printf("true logMAR | mean bias | within +-0.1 | retest bias | retest 95%% limit\n");
    for (int step = 0; step <= 11; ++step) {
        double truth = -0.1 + 0.1 * step;
        Agreement agreement = agreementAt(truth, 5000u + 10000u * static_cast<unsigned>(step));
        double share = 100.0 * agreement.within / runsPerAcuity;
        std::printf("%11.1f | %+9.3f | %11.1f%% | %+11.3f | %17.3f\n", truth, agreement.bias, share, agreement.retestBias,
            agreement.retestLimit);
        EXPECT_GE(share, 90.0) << "true acuity " << truth;
        EXPECT_LE(agreement.retestLimit, 0.15) << "true acuity " << truth;
    }
}

TEST(LetterAcuityObservers, TheReadersFunctionHasTheLiteraturesShape)
{
    SimulatedLetterReader reader(0.3, 1);
    EXPECT_NEAR(reader.probabilityRight(-1.0), SimulatedLetterReader::guessRate, 1e-6);
    EXPECT_NEAR(reader.probabilityRight(2.0), 1 - SimulatedLetterReader::lapseRate, 1e-6);
    // From about a quarter to about nine in ten over roughly 0.15 logMAR.
    EXPECT_NEAR(reader.probabilityRight(0.3 + 0.09) - reader.probabilityRight(0.3 - 0.06), 0.6, 0.1);
}

}
}
