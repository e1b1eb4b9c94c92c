/*
 * Checks the named timing curves, which map a share of the time to a share of the progress.
 * functionWithName looks a curve up and valueAtTime evaluates it; a table of samples checks
 * values, a sweep checks that the curves do not fall, and a death test covers an unknown name.
 * Times outside 0 to 1 are held to the ends: -1 gives 0 and 2 gives 1.
 */
#include "Platform/QuartzCore/CAMediaTimingFunction.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Sample {
    std::string name;
    double time;
    double value;
};

// GoogleTest finds this by argument lookup, so it has to share Sample's namespace; without it a
// failure would print raw bytes.
void PrintTo(const Sample& sample, std::ostream* out)
{
    *out << sample.name << " at " << sample.time;
}

class AnimationTimingFunctionValues : public ::testing::TestWithParam<Sample> { };

TEST_P(AnimationTimingFunctionValues, FollowTheStandardCurves)
{
    const Sample& sample = GetParam();
    // The samples carry four decimals, which the tolerance allows for. Ease in and ease out mirror
    // each other: 0.3153 and 0.6847 at half time add up to 1.
    EXPECT_NEAR(CAMediaTimingFunction::functionWithName(sample.name)->valueAtTime(sample.time), sample.value, 2e-4);
}

// Values of the cubic Bezier curves worked out independently (x solved to 1e-9, then y).
INSTANTIATE_TEST_SUITE_P(StandardNames, AnimationTimingFunctionValues,
    ::testing::Values(Sample { kCAMediaTimingFunctionLinear, 0.3, 0.3 },
        Sample { kCAMediaTimingFunctionEaseInEaseOut, 0.5, 0.5 },
        Sample { kCAMediaTimingFunctionEaseInEaseOut, 0.25, 0.1291 },
        Sample { kCAMediaTimingFunctionEaseInEaseOut, 0.75, 0.8709 },
        Sample { kCAMediaTimingFunctionEaseIn, 0.5, 0.3153 },
        Sample { kCAMediaTimingFunctionEaseOut, 0.5, 0.6847 },
        Sample { kCAMediaTimingFunctionDefault, 0.5, 0.8024 },
        Sample { kCAMediaTimingFunctionEaseInEaseOut, 0.0, 0.0 },
        Sample { kCAMediaTimingFunctionEaseInEaseOut, 1.0, 1.0 },
        Sample { kCAMediaTimingFunctionEaseIn, -1.0, 0.0 },
        Sample { kCAMediaTimingFunctionEaseOut, 2.0, 1.0 }));

TEST(AnimationTimingFunction, RisesSteadily)
{
    for (const char* name : { kCAMediaTimingFunctionEaseIn, kCAMediaTimingFunctionEaseOut, kCAMediaTimingFunctionEaseInEaseOut, kCAMediaTimingFunctionDefault }) {
        Ref function = CAMediaTimingFunction::functionWithName(name);
        double previous = 0;
        for (int step = 1; step <= 100; ++step) {
            double value = function->valueAtTime(step / 100.0);
            EXPECT_GE(value, previous) << name << " at " << step;
            previous = value;
        }
        EXPECT_DOUBLE_EQ(previous, 1.0);
    }
}

// noexcept stands for the application, where nothing catches the assertion's exception.
void askForAnUnknownName() noexcept
{
    CAMediaTimingFunction::functionWithName("bounce");
}

// The exception leaving the noexcept function ends the child process of the death test, and the
// pattern is matched against what that process wrote to standard error.
TEST(AnimationTimingFunctionDeathTest, UnknownNameIsAProgrammingError)
{
    EXPECT_DEATH(askForAnUnknownName(), "Assertion failure in CAMediaTimingFunction functionWithName:.*\n.*unknown timing function name bounce");
}

}
