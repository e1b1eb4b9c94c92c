/*
 * Checks that colours keep the components they were made from, that the named colours have their
 * expected values, and that equality takes alpha into account.
 */
#include "Platform/UIKit/UIColor.h"

#include <gtest/gtest.h>

namespace {

TEST(UIColorTests, ComponentsAreKeptAsGiven)
{
    Ref<UIColor> tint = UIColor::colorWithRed(0.38f, 0.545f, 0.16f, 1.0f);
    // Exact comparison of floats is right here, because the components must come back unrounded,
    // not by way of 8-bit values.
    EXPECT_EQ(tint->red(), 0.38f);
    EXPECT_EQ(tint->green(), 0.545f);
    EXPECT_EQ(tint->blue(), 0.16f);
    EXPECT_EQ(tint->alpha(), 1.0f);
    EXPECT_EQ(tint->cgColor(), (CGColor { 0.38f, 0.545f, 0.16f, 1.0f }));
    // The one white value fills red, green and blue, and the second argument is the alpha.
    EXPECT_EQ(UIColor::colorWithWhite(0.25f, 0.5f)->cgColor(), (CGColor { 0.25f, 0.25f, 0.25f, 0.5f }));
}

TEST(UIColorTests, NamedColours)
{
    struct Named {
        Ref<UIColor> color;
        CGColor expected;
    };
    // The thirds are written as float divisions because they are compared exactly; a shortened
    // decimal such as 0.667f would fail.
    const Named named[] = {
        { UIColor::blackColor(), { 0, 0, 0, 1 } },
        { UIColor::whiteColor(), { 1, 1, 1, 1 } },
        { UIColor::clearColor(), { 0, 0, 0, 0 } },
        { UIColor::grayColor(), { 0.5f, 0.5f, 0.5f, 1 } },
        { UIColor::lightGrayColor(), { 2.0f / 3, 2.0f / 3, 2.0f / 3, 1 } },
        { UIColor::darkGrayColor(), { 1.0f / 3, 1.0f / 3, 1.0f / 3, 1 } },
        { UIColor::redColor(), { 1, 0, 0, 1 } },
        { UIColor::greenColor(), { 0, 1, 0, 1 } },
        { UIColor::blueColor(), { 0, 0, 1, 1 } },
        { UIColor::yellowColor(), { 1, 1, 0, 1 } },
    };
    for (const Named& entry : named)
        EXPECT_EQ(entry.color->cgColor(), entry.expected);
    EXPECT_TRUE(UIColor::redColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 1)));
    EXPECT_FALSE(UIColor::redColor()->isEqual(UIColor::colorWithRed(1, 0, 0, 0.5f)));
}

} // namespace
