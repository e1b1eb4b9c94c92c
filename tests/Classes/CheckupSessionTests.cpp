// What the check-up's summary says: the screening rules for referral, and the results it keeps.
#include "Classes/CheckupSession.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckupSession, RefersSightWorseThan2040TwoLinesBetweenTheEyesOrADeficiency)
{
    struct Case {
        std::optional<double> right;
        std::optional<double> left;
        bool deficient;
        bool referred;
    };
    const Case cases[] = {
        { 0.0, 0.0, false, false },
        // 20/40 itself passes; a letter worse does not.
        { 0.30, 0.20, false, false },
        { 0.32, 0.20, false, true },
        { 0.10, 0.32, false, true },
        // Two lines apart, both better than 20/40; a letter under two lines is not.
        { -0.10, 0.10, false, true },
        { -0.08, 0.10, false, false },
        { 0.0, 0.0, true, true },
        // Without a known screen size only the colour part counts.
        { std::nullopt, std::nullopt, false, false },
    };
    for (const Case& c : cases) {
        CheckupSession session;
        if (c.right)
            session.setAcuity(CheckupSession::Eye::Right, { *c.right, 0, "" });
        if (c.left)
            session.setAcuity(CheckupSession::Eye::Left, { *c.left, 0, "" });
        session.setColour({ c.deficient ? "Deutan" : "Normal", c.deficient ? "mild" : "", c.deficient, "" });
        EXPECT_EQ(session.needsReferral(), c.referred) << c.right.value_or(9) << " / " << c.left.value_or(9) << " / " << c.deficient;
        std::vector<std::string> advice = session.advice();
        ASSERT_FALSE(advice.empty());
        EXPECT_EQ(advice.back().find("optometrist or ophthalmologist") != std::string::npos, c.referred) << advice.back();
    }
}

TEST(CheckupSession, KeepsOneResultPerEyeTestedAndOneForColourVision)
{
    CheckupSession session;
    session.setCorrection(CheckupSession::Correction::Glasses);
    session.setAcuity(CheckupSession::Eye::Left, { 0.22, 44, "CDHKN:CDHKN" });
    session.setColour({ "Protan", "strong", true, "red-green plates missed 8 of 8" });
    std::vector<TestResult> results = session.results("2026-12-21T16:45:03Z");
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].eye, "left");
    EXPECT_EQ(results[0].correction, "glasses");
    EXPECT_EQ(results[0].result, "0.22 logMAR (20/32)");
    EXPECT_EQ(results[0].logMAR, 0.22);
    EXPECT_EQ(results[1].test, TestResult::testColourPlates);
    EXPECT_EQ(results[1].result, "Protan, strong");
    EXPECT_FALSE(results[1].logMAR);
}

}
