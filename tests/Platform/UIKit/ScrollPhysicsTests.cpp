#include "Platform/UIKit/UIScrollPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ScrollPhysics, RubberBandGivesLessTheFartherItIsPulled)
{
    EXPECT_EQ(UIScrollPhysics::rubberBand(50, 0, 100, 320), 50) << "inside the range nothing stretches";
    double pulled40 = UIScrollPhysics::rubberBand(-40, 0, 100, 320);
    double pulled200 = UIScrollPhysics::rubberBand(-200, 0, 100, 320);
    EXPECT_LT(pulled40, 0);
    EXPECT_GT(pulled40, -40);
    EXPECT_LT(pulled200, pulled40);
    EXPECT_LT(-pulled200 / 200, -pulled40 / 40) << "each further point gives less";
    EXPECT_NEAR(UIScrollPhysics::rubberBand(100 + 40, 0, 100, 320), 100 - pulled40, 1e-9) << "both edges alike";
    EXPECT_GT(UIScrollPhysics::rubberBand(-10000, 0, 100, 320), -320) << "never more than a view's length";
}

TEST(ScrollPhysics, AGlideSlowsDownAndTravelsAboutHalfItsSpeed)
{
    UIScrollPhysics::Axis axis { 0, 1000 };
    double frame = 1.0 / 60;
    double seconds = 0;
    while (std::abs(axis.velocity) >= UIScrollPhysics::restingSpeed) {
        double before = axis.velocity;
        axis = UIScrollPhysics::decelerate(axis, frame);
        EXPECT_LT(axis.velocity, before);
        seconds += frame;
    }
    // A flick of 1000 points per second glides about half a screen and comes to rest in a couple of seconds.
    EXPECT_NEAR(axis.position, 1000 * 0.5, 10);
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 3);
    // The steps add up exactly: one long step lands where many short ones do.
    UIScrollPhysics::Axis once = UIScrollPhysics::decelerate({ 0, 1000 }, 0.5);
    UIScrollPhysics::Axis steps { 0, 1000 };
    for (int i = 0; i < 30; ++i)
        steps = UIScrollPhysics::decelerate(steps, 0.5 / 30);
    EXPECT_NEAR(once.position, steps.position, 1e-6);
}

TEST(ScrollPhysics, TheSpringSettlesWithoutPassingATargetItIsNotThrownAt)
{
    UIScrollPhysics::Axis axis { -80, 0 };
    double seconds = 0;
    while (!UIScrollPhysics::isAtRest(axis, 0)) {
        axis = UIScrollPhysics::spring(axis, 0, 1.0 / 60);
        EXPECT_LE(axis.position, 0) << "a bounce back does not shoot past the edge";
        seconds += 1.0 / 60;
    }
    EXPECT_LT(seconds, 0.8);
    EXPECT_GT(seconds, 0.2);
}

TEST(ScrollPhysics, ADragSettlesOnTheNearerPageOrTheFlickedOneButNeverMoreThanOnePageAway)
{
    struct Case {
        double position;
        double velocity;
        int startPage;
        int expected;
    };
    const Case cases[] = {
        { 100, 0, 0, 0 }, // less than half, slowly: back
        { 170, 0, 0, 1 }, // more than half: on
        { 40, 400, 0, 1 }, // a flick goes on even from a little way
        { 600, -400, 2, 1 }, // a flick back
        { 280, -400, 0, 0 }, // flicked back before reaching the next page
        { 700, 3000, 1, 2 }, // never more than one page from where the drag began
        { -50, -2000, 0, 0 }, // not before the first page
        { 1300, 2000, 4, 4 }, // nor after the last
    };
    for (const auto& c : cases)
        EXPECT_EQ(UIScrollPhysics::settlingPage(c.position, c.velocity, 320, c.startPage, 4), c.expected)
            << "at " << c.position << " with " << c.velocity << " from page " << c.startPage;
}

TEST(ScrollPhysics, DirectionalLock)
{
    using Lock = UIScrollPhysics::AxisLock;
    EXPECT_EQ(UIScrollPhysics::directionalLock(30, 5), (Lock { true, false }));
    EXPECT_EQ(UIScrollPhysics::directionalLock(-4, -25), (Lock { false, true }));
    EXPECT_EQ(UIScrollPhysics::directionalLock(20, 18), (Lock { true, true }));
}
